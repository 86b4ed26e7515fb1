import { Check } from 'lucide-react';
import { TONES, type Tone } from '../../core/helpers';
import { toneClass } from './tone';
import './ToneSwatches.css';

export interface ToneSwatchesProps {
  value: string | null | undefined;
  onChange: (tone: Tone) => void;
}

export function ToneSwatches({ value, onChange }: ToneSwatchesProps) {
  return (
    <div className="tone-swatches">
      {TONES.map((tone) => {
        const active = tone.id === value;
        return (
          <button
            key={tone.id}
            type="button"
            className={`tone-swatch ${toneClass(tone.id)}${active ? ' active' : ''}`}
            title={`${tone.label} · ${tone.hex}`}
            aria-label={tone.label}
            aria-pressed={active}
            onClick={() => onChange(tone.id)}
          >
            {active && <Check aria-hidden="true" />}
          </button>
        );
      })}
    </div>
  );
}
