// The tiles of a long column: only those in and near the visible part are drawn. The dragged
// card is always drawn, so that the drag keeps its item while its place scrolls out of view.
import { defaultRangeExtractor, useVirtualizer, type Range } from '@tanstack/react-virtual';
import { useCallback } from 'react';
import type { Board, Card } from '../../../core/model/types';
import type { FieldDef } from '../../../core/query';
import { KanbanCard } from './KanbanCard';
import './VirtualCardList.css';

export interface VirtualCardListProps {
  ids: readonly string[];
  cardsById: ReadonlyMap<string, Card>;
  board: Board;
  fields: FieldDef[];
  visibleFields: string[];
  /** The dragged card, when it is in this column. */
  activeId: string | null;
  /** The column body that scrolls the list; null until it is mounted. */
  scroller: HTMLElement | null;
}

/** A first guess at a tile's height with its gap; each drawn tile is then measured. */
const ESTIMATED_HEIGHT = 96;

export function VirtualCardList({ ids, cardsById, board, fields, visibleFields, activeId, scroller }: VirtualCardListProps) {
  const activeIndex = activeId === null ? -1 : ids.indexOf(activeId);
  const rangeExtractor = useCallback(
    (range: Range) => {
      const indexes = defaultRangeExtractor(range);
      if (activeIndex < 0 || indexes.includes(activeIndex)) return indexes;
      return [...indexes, activeIndex].sort((a, b) => a - b);
    },
    [activeIndex],
  );
  const virtualizer = useVirtualizer({
    count: ids.length,
    getScrollElement: () => scroller,
    estimateSize: () => ESTIMATED_HEIGHT,
    getItemKey: (index) => ids[index] ?? index,
    overscan: 8,
    rangeExtractor,
  });

  return (
    <div className="virtual-card-list" style={{ height: virtualizer.getTotalSize() }}>
      {virtualizer.getVirtualItems().map((item) => {
        const card = cardsById.get(ids[item.index]);
        return (
          <div
            key={item.key}
            ref={virtualizer.measureElement}
            data-index={item.index}
            className="virtual-card-list-item"
            style={{ transform: `translateY(${item.start}px)` }}
          >
            {card && <KanbanCard card={card} board={board} fields={fields} visibleFields={visibleFields} />}
          </div>
        );
      })}
    </div>
  );
}
