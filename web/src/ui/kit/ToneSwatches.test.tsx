// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { TONES } from '../../core/helpers';
import { ToneSwatches } from './ToneSwatches';

afterEach(cleanup);

describe('ToneSwatches', () => {
  it('offers every tone in palette order, marks the current one and reports a choice', () => {
    const onChange = vi.fn();
    render(<ToneSwatches value="teal" onChange={onChange} />);
    const swatches = screen.getAllByRole('button');
    expect(swatches.map((swatch) => swatch.getAttribute('title'))).toEqual(
      TONES.map((tone) => `${tone.label} · ${tone.hex}`),
    );
    expect(swatches.filter((swatch) => swatch.getAttribute('aria-pressed') === 'true')).toEqual([
      screen.getByRole('button', { name: 'Acqua' }),
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Rosa' }));
    expect(onChange).toHaveBeenCalledWith('rose');
  });
});
