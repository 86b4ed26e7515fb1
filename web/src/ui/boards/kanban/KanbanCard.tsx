// A tile in a kanban column: a sortable item that a pointer or the keyboard picks up.
import { useSortable } from '@dnd-kit/sortable';
import { CSS } from '@dnd-kit/utilities';
import { memo, type KeyboardEvent, type PointerEvent } from 'react';
import type { Board, Card } from '../../../core/model/types';
import type { FieldDef } from '../../../core/query';
import { CardTile } from '../card/CardTile';
import './KanbanCard.css';

export interface KanbanCardProps {
  card: Card;
  board: Board;
  fields: FieldDef[];
  visibleFields: string[];
}

/** Tiles that make room slide this long; the dropped tile settles in the overlay's own time. */
const SLIDE = { duration: 220, easing: 'ease' };

function KanbanCardView({ card, board, fields, visibleFields }: KanbanCardProps) {
  const { setNodeRef, listeners, attributes, transform, transition, isDragging } = useSortable({
    id: card.id,
    transition: SLIDE,
  });
  const startFromKey = listeners?.onKeyDown as ((event: KeyboardEvent) => void) | undefined;

  // Only the tile itself is a keyboard handle: keys typed in its menu or on its buttons are theirs.
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.target instanceof HTMLElement && event.target.classList.contains('card-tile')) startFromKey?.(event);
  };

  return (
    <div
      ref={setNodeRef}
      className="kanban-card"
      style={{ transform: CSS.Translate.toString(transform), transition }}
      onPointerDown={listeners?.onPointerDown as ((event: PointerEvent) => void) | undefined}
      onKeyDown={onKeyDown}
    >
      <CardTile
        card={card}
        board={board}
        fields={fields}
        visibleFields={visibleFields}
        dragging={isDragging}
        sortable
        describedBy={attributes['aria-describedby']}
      />
    </div>
  );
}

export const KanbanCard = memo(KanbanCardView);
