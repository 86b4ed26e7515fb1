// One custom property: name, type, move up, delete; the select kinds list their options below.
import { ArrowUp, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import type { Id, Property, PropertyType } from '../../../core/model/types';
import { PROPERTY_TYPES } from '../../../core/model/vocab';
import { editBoard } from '../../../core/operations/boards';
import { confirm } from '../../kit/confirm';
import { addOption, deleteProperty, editProperty, swapWithNeighbour } from './boardEdits';
import { DropDown } from './DropDown';
import { FocusOnMount } from './FocusOnMount';
import { OptionChip } from './OptionChip';
import './PropertyRow.css';

const TYPE_OPTIONS = PROPERTY_TYPES.map((entry) => ({ value: entry.value, label: entry.label }));

export interface PropertyRowProps {
  boardId: Id;
  property: Property;
  first: boolean;
  autoFocus: boolean;
}

export function PropertyRow({ boardId, property, first, autoFocus }: PropertyRowProps) {
  const [focusOptionId, setFocusOptionId] = useState<Id | null>(null);
  const id = property.id;
  const hasOptions = property.type === 'select' || property.type === 'multiSelect';

  const askToDelete = async () => {
    const confirmed = await confirm({
      title: `Eliminare “${property.name || 'Senza nome'}”?`,
      message: 'Il valore verrà rimosso da tutte le card della board.',
      confirmLabel: 'Elimina',
      danger: true,
    });
    if (confirmed) deleteProperty(boardId, id);
  };

  return (
    <div className="property-row" role="listitem">
      <div className="settings-row">
        <FocusOnMount active={autoFocus}>
          <input
            className="field property-name"
            type="text"
            value={property.name}
            placeholder="Senza nome"
            aria-label="Nome proprietà"
            spellCheck={false}
            onChange={(event) => {
              const name = event.target.value;
              editProperty(boardId, id, 'Rinomina proprietà', (p) => void (p.name = name), `prop:${id}`);
            }}
          />
        </FocusOnMount>
        <DropDown<PropertyType>
          label="Tipo"
          value={property.type}
          options={TYPE_OPTIONS}
          width={170}
          onChange={(type) => editProperty(boardId, id, 'Tipo proprietà', (p) => void (p.type = type))}
        />
        <button
          type="button"
          className="icon-btn"
          aria-label="Sposta su"
          title="Sposta su"
          disabled={first}
          onClick={() => editBoard(boardId, 'Riordina proprietà', (board) => swapWithNeighbour(board.properties, id, -1))}
        >
          <ArrowUp size={15} aria-hidden />
        </button>
        <button type="button" className="icon-btn is-danger" aria-label="Elimina proprietà" title="Elimina proprietà" onClick={() => void askToDelete()}>
          <Trash2 size={15} aria-hidden />
        </button>
      </div>
      {hasOptions && (
        <div className="property-options" role="group" aria-label={`Opzioni di “${property.name || 'Senza nome'}”`}>
          {property.options.map((option) => (
            <OptionChip
              key={option.id}
              boardId={boardId}
              propertyId={id}
              option={option}
              autoFocus={option.id === focusOptionId}
            />
          ))}
          <button type="button" className="btn btn-ghost property-add-option" onClick={() => setFocusOptionId(addOption(boardId, id))}>
            <Plus size={14} aria-hidden />
            Opzione
          </button>
        </div>
      )}
    </div>
  );
}
