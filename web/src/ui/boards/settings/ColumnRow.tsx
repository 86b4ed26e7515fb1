// One column of the board in the settings: drag handle, colour, name, category, WIP limit, card
// count, arrows and delete.
import { useSortable } from '@dnd-kit/sortable';
import { CSS } from '@dnd-kit/utilities';
import { ArrowDown, ArrowUp, GripVertical, Trash2 } from 'lucide-react';
import { useLayoutEffect, useRef, type KeyboardEvent } from 'react';
import type { Id, Status, StatusCategory } from '../../../core/model/types';
import { STATUS_CATEGORIES } from '../../../core/model/vocab';
import { editBoard } from '../../../core/operations/boards';
import { swapWithNeighbour, editStatus } from './boardEdits';
import { DropDown } from './DropDown';
import { ToneButton } from './ToneButton';
import { WipLimitField } from './WipLimitField';
import './ColumnRow.css';

const CATEGORY_OPTIONS = STATUS_CATEGORIES.map((entry) => ({ value: entry.value, label: entry.label, hint: entry.hint }));

export interface ColumnRowProps {
  boardId: Id;
  status: Status;
  count: number;
  first: boolean;
  last: boolean;
  only: boolean;
  /** Set on a row just added: its name takes the caret. */
  autoFocus?: boolean;
  onDelete: () => void;
}

export function ColumnRow({ boardId, status, count, first, last, only, autoFocus, onDelete }: ColumnRowProps) {
  const { attributes, listeners, setNodeRef, setActivatorNodeRef, transform, transition, isDragging } = useSortable({
    id: status.id,
    attributes: { roleDescription: 'colonna riordinabile' },
  });
  const nameRef = useRef<HTMLInputElement>(null);
  const id = status.id;

  useLayoutEffect(() => {
    if (!autoFocus) return;
    nameRef.current?.focus();
    nameRef.current?.select();
  }, [autoFocus]);

  const move = (step: -1 | 1) => editBoard(boardId, 'Riordina colonne', (board) => swapWithNeighbour(board.statuses, id, step));

  // Escape while carrying the column cancels the drag, not the dialog: the dialog's listener
  // leaves a key alone once it is marked as handled.
  const onHandleKey = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (isDragging && event.key === 'Escape') event.preventDefault();
    listeners?.onKeyDown?.(event);
  };

  return (
    <div
      ref={setNodeRef}
      className={isDragging ? 'settings-row column-row is-dragging' : 'settings-row column-row'}
      style={{ transform: CSS.Translate.toString(transform), transition }}
    >
      <button
        ref={setActivatorNodeRef}
        type="button"
        className="icon-btn column-handle"
        {...attributes}
        {...listeners}
        onKeyDown={onHandleKey}
        aria-label={`Trascina “${status.name || 'Senza nome'}”`}
        title="Trascina per riordinare (o Spazio e frecce)"
      >
        <GripVertical size={15} aria-hidden />
      </button>
      <ToneButton value={status.color} onChange={(tone) => editStatus(boardId, id, 'Colore colonna', (s) => void (s.color = tone))} />
      <input
        ref={nameRef}
        className="field column-name"
        type="text"
        value={status.name}
        placeholder="Senza nome"
        aria-label="Nome colonna"
        spellCheck={false}
        onChange={(event) => {
          const name = event.target.value;
          editStatus(boardId, id, 'Rinomina colonna', (s) => void (s.name = name), `st:${id}`);
        }}
      />
      <DropDown<StatusCategory>
        label="Categoria"
        value={status.category}
        options={CATEGORY_OPTIONS}
        width={130}
        onChange={(category) => editStatus(boardId, id, 'Categoria colonna', (s) => void (s.category = category))}
      />
      <WipLimitField
        value={status.wipLimit}
        onChange={(limit) => editStatus(boardId, id, 'Limite WIP', (s) => void (s.wipLimit = limit), `wip:${id}`)}
      />
      <span className="settings-count column-count">{`${count} card`}</span>
      <button type="button" className="icon-btn" aria-label="Sposta su" title="Sposta su" disabled={first} onClick={() => move(-1)}>
        <ArrowUp size={15} aria-hidden />
      </button>
      <button type="button" className="icon-btn" aria-label="Sposta giù" title="Sposta giù" disabled={last} onClick={() => move(1)}>
        <ArrowDown size={15} aria-hidden />
      </button>
      <button
        type="button"
        className="icon-btn is-danger"
        aria-label="Elimina colonna"
        title={only ? 'Una board ha almeno una colonna' : 'Elimina colonna'}
        disabled={only}
        onClick={onDelete}
      >
        <Trash2 size={15} aria-hidden />
      </button>
    </div>
  );
}
