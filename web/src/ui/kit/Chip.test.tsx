// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Chip } from './Chip';

afterEach(cleanup);

describe('Chip', () => {
  it('removes without clicking the chip or what holds it', () => {
    const onClick = vi.fn();
    const onRemove = vi.fn();
    const onRow = vi.fn();
    render(
      <div onClick={onRow}>
        <Chip tone="lilac" label="Design" onClick={onClick} onRemove={onRemove} />
      </div>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Rimuovi' }));
    expect(onRemove).toHaveBeenCalledTimes(1);
    expect(onClick).not.toHaveBeenCalled();
    expect(onRow).not.toHaveBeenCalled();

    fireEvent.click(screen.getByRole('button', { name: 'Design' }));
    expect(onClick).toHaveBeenCalledTimes(1);
    expect(onRemove).toHaveBeenCalledTimes(1);
  });

  it('is plain text in its tone without a click, and stone without a tone', () => {
    const { container } = render(<Chip label="Bozza" />);
    expect(screen.queryByRole('button')).toBeNull();
    expect(container.firstElementChild?.className).toContain('tone-stone');
  });
});
