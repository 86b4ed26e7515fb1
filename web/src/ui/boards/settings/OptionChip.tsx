// One option of a select property: a chip in the option's tone holding its editable value.
import type { Id, Tag } from '../../../core/model/types';
import { editProperty } from './boardEdits';
import { FocusOnMount } from './FocusOnMount';
import { toneClass } from '../../kit/tone';
import './OptionChip.css';

export interface OptionChipProps {
  boardId: Id;
  propertyId: Id;
  option: Tag;
  autoFocus: boolean;
}

export function OptionChip({ boardId, propertyId, option, autoFocus }: OptionChipProps) {
  // The field grows with its text: 7.5 px a character, never under 40.
  const width = Math.max(40, option.value.length * 7.5);
  return (
    <span className={`option-chip ${toneClass(option.color)}`}>
      <FocusOnMount active={autoFocus}>
        <input
          className="option-chip-field"
          type="text"
          value={option.value}
          style={{ width }}
          aria-label="Opzione"
          spellCheck={false}
          onChange={(event) => {
            const value = event.target.value;
            editProperty(
              boardId,
              propertyId,
              'Opzione',
              (property) => {
                const entry = property.options.find((o) => o.id === option.id);
                if (entry) entry.value = value;
              },
              `opt:${option.id}`,
            );
          }}
        />
      </FocusOnMount>
      <button
        type="button"
        className="option-chip-remove"
        aria-label={`Elimina opzione “${option.value}”`}
        title="Elimina opzione"
        onClick={() =>
          editProperty(boardId, propertyId, 'Elimina opzione', (property) => {
            property.options = property.options.filter((o) => o.id !== option.id);
          })
        }
      >
        ×
      </button>
    </span>
  );
}
