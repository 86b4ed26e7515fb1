// The cards a board view shows, through the query engine: fields → filter → sort → groups. Each
// step is memoised on what it reads, so typing in a todo or a note redraws no board.
import { useMemo, useRef } from 'react';
import type { Board, BoardView, Card } from '../../core/model/types';
import { store } from '../../core/store/store';
import { boardFieldDefs, filterCards, groupCards, sortCards, type CardGroup, type FieldDef } from '../../core/query';
import { useData } from '../useStore';

export interface BoardQuery {
  fields: FieldDef[];
  /** Every card of the board that is not archived, in document order. */
  boardCards: Card[];
  /** The view's cards after filters and search, in its order; the board's cards without a view. */
  cards: Card[];
  /** The kanban columns; empty for other view types. */
  groups: CardGroup[];
}

function sameItems<T>(a: readonly T[], b: readonly T[]): boolean {
  return a.length === b.length && a.every((item, index) => item === b[index]);
}

const NO_CARDS: Card[] = [];
const NO_FIELDS: FieldDef[] = [];
const NO_GROUPS: CardGroup[] = [];

/** Takes a missing board too, so that a page can call it before it knows whether the board exists. */
export function useBoardQuery(board: Board | undefined, view: BoardView | null, search: string): BoardQuery {
  const allCards = useData((d) => d.cards);
  // The parts of the document the field list reads besides the board.
  const people = useData((d) => d.people);
  const sprints = useData((d) => d.sprints);
  const roadmaps = useData((d) => d.roadmaps);

  // An edit on another board makes a new card list; keeping the previous one when this board's
  // cards are the same records spares every step below.
  const previousCards = useRef<Card[]>(NO_CARDS);
  const boardId = board?.id;
  const boardCards = useMemo(() => {
    if (boardId === undefined) return NO_CARDS;
    const next = allCards.filter((card) => card.boardId === boardId && card.archived !== true);
    if (sameItems(next, previousCards.current)) return previousCards.current;
    previousCards.current = next;
    return next;
  }, [allCards, boardId]);

  // Keyed on the parts rather than the document, which changes with every edit anywhere; the
  // store's current document is the snapshot these parts were read from.
  const fields = useMemo(() => (board ? boardFieldDefs(board, store.data) : NO_FIELDS), [board, people, sprints, roadmaps]);

  const cards = useMemo(
    () => (board && view ? sortCards(filterCards(boardCards, view, fields, board, search), view, fields) : boardCards),
    [boardCards, view, fields, board, search],
  );

  const groups = useMemo(
    () => (view && view.type === 'kanban' ? groupCards(cards, view, fields) : NO_GROUPS),
    [cards, view, fields],
  );

  return { fields, boardCards, cards, groups };
}
