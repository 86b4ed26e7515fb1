// Tab "Colonne": the board's statuses in column order, reordered by dragging or with the arrows.
import {
  DndContext,
  KeyboardSensor,
  PointerSensor,
  closestCenter,
  useSensor,
  useSensors,
  type Announcements,
  type DragEndEvent,
  type ScreenReaderInstructions,
} from '@dnd-kit/core';
import { SortableContext, sortableKeyboardCoordinates, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { Plus } from 'lucide-react';
import { useMemo, useState } from 'react';
import type { Board, Id } from '../../../core/model/types';
import { deleteColumn, editBoard } from '../../../core/operations/boards';
import { useData } from '../../useStore';
import { addColumn, moveTo } from './boardEdits';
import { ColumnRow } from './ColumnRow';
import { DeleteColumnDialog } from './DeleteColumnDialog';
import './ColumnSettings.css';

const INSTRUCTIONS: ScreenReaderInstructions = {
  draggable:
    'Per spostare una colonna premi Spazio, muovila con le frecce su e giù e premi di nuovo Spazio per lasciarla. Esc annulla lo spostamento.',
};

interface Counts {
  /** Cards shown in the column: archived ones are left out of every count. */
  open: Map<Id, number>;
  /** Cards that would have to move if the column went: all of them. */
  all: Map<Id, number>;
}

export function ColumnSettings({ board }: { board: Board }) {
  const cards = useData((d) => d.cards);
  const [focusId, setFocusId] = useState<Id | null>(null);
  const [deletingId, setDeletingId] = useState<Id | null>(null);
  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 4 } }),
    useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }),
  );

  const counts = useMemo<Counts>(() => {
    const open = new Map<Id, number>();
    const all = new Map<Id, number>();
    for (const card of cards) {
      if (card.boardId !== board.id) continue;
      all.set(card.status, (all.get(card.status) ?? 0) + 1);
      if (card.archived !== true) open.set(card.status, (open.get(card.status) ?? 0) + 1);
    }
    return { open, all };
  }, [cards, board.id]);

  const statuses = board.statuses;
  const nameOf = (id: unknown) => {
    const status = statuses.find((s) => s.id === id);
    return status ? `“${status.name || 'Senza nome'}”` : '';
  };
  const announcements: Announcements = {
    onDragStart: ({ active }) => `Colonna ${nameOf(active.id)} presa.`,
    onDragOver: ({ active, over }) => (over ? `Colonna ${nameOf(active.id)} al posto di ${nameOf(over.id)}.` : undefined),
    onDragEnd: ({ active, over }) =>
      over ? `Colonna ${nameOf(active.id)} lasciata al posto di ${nameOf(over.id)}.` : `Colonna ${nameOf(active.id)} lasciata.`,
    onDragCancel: ({ active }) => `Spostamento di ${nameOf(active.id)} annullato.`,
  };

  const onDragEnd = ({ active, over }: DragEndEvent) => {
    if (!over || active.id === over.id) return;
    const from = String(active.id);
    const to = String(over.id);
    editBoard(board.id, 'Riordina colonne', (draft) => moveTo(draft.statuses, from, to));
  };

  const askToDelete = (statusId: Id) => {
    const target = statuses.find((s) => s.id !== statusId);
    if (!target) return;
    if ((counts.all.get(statusId) ?? 0) === 0) deleteColumn(board.id, statusId, target.id);
    else setDeletingId(statusId);
  };

  const deleting = statuses.find((s) => s.id === deletingId);

  return (
    <div className="column-settings">
      <p className="settings-intro">
        Le colonne sono gli stati delle card. La <strong>categoria</strong> dice a Vorlin cosa significa lo stato: “Completato”
        chiude la card (conta nel burndown), “Bloccato” mostra il campo “In attesa di…”.
      </p>
      <DndContext
        sensors={sensors}
        collisionDetection={closestCenter}
        onDragEnd={onDragEnd}
        accessibility={{ announcements, screenReaderInstructions: INSTRUCTIONS }}
      >
        <SortableContext items={statuses.map((s) => s.id)} strategy={verticalListSortingStrategy}>
          <div className="settings-rows" role="list" aria-label="Colonne">
            {statuses.map((status, index) => (
              <div role="listitem" key={status.id}>
                <ColumnRow
                  boardId={board.id}
                  status={status}
                  count={counts.open.get(status.id) ?? 0}
                  first={index === 0}
                  last={index === statuses.length - 1}
                  only={statuses.length <= 1}
                  autoFocus={status.id === focusId}
                  onDelete={() => askToDelete(status.id)}
                />
              </div>
            ))}
          </div>
        </SortableContext>
      </DndContext>
      <button type="button" className="btn btn-ghost settings-add" onClick={() => setFocusId(addColumn(board.id))}>
        <Plus size={15} aria-hidden />
        Aggiungi colonna
      </button>
      {deleting && (
        <DeleteColumnDialog
          board={board}
          status={deleting}
          count={counts.all.get(deleting.id) ?? 0}
          onClose={() => setDeletingId(null)}
        />
      )}
    </div>
  );
}
