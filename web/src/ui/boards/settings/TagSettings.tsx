// Tab "Etichette": the board's tags. A deleted tag stays on its cards, where it is no longer shown.
import { Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import type { Board, Id } from '../../../core/model/types';
import { editBoard } from '../../../core/operations/boards';
import { addTag, editTag } from './boardEdits';
import { FocusOnMount } from './FocusOnMount';
import { ToneButton } from './ToneButton';
import './TagSettings.css';

export function TagSettings({ board }: { board: Board }) {
  const [focusId, setFocusId] = useState<Id | null>(null);
  const boardId = board.id;
  return (
    <div className="tag-settings">
      {board.tags.length === 0 ? (
        <p className="settings-empty">Nessuna etichetta. Puoi crearle anche direttamente dalla card.</p>
      ) : (
        <div className="settings-rows" role="list" aria-label="Etichette">
          {board.tags.map((tag) => (
            <div className="settings-row" role="listitem" key={tag.id}>
              <ToneButton value={tag.color} onChange={(tone) => editTag(boardId, tag.id, 'Colore etichetta', (t) => void (t.color = tone))} />
              <FocusOnMount active={tag.id === focusId}>
                <input
                  className="field tag-name"
                  type="text"
                  value={tag.value}
                  placeholder="Senza nome"
                  aria-label="Nome etichetta"
                  spellCheck={false}
                  onChange={(event) => {
                    const value = event.target.value;
                    editTag(boardId, tag.id, 'Rinomina etichetta', (t) => void (t.value = value), `tag:${tag.id}`);
                  }}
                />
              </FocusOnMount>
              <button
                type="button"
                className="icon-btn is-danger"
                aria-label="Elimina etichetta"
                title="Elimina etichetta"
                onClick={() =>
                  editBoard(boardId, 'Elimina etichetta', (b) => {
                    b.tags = b.tags.filter((t) => t.id !== tag.id);
                  })
                }
              >
                <Trash2 size={15} aria-hidden />
              </button>
            </div>
          ))}
        </div>
      )}
      <button type="button" className="btn btn-ghost settings-add" onClick={() => setFocusId(addTag(boardId))}>
        <Plus size={15} aria-hidden />
        Aggiungi etichetta
      </button>
    </div>
  );
}
