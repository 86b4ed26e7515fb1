// The gallery: the view's cards as a wrapping grid of tiles in their sorted order, ending with a
// tile that adds a card. No drag and drop here: the order is the view's sort.
import { Plus } from 'lucide-react';
import { useMemo } from 'react';
import type { Board, BoardView, Card } from '../../core/model/types';
import { addCard } from '../../core/operations/cards';
import type { FieldDef } from '../../core/query';
import { CardTile } from './card/CardTile';
import './GalleryView.css';

export interface GalleryViewProps {
  board: Board;
  view: BoardView;
  fields: FieldDef[];
  cards: readonly Card[];
}

export function GalleryView({ board, view, fields, cards }: GalleryViewProps) {
  // The status chip is always on a gallery tile, whatever the view shows.
  const visibleFields = useMemo(() => {
    const keys = Array.isArray(view.visibleFields) ? view.visibleFields : [];
    return keys.includes('status') ? keys : [...keys, 'status'];
  }, [view.visibleFields]);

  return (
    <ul className="gallery-grid" aria-label="Card">
      {cards.map((card) => (
        <li key={card.id} className="gallery-cell">
          <CardTile card={card} board={board} fields={fields} visibleFields={visibleFields} preview />
        </li>
      ))}
      <li className="gallery-cell">
        <button
          type="button"
          className="gallery-new"
          onClick={() => addCard(board.id, {}, { position: 'bottom', open: true })}
        >
          <Plus size={16} aria-hidden />
          Nuova card
        </button>
      </li>
    </ul>
  );
}
