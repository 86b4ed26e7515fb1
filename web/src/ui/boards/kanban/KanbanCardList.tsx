// The tiles of a short column, all drawn.
import type { Board, Card } from '../../../core/model/types';
import type { FieldDef } from '../../../core/query';
import { KanbanCard } from './KanbanCard';
import './KanbanCardList.css';

export interface KanbanCardListProps {
  ids: readonly string[];
  cardsById: ReadonlyMap<string, Card>;
  board: Board;
  fields: FieldDef[];
  visibleFields: string[];
}

export function KanbanCardList({ ids, cardsById, board, fields, visibleFields }: KanbanCardListProps) {
  return (
    <div className="kanban-card-list">
      {ids.map((id) => {
        const card = cardsById.get(id);
        return card ? <KanbanCard key={id} card={card} board={board} fields={fields} visibleFields={visibleFields} /> : null;
      })}
    </div>
  );
}
