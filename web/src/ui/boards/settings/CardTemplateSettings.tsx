// Tab "Template card": rename, re-icon or delete the board's card templates. They are made from a
// card with "Salva come template", not here.
import { Trash2 } from 'lucide-react';
import type { Board } from '../../../core/model/types';
import { editBoard } from '../../../core/operations/boards';
import { IconButton } from '../../kit/IconButton';
import { editCardTemplate } from './boardEdits';
import './CardTemplateSettings.css';

function checklistText(count: number): string {
  return count === 1 ? '1 elemento checklist' : `${count} elementi checklist`;
}

export function CardTemplateSettings({ board }: { board: Board }) {
  const boardId = board.id;
  return (
    <div className="template-settings">
      <p className="settings-intro">
        I template precompilano tipo, priorità, descrizione e checklist. Li trovi nel menu “Nuova” della board; per crearne uno da
        una card esistente usa “Salva come template”.
      </p>
      {board.cardTemplates.length === 0 ? (
        <p className="settings-empty">Nessun template.</p>
      ) : (
        <div className="settings-rows" role="list" aria-label="Template card">
          {board.cardTemplates.map((template) => (
            <div className="settings-row" role="listitem" key={template.id}>
              <IconButton
                value={template.icon}
                size={28}
                onChange={(icon) => editCardTemplate(boardId, template.id, 'Icona template', (t) => void (t.icon = icon))}
              />
              <input
                className="field template-settings-name"
                type="text"
                value={template.name}
                placeholder="Senza nome"
                aria-label="Nome template"
                spellCheck={false}
                onChange={(event) => {
                  const name = event.target.value;
                  editCardTemplate(boardId, template.id, 'Nome template', (t) => void (t.name = name), `tpl:${template.id}`);
                }}
              />
              <span className="settings-count">{checklistText(Array.isArray(template.checklist) ? template.checklist.length : 0)}</span>
              <button
                type="button"
                className="icon-btn is-danger"
                aria-label="Elimina template"
                title="Elimina template"
                onClick={() =>
                  editBoard(boardId, 'Elimina template', (b) => {
                    b.cardTemplates = b.cardTemplates.filter((t) => t.id !== template.id);
                  })
                }
              >
                <Trash2 size={15} aria-hidden />
              </button>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
