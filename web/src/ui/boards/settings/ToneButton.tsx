// A round button in a tone that opens the nine swatches; a pick writes and closes.
import type { Tone } from '../../../core/helpers/palette';
import { findTone } from '../../../core/helpers/palette';
import { Popover } from '../../kit/Popover';
import { ToneSwatches } from '../../kit/ToneSwatches';
import { toneClass } from '../../kit/tone';
import { usePopover } from '../../kit/usePopover';
import './ToneButton.css';

export interface ToneButtonProps {
  value: Tone;
  onChange: (tone: Tone) => void;
  /** The tooltip and accessible name. */
  title?: string;
}

export function ToneButton({ value, onChange, title = 'Colore' }: ToneButtonProps) {
  const popover = usePopover();
  const toneLabel = findTone(value)?.label;
  return (
    <>
      <button
        type="button"
        className={`tone-button ${toneClass(value)}`}
        title={title}
        aria-label={toneLabel ? `${title}: ${toneLabel}` : title}
        aria-haspopup="dialog"
        aria-expanded={popover.isOpen}
        onClick={popover.toggle}
      />
      {popover.anchor && (
        <Popover anchor={popover.anchor} onClose={popover.close} className="tone-button-popover">
          <ToneSwatches
            value={value}
            onChange={(tone) => {
              popover.close();
              if (tone !== value) onChange(tone);
            }}
          />
        </Popover>
      )}
    </>
  );
}
