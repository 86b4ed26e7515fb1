// The card panel's first form: the card's title and board, editable title, close. The full
// detail (fields, description, checklist, comments, activity) grows here.
import { X } from 'lucide-react';
import { findBoard, findStatus } from '../../core/model/lookups';
import { editCard } from '../../core/operations/cards';
import { store } from '../../core/store/store';
import { InlineField } from '../kit/InlineField';
import { useData } from '../useStore';
import './CardPanel.css';

const close = () => store.openCard(null);

export function CardPanel({ cardId }: { cardId: string }) {
  const card = useData((d) => d.cards.find((c) => c.id === cardId));
  const board = useData((d) => (card ? findBoard(d, card.boardId) : undefined));
  if (!card) return null;
  const status = findStatus(board, card.status);
  return (
    <aside
      className="card-panel"
      aria-label="Card"
      onKeyDown={(event) => {
        if (event.key === 'Escape' && !event.defaultPrevented) close();
      }}
    >
      <div className="card-panel-head">
        <span className="card-panel-board">
          {board?.icon || '📋'} {board?.title || 'Senza titolo'}
          {status && <span className="card-panel-status"> · {status.name}</span>}
        </span>
        <button type="button" className="icon-btn" aria-label="Chiudi" title="Chiudi" onClick={close}>
          <X size={16} />
        </button>
      </div>
      <InlineField
        className="card-panel-title"
        ariaLabel="Titolo card"
        placeholder="Senza titolo"
        value={card.title}
        autoFocus={card.title === ''}
        onChange={(title) => editCard(card.id, 'Titolo card', (draft) => void (draft.title = title), `card:${card.id}:title`)}
      />
    </aside>
  );
}
