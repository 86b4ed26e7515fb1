// Tab "Proprietà": the board's custom properties, with the options of the select kinds.
import { Plus } from 'lucide-react';
import { useState } from 'react';
import type { Board, Id } from '../../../core/model/types';
import { addProperty } from './boardEdits';
import { PropertyRow } from './PropertyRow';
import './PropertySettings.css';

export function PropertySettings({ board }: { board: Board }) {
  const [focusId, setFocusId] = useState<Id | null>(null);
  const properties = board.properties;
  return (
    <div className="property-settings">
      <p className="settings-intro">
        Proprietà personalizzate in stile Focalboard: testo, numeri, selezioni, date, persone, link… Si aggiungono a quelle già
        presenti (owner, priorità, story point…).
      </p>
      {properties.length > 0 && (
        <div className="settings-rows" role="list" aria-label="Proprietà">
          {properties.map((property, index) => (
            <PropertyRow
              key={property.id}
              boardId={board.id}
              property={property}
              first={index === 0}
              autoFocus={property.id === focusId}
            />
          ))}
        </div>
      )}
      <button type="button" className="btn btn-ghost settings-add" onClick={() => setFocusId(addProperty(board.id))}>
        <Plus size={15} aria-hidden />
        Aggiungi proprietà
      </button>
    </div>
  );
}
