// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { EMOJI_GROUPS } from '../../core/helpers';
import { EmojiPicker } from './EmojiPicker';

afterEach(cleanup);

describe('EmojiPicker', () => {
  it('lists the four groups under their labels and reports a pick', () => {
    const onPick = vi.fn();
    render(<EmojiPicker onPick={onPick} />);
    const groups = screen.getAllByRole('group');
    expect(groups.map((group) => group.getAttribute('aria-label'))).toEqual(EMOJI_GROUPS.map((g) => g.label));
    expect(within(groups[1]).getAllByRole('button')).toHaveLength(EMOJI_GROUPS[1].emojis.length);
    fireEvent.click(screen.getByRole('button', { name: '🚀' }));
    expect(onPick).toHaveBeenCalledWith('🚀');
    expect(screen.queryByText('Rimuovi icona')).toBeNull();
  });

  it('offers "Rimuovi icona" after a separator when clearing is allowed', () => {
    const onClear = vi.fn();
    render(<EmojiPicker onPick={() => {}} onClear={onClear} />);
    const clear = screen.getByRole('button', { name: 'Rimuovi icona' });
    expect(clear.previousElementSibling?.getAttribute('role')).toBe('separator');
    fireEvent.click(clear);
    expect(onClear).toHaveBeenCalledTimes(1);
  });

  it('walks the grid with the arrows, one row being eight emoji', () => {
    render(<EmojiPicker onPick={() => {}} />);
    const first = screen.getByRole('button', { name: EMOJI_GROUPS[0].emojis[0] });
    first.focus();
    fireEvent.keyDown(first, { key: 'ArrowDown' });
    expect(document.activeElement?.textContent).toBe(EMOJI_GROUPS[0].emojis[8]);
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowRight' });
    expect(document.activeElement?.textContent).toBe(EMOJI_GROUPS[0].emojis[9]);
    fireEvent.keyDown(document.activeElement!, { key: 'End' });
    expect(document.activeElement?.textContent).toBe(EMOJI_GROUPS[3].emojis.at(-1));
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowRight' });
    expect(document.activeElement?.textContent).toBe(EMOJI_GROUPS[3].emojis.at(-1));
    // Only the current emoji is a tab stop.
    expect(screen.getAllByRole('button').filter((b) => b.tabIndex === 0)).toEqual([document.activeElement]);
  });
});
