// The kanban: one column per group of the view, cards moved between and within columns by
// pointer or keyboard, each drop written as one "Sposta card" step.
import {
  DndContext,
  DragOverlay,
  KeyboardSensor,
  MeasuringStrategy,
  PointerSensor,
  closestCorners,
  useSensor,
  useSensors,
  type Announcements,
  type DragEndEvent,
  type DragOverEvent,
  type DragStartEvent,
} from '@dnd-kit/core';
import { sortableKeyboardCoordinates } from '@dnd-kit/sortable';
import { useCallback, useMemo, useRef, useState } from 'react';
import type { Board, BoardView, Card } from '../../../core/model/types';
import { moveCard, renumberCards, requestCelebration } from '../../../core/operations';
import { groupingField, type CardGroup, type FieldDef } from '../../../core/query';
import { CardTile } from '../card/CardTile';
import { CollapsedColumn } from './CollapsedColumn';
import { HiddenColumns } from './HiddenColumns';
import { KanbanColumn } from './KanbanColumn';
import {
  columnOf,
  droppedOrder,
  listsFromGroups,
  moveAcross,
  planDrop,
  targetColumn,
  type ColumnLists,
} from './kanbanLogic';
import { columnKeys, expandColumn, showColumn } from './viewEdits';
import './KanbanView.css';

export interface KanbanViewProps {
  board: Board;
  view: BoardView;
  fields: FieldDef[];
  /** The view's groups, their cards filtered and sorted. */
  groups: CardGroup[];
  /** The page's search text; only tells an empty column from one the search emptied. */
  search?: string;
  /** Fields every card made here starts with (the sprint tab gives its sprint). */
  newCardDefaults?: Partial<Card>;
}

interface DragState {
  activeId: string;
  /** The column the card was picked up from. */
  startKey: string | undefined;
  /** The lists when the drag began: a drop that restores them writes nothing. */
  startLists: ColumnLists;
  lists: ColumnLists;
}

const MEASURING = { droppable: { strategy: MeasuringStrategy.Always } };
const DROP_ANIMATION = { duration: 240, easing: 'ease' };
// Enter opens a focused card; Space alone picks it up.
const KEYBOARD_CODES = { start: ['Space'], cancel: ['Escape'], end: ['Space', 'Enter'] };
const INSTRUCTIONS = {
  draggable:
    'Per spostare la card premi Spazio, usa le frecce per cambiare posizione o colonna, poi Spazio o Invio per lasciarla. Esc annulla.',
};

const NO_DEFAULTS: Partial<Card> = {};

export function KanbanView({ board, view, fields, groups, search = '', newCardDefaults }: KanbanViewProps) {
  const groupField = groupingField(view, fields)?.key ?? 'status';
  const hidden = columnKeys(view, 'hiddenGroups');
  const collapsed = columnKeys(view, 'collapsedGroups');
  const visibleFields = Array.isArray(view.visibleFields) ? view.visibleFields : NO_FIELDS;
  const narrowed = search.trim() !== '' || (Array.isArray(view.filters) && view.filters.length > 0) || view.hideDone === true;

  // The same defaults in a new object must not redraw every column.
  const defaultsKey = JSON.stringify(newCardDefaults ?? NO_DEFAULTS);
  const defaults = useMemo(() => newCardDefaults, [defaultsKey]); // eslint-disable-line react-hooks/exhaustive-deps

  const cardsById = useMemo(() => {
    const map = new Map<string, Card>();
    for (const group of groups) for (const card of group.cards) map.set(card.id, card);
    return map;
  }, [groups]);

  const previousLists = useRef<ColumnLists>(new Map());
  const baseLists = useMemo(() => {
    const lists = listsFromGroups(groups, previousLists.current);
    previousLists.current = lists;
    return lists;
  }, [groups]);

  // While a drag is under way the columns live here, not in the document, so that the preview
  // does not jump; only the two columns a move touches get new lists.
  const [drag, setDragState] = useState<DragState | null>(null);
  const dragRef = useRef<DragState | null>(null);
  const setDrag = (next: DragState | null) => {
    dragRef.current = next;
    setDragState(next);
  };
  const lists = drag?.lists ?? baseLists;

  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 5 } }),
    useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates, keyboardCodes: KEYBOARD_CODES }),
  );

  const onDragStart = ({ active }: DragStartEvent) => {
    const id = String(active.id);
    setDrag({ activeId: id, startKey: columnOf(baseLists, id), startLists: baseLists, lists: baseLists });
  };

  const onDragOver = ({ active, over }: DragOverEvent) => {
    const current = dragRef.current;
    if (!current || !over) return;
    const tile = active.rect.current.translated;
    const below = tile !== null && tile.top > over.rect.top + over.rect.height / 2;
    const next = moveAcross(current.lists, current.activeId, String(over.id), below);
    if (next !== current.lists) setDrag({ ...current, lists: next });
  };

  const onDragEnd = ({ active, over }: DragEndEvent) => {
    const current = dragRef.current;
    setDrag(null);
    // Released outside every column: nothing is written and the columns go back as they were.
    if (!current || !over) return;
    const dropped = droppedOrder(current.lists, current.activeId, String(over.id));
    if (!dropped) return;
    const before = current.startLists.get(dropped.key) ?? [];
    const plan = planDrop(dropped.order, before, current.activeId, (id) => cardsById.get(id)?.rank);
    if (!plan) return;
    if (plan.renumber) renumberCards([...plan.renumber]);
    moveCard(current.activeId, groupField, dropped.key, plan.rank);
    const target = board.statuses.find((status) => status.id === dropped.key);
    if (groupField === 'status' && current.startKey !== dropped.key && target?.category === 'done') {
      const tile = active.rect.current.translated;
      if (tile) requestCelebration('card', { x: tile.left + tile.width / 2, y: tile.top });
      else requestCelebration('card');
    }
  };

  const onDragCancel = () => setDrag(null);

  // Read through refs, so that the announcements name what is on screen at that moment.
  const namesRef = useRef({ cardsById, groups, lists });
  namesRef.current = { cardsById, groups, lists };
  const announcements = useMemo<Announcements>(() => {
    const cardName = (id: string | number) => {
      const card = namesRef.current.cardsById.get(String(id));
      return card?.title.trim() || 'Senza titolo';
    };
    const columnName = (id: string | number | undefined) => {
      if (id === undefined) return '';
      const { groups: current, lists: now } = namesRef.current;
      const key = targetColumn(now, String(id));
      return current.find((group) => group.key === key)?.label ?? '';
    };
    return {
      onDragStart: ({ active }) => `Card “${cardName(active.id)}” presa.`,
      onDragOver: ({ active, over }) =>
        over ? `Card “${cardName(active.id)}” sopra la colonna “${columnName(over.id)}”.` : `Card “${cardName(active.id)}” fuori dalle colonne.`,
      onDragEnd: ({ active, over }) =>
        over ? `Card “${cardName(active.id)}” lasciata in “${columnName(active.id)}”.` : `Card “${cardName(active.id)}” lasciata fuori: nessuno spostamento.`,
      onDragCancel: ({ active }) => `Spostamento di “${cardName(active.id)}” annullato.`,
    };
  }, []);
  const accessibility = useMemo(() => ({ announcements, screenReaderInstructions: INSTRUCTIONS }), [announcements]);

  const onExpand = useCallback((key: string) => expandColumn(board.id, view.id, key), [board.id, view.id]);
  const countOf = (key: string) => lists.get(key)?.length ?? 0;

  const shown = groups.filter((group) => !hidden.includes(group.key));
  const hiddenGroups = groups.filter((group) => hidden.includes(group.key));
  const activeCard = drag ? cardsById.get(drag.activeId) : undefined;
  const activeKey = drag ? columnOf(lists, drag.activeId) : undefined;

  return (
    <DndContext
      sensors={sensors}
      collisionDetection={closestCorners}
      measuring={MEASURING}
      accessibility={accessibility}
      onDragStart={onDragStart}
      onDragOver={onDragOver}
      onDragEnd={onDragEnd}
      onDragCancel={onDragCancel}
    >
      <div className="kanban" aria-label="Kanban">
        {shown.map((group) =>
          collapsed.includes(group.key) ? (
            <CollapsedColumn key={group.key} group={group} count={countOf(group.key)} onExpand={onExpand} />
          ) : (
            <KanbanColumn
              key={group.key}
              group={group}
              ids={lists.get(group.key) ?? NO_IDS}
              cardsById={cardsById}
              board={board}
              viewId={view.id}
              fields={fields}
              visibleFields={visibleFields}
              metric={view.columnMetric === 'points' ? 'points' : 'count'}
              groupField={groupField}
              newCardDefaults={defaults}
              activeId={activeKey === group.key && drag ? drag.activeId : null}
              narrowed={narrowed}
            />
          ),
        )}
        {hiddenGroups.length > 0 && (
          <HiddenColumns groups={hiddenGroups} countOf={countOf} onShow={(key) => showColumn(board.id, view.id, key)} />
        )}
      </div>
      <DragOverlay dropAnimation={DROP_ANIMATION}>
        {activeCard && <CardTile card={activeCard} board={board} fields={fields} visibleFields={visibleFields} overlay />}
      </DragOverlay>
    </DndContext>
  );
}

const NO_IDS: readonly string[] = [];
const NO_FIELDS: string[] = [];
