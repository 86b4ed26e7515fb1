// The view's filters in a popover: how they combine, one row per condition, and the buttons that
// add one or clear them all. Every change is a view edit, without an undo step.
import { Plus } from 'lucide-react';
import { useRef, useState } from 'react';
import { joinClasses, newId } from '../../core/helpers/ids';
import type { BoardView, FilterCondition } from '../../core/model/types';
import { ID_PREFIX } from '../../core/model/vocab';
import { editView } from '../../core/operations/boards';
import { defaultOperator, type FieldDef } from '../../core/query';
import { Popover, type PopoverAnchor } from '../kit/Popover';
import { FilterRow } from './FilterRow';
import './FilterEditor.css';

export interface FilterEditorProps {
  boardId: string;
  view: BoardView;
  fields: readonly FieldDef[];
  anchor: PopoverAnchor;
  onClose: () => void;
}

export function FilterEditor({ boardId, view, fields, anchor, onClose }: FilterEditorProps) {
  const filters = Array.isArray(view.filters) ? view.filters : [];
  const choices = fields.filter((field) => field.kind !== 'progress');
  const [addedId, setAddedId] = useState<string | null>(null);
  const addButton = useRef<HTMLButtonElement>(null);

  const edit = (change: (filters: FilterCondition[], view: BoardView) => void) =>
    editView(boardId, view.id, (draft) => {
      if (!Array.isArray(draft.filters)) draft.filters = [];
      change(draft.filters, draft);
    });
  const editFilter = (id: string, change: (filter: FilterCondition) => void) =>
    edit((list) => {
      const filter = list.find((candidate) => candidate.id === id);
      if (filter) change(filter);
    });

  const setField = (id: string, key: string) => {
    const field = choices.find((candidate) => candidate.key === key);
    if (!field) return;
    editFilter(id, (filter) => {
      filter.field = key;
      filter.op = defaultOperator(field.kind);
      filter.values = [];
    });
  };
  const add = () => {
    const id = newId(ID_PREFIX.filter);
    edit((list) => {
      list.push({ id, field: 'owner', op: 'is', values: [] });
    });
    setAddedId(id);
  };
  const remove = (id: string) => {
    edit((list) => {
      const at = list.findIndex((filter) => filter.id === id);
      if (at >= 0) list.splice(at, 1);
    });
    // The row's button goes away with it; the focus stays in the editor.
    addButton.current?.focus();
  };
  const removeAll = () => {
    edit((list) => {
      list.length = 0;
    });
    addButton.current?.focus();
  };
  const setMode = (mode: BoardView['filterMode']) =>
    edit((_list, draft) => {
      draft.filterMode = mode;
    });

  const any = view.filterMode === 'or';

  return (
    <Popover anchor={anchor} onClose={onClose} width={520} className="filter-editor">
      <div role="dialog" aria-label="Filtri" className="filter-editor-body">
        {filters.length > 1 && (
          <div className="filter-editor-mode">
            <span>Mostra le card che soddisfano</span>
            <div className="filter-editor-segmented" role="group" aria-label="Combinazione dei filtri">
              <button type="button" className={joinClasses(!any && 'is-active')} aria-pressed={!any} onClick={() => setMode('and')}>
                tutte
              </button>
              <button type="button" className={joinClasses(any && 'is-active')} aria-pressed={any} onClick={() => setMode('or')}>
                almeno una
              </button>
            </div>
            <span>le condizioni</span>
          </div>
        )}
        {filters.length === 0 ? (
          <p className="filter-editor-empty faint">Nessun filtro attivo.</p>
        ) : (
          <div className="filter-editor-rows">
            {filters.map((filter) => (
              <FilterRow
                key={filter.id}
                filter={filter}
                fields={choices}
                focusOnMount={filter.id === addedId}
                onField={(key) => setField(filter.id, key)}
                onOperator={(op) =>
                  editFilter(filter.id, (draft) => {
                    draft.op = op;
                  })
                }
                onValue={(value) =>
                  editFilter(filter.id, (draft) => {
                    draft.values = value === '' ? [] : [value];
                  })
                }
                onRemove={() => remove(filter.id)}
              />
            ))}
          </div>
        )}
        <div className="filter-editor-actions">
          <button ref={addButton} type="button" className="btn btn-ghost" onClick={add}>
            <Plus size={14} aria-hidden />
            Aggiungi filtro
          </button>
          {filters.length > 0 && (
            <button type="button" className="btn btn-ghost filter-editor-clear" onClick={removeAll}>
              Rimuovi tutti
            </button>
          )}
        </div>
      </div>
    </Popover>
  );
}
