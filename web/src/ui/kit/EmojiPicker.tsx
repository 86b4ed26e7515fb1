import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { EMOJI_GROUPS } from '../../core/helpers';
import './EmojiPicker.css';

export interface EmojiPickerProps {
  onPick: (emoji: string) => void;
  onClear?: () => void;
}

/** Emoji per row, as in the stylesheet's grid; every group fills whole rows, so ±8 is the row above or below. */
const COLUMNS = 8;

const ALL_EMOJIS = EMOJI_GROUPS.flatMap((group) => group.emojis);

/** Where each group starts in the flat order that the arrows walk. */
const GROUP_STARTS = EMOJI_GROUPS.map((_, g) =>
  EMOJI_GROUPS.slice(0, g).reduce((sum, group) => sum + group.emojis.length, 0),
);

export function EmojiPicker({ onPick, onClear }: EmojiPickerProps) {
  // One emoji is in the tab order at a time; the arrows move through the grid.
  const [current, setCurrent] = useState(0);
  const buttons = useRef<(HTMLButtonElement | null)[]>([]);

  // The picker is opened to choose, so the keyboard starts on the grid.
  useEffect(() => {
    buttons.current[0]?.focus({ preventScroll: true });
  }, []);

  const moveTo = (index: number) => {
    const next = Math.max(0, Math.min(ALL_EMOJIS.length - 1, index));
    setCurrent(next);
    buttons.current[next]?.focus();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>, index: number) => {
    const moves: Record<string, number> = {
      ArrowRight: index + 1,
      ArrowLeft: index - 1,
      ArrowDown: index + COLUMNS,
      ArrowUp: index - COLUMNS,
      Home: 0,
      End: ALL_EMOJIS.length - 1,
    };
    if (!(event.key in moves)) return;
    event.preventDefault();
    moveTo(moves[event.key]);
  };

  return (
    <div className="emoji-picker">
      {EMOJI_GROUPS.map((group, g) => (
        <div key={group.label} className="emoji-picker-group" role="group" aria-label={group.label}>
          <div className="emoji-picker-label" aria-hidden="true">
            {group.label}
          </div>
          <div className="emoji-picker-grid">
            {group.emojis.map((emoji, i) => {
              const position = GROUP_STARTS[g] + i;
              return (
                <button
                  key={emoji}
                  ref={(element) => {
                    buttons.current[position] = element;
                  }}
                  type="button"
                  className="emoji-picker-emoji"
                  tabIndex={position === current ? 0 : -1}
                  aria-label={emoji}
                  onFocus={() => setCurrent(position)}
                  onKeyDown={(event) => onKeyDown(event, position)}
                  onClick={() => onPick(emoji)}
                >
                  {emoji}
                </button>
              );
            })}
          </div>
        </div>
      ))}
      {onClear && (
        <>
          <div className="emoji-picker-separator" role="separator" />
          <button type="button" className="emoji-picker-clear" onClick={onClear}>
            Rimuovi icona
          </button>
        </>
      )}
    </div>
  );
}
