// One expanded kanban column: header with count and actions, the sortable tiles, the inline
// card form at the top or the foot.
import { useDroppable } from '@dnd-kit/core';
import { SortableContext, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { EyeOff, Hash, Minimize2, MoreHorizontal, Plus, Sigma } from 'lucide-react';
import { memo, useCallback, useLayoutEffect, useRef, useState } from 'react';
import type { Board, Card } from '../../../core/model/types';
import { addCard } from '../../../core/operations';
import type { CardGroup, FieldDef } from '../../../core/query';
import { Chip } from '../../kit/Chip';
import { MenuItem } from '../../kit/MenuItem';
import { Popover } from '../../kit/Popover';
import { usePopover } from '../../kit/usePopover';
import { InlineCardForm } from './InlineCardForm';
import { KanbanCardList } from './KanbanCardList';
import { columnCardFields, columnCount, columnDropId } from './kanbanLogic';
import { collapseColumn, hideColumn, toggleColumnMetric } from './viewEdits';
import { VirtualCardList } from './VirtualCardList';
import './KanbanColumn.css';

/** From this many cards a column draws only the tiles near its visible part. */
export const VIRTUAL_FROM = 60;

export interface KanbanColumnProps {
  group: CardGroup;
  ids: readonly string[];
  cardsById: ReadonlyMap<string, Card>;
  board: Board;
  viewId: string;
  fields: FieldDef[];
  visibleFields: string[];
  metric: 'count' | 'points';
  /** The field the columns come from; a new card takes the column's value for it. */
  groupField: string;
  newCardDefaults: Partial<Card> | undefined;
  /** The dragged card, when it is in this column. */
  activeId: string | null;
  /** A search or filter is narrowing the board. */
  narrowed: boolean;
}

type FormPlace = 'top' | 'bottom' | null;

function KanbanColumnView({
  group,
  ids,
  cardsById,
  board,
  viewId,
  fields,
  visibleFields,
  metric,
  groupField,
  newCardDefaults,
  activeId,
  narrowed,
}: KanbanColumnProps) {
  const [form, setForm] = useState<FormPlace>(null);
  const scrollRef = useRef<HTMLDivElement | null>(null);
  // Also kept as state: a long column's list must draw again once its scroller exists, which is
  // only after the list's own first layout.
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  const scrollToEnd = useRef(false);
  const menu = usePopover();
  const { setNodeRef } = useDroppable({ id: columnDropId(group.key) });

  const setBody = useCallback(
    (element: HTMLDivElement | null) => {
      scrollRef.current = element;
      setScroller(element);
      setNodeRef(element);
    },
    [setNodeRef],
  );

  // A card added at the foot shows at once, however long the column.
  useLayoutEffect(() => {
    const body = scrollRef.current;
    if (!scrollToEnd.current || !body) return;
    scrollToEnd.current = false;
    body.scrollTop = body.scrollHeight;
  }, [ids]);

  const cards: Card[] = [];
  for (const id of ids) {
    const card = cardsById.get(id);
    if (card) cards.push(card);
  }
  const count = columnCount(cards, metric, group.wipLimit);

  const create = (title: string, place: 'top' | 'bottom') => {
    const fields = { ...newCardDefaults, ...columnCardFields(groupField, group.key, newCardDefaults), title };
    if (place === 'bottom') scrollToEnd.current = true;
    else if (scrollRef.current) scrollRef.current.scrollTop = 0;
    addCard(board.id, fields, { position: place });
  };

  const closeForm = () => setForm(null);
  const formFor = (place: 'top' | 'bottom') => (
    <InlineCardForm onCreate={(title) => create(title, place)} onClose={closeForm} />
  );

  return (
    <section className="kanban-column" aria-label={group.label}>
      <header className={menu.isOpen ? 'kanban-column-head has-menu' : 'kanban-column-head'}>
        <Chip
          tone={group.color}
          icon={group.icon ?? <span className="kanban-dot" aria-hidden />}
          label={group.label}
        />
        <span className={count.over ? 'kanban-count is-over' : 'kanban-count'} title={count.title}>
          {count.text}
        </span>
        <span className="kanban-column-actions">
          <button
            type="button"
            className="icon-btn"
            aria-label="Aggiungi in cima"
            title="Aggiungi in cima"
            onClick={() => setForm('top')}
          >
            <Plus size={15} />
          </button>
          <button
            type="button"
            className="icon-btn"
            aria-label="Azioni colonna"
            title="Azioni colonna"
            aria-haspopup="menu"
            aria-expanded={menu.isOpen}
            onClick={menu.toggle}
          >
            <MoreHorizontal size={15} />
          </button>
        </span>
      </header>
      {menu.anchor && (
        <Popover anchor={menu.anchor} placement="bottom-end" onClose={menu.close}>
          <div role="menu" aria-label="Azioni colonna">
            <MenuItem
              icon={<Minimize2 size={14} />}
              label="Comprimi colonna"
              onSelect={() => {
                menu.close();
                collapseColumn(board.id, viewId, group.key);
              }}
            />
            <MenuItem
              icon={<EyeOff size={14} />}
              label="Nascondi colonna"
              onSelect={() => {
                menu.close();
                hideColumn(board.id, viewId, group.key);
              }}
            />
            <MenuItem
              icon={metric === 'points' ? <Hash size={14} /> : <Sigma size={14} />}
              label={metric === 'points' ? 'Mostra numero di card' : 'Mostra somma story point'}
              onSelect={() => {
                menu.close();
                toggleColumnMetric(board.id, viewId);
              }}
            />
          </div>
        </Popover>
      )}
      {form === 'top' && <div className="kanban-form-slot">{formFor('top')}</div>}
      <div ref={setBody} className="kanban-column-body">
        <SortableContext id={group.key} items={ids as string[]} strategy={verticalListSortingStrategy}>
          {ids.length >= VIRTUAL_FROM ? (
            <VirtualCardList
              ids={ids}
              cardsById={cardsById}
              board={board}
              fields={fields}
              visibleFields={visibleFields}
              activeId={activeId}
              scroller={scroller}
            />
          ) : (
            <KanbanCardList ids={ids} cardsById={cardsById} board={board} fields={fields} visibleFields={visibleFields} />
          )}
        </SortableContext>
        {ids.length === 0 && form === null && (
          <p className="kanban-column-empty faint">{narrowed ? 'Nessuna card trovata' : 'Nessuna card'}</p>
        )}
      </div>
      {form === 'bottom' ? (
        <div className="kanban-form-slot">{formFor('bottom')}</div>
      ) : (
        form === null && (
          <button type="button" className="btn btn-ghost kanban-new-card" onClick={() => setForm('bottom')}>
            <Plus size={14} aria-hidden />
            Nuova card
          </button>
        )
      )}
    </section>
  );
}

export const KanbanColumn = memo(KanbanColumnView);
