// @vitest-environment jsdom
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { ProgressBar } from './ProgressBar';

afterEach(cleanup);

describe('ProgressBar', () => {
  it.each([
    [140, 100],
    [-5, 0],
    [42.4, 42.4],
    [Number.NaN, 0],
  ])('value %s fills %s %%', (value, percent) => {
    render(<ProgressBar value={value} />);
    const bar = screen.getByRole('progressbar');
    expect(bar.getAttribute('aria-valuenow')).toBe(String(Math.round(percent)));
    expect((bar.firstElementChild as HTMLElement).style.width).toBe(`${percent}%`);
  });

  it('paints in mint unless told otherwise', () => {
    render(<ProgressBar value={10} />);
    expect(screen.getByRole('progressbar').classList.contains('tone-mint')).toBe(true);
  });
});
