// Cards: creation, the generic card edit and the moves between columns and boards.
import { newId } from '../helpers/ids';
import { rankBetween } from '../helpers/rank';
import { cardDefaults } from '../model/document';
import { findBoard, findCard, findStatus, isDoneStatus } from '../model/lookups';
import type { Card, CardPriority, CardType, Id, PropertyValue, Timestamp, WorkspaceData } from '../model/types';
import { ID_PREFIX } from '../model/vocab';
import { store } from '../store/store';
import { removeWhere, undoToast } from './common';
import { applyStatusChange } from './statusChange';

/** The group value of the "no value" group in grouped views. */
const NO_VALUE = '__none';

export interface AddCardOptions {
  /** `top` puts the card above the others of its column; anything else below them. */
  position?: 'top' | 'bottom';
  /** Opens the new card in the card panel. */
  open?: boolean;
}

/** The fields actually given: a key present with an undefined value must not blank a default. */
function givenFields(fields: Partial<Card>): Partial<Card> {
  return Object.fromEntries(Object.entries(fields).filter(([, value]) => value !== undefined)) as Partial<Card>;
}

export function addCard(boardId: Id, fields: Partial<Card> = {}, options: AddCardOptions = {}): Id {
  const id = newId(ID_PREFIX.card);
  const now = Date.now();
  const board = findBoard(store.data, boardId);
  // A card on a missing board would be invisible everywhere.
  if (!board) return id;
  const boardTitle = board.title;
  const given = givenFields(fields);
  store.update('Nuova card', (draft) => {
    const target = findBoard(draft, boardId);
    if (!target) return;
    const status = given.status ?? target.statuses[0]?.id ?? '';
    let lowest: number | undefined;
    let highest: number | undefined;
    for (const card of draft.cards) {
      if (card.boardId !== boardId || card.status !== status) continue;
      if (lowest === undefined || card.rank < lowest) lowest = card.rank;
      if (highest === undefined || card.rank > highest) highest = card.rank;
    }
    const rank = options.position === 'top' ? rankBetween(null, lowest) : rankBetween(highest, null);
    const card: Card = {
      ...cardDefaults(now),
      status,
      rank,
      activity: [{ at: now, text: `Creata in “${boardTitle}”` }],
      ...given,
      id,
      boardId,
    };
    if (isDoneStatus(target, card.status)) card.completedAt = now;
    draft.cards.push(card);
  });
  if (options.open) store.openCard(id);
  return id;
}

/** editCard with the clock reading of the calling operation, so all its stamps agree. */
function editCardAt(
  now: Timestamp,
  cardId: Id,
  label: string,
  change: (card: Card, doc: WorkspaceData) => void,
  coalesce?: string,
): void {
  store.update(
    label,
    (draft) => {
      const card = findCard(draft, cardId);
      if (!card) return;
      const previousStatus = card.status;
      change(card, draft);
      applyStatusChange(card, previousStatus, findBoard(draft, card.boardId), now);
      card.updatedAt = now;
    },
    coalesce === undefined ? {} : { coalesce },
  );
}

/** The generic card edit; the label and the coalescing key come from the screen. */
export function editCard(
  cardId: Id,
  label: string,
  change: (card: Card, doc: WorkspaceData) => void,
  coalesce?: string,
): void {
  editCardAt(Date.now(), cardId, label, change, coalesce);
}

export function deleteCard(id: Id): void {
  const card = findCard(store.data, id);
  if (!card) return;
  store.update(`Elimina card “${card.title || 'senza titolo'}”`, (draft) => {
    removeWhere(draft.cards, (candidate) => candidate.id === id);
    for (const todo of draft.todos) if (todo.cardId === id) todo.cardId = null;
  });
  store.openCard(null);
  undoToast('Card eliminata.');
}

export function duplicateCard(id: Id): Id | undefined {
  const data = store.data;
  const card = findCard(data, id);
  if (!card || !findBoard(data, card.boardId)) return undefined;
  // rank + 0.5 lands just after the card while ranks are far apart; when a neighbour sits
  // closer than that, the midpoint keeps the copy immediately after the card all the same.
  let next: number | undefined;
  for (const other of data.cards) {
    if (other.boardId !== card.boardId || other.status !== card.status || other.rank <= card.rank) continue;
    if (next === undefined || other.rank < next) next = other.rank;
  }
  const rank = next !== undefined && next <= card.rank + 0.5 ? rankBetween(card.rank, next) : card.rank + 0.5;
  const copy: Partial<Card> = structuredClone(card);
  delete copy.id;
  return addCard(card.boardId, {
    ...copy,
    title: `${card.title} (copia)`,
    rank,
    comments: [],
    activity: [],
  });
}

/**
 * Moves a card to another board, into the first column of the same category there. Tags,
 * property values and the sprint belong to the source board and are dropped.
 */
export function moveCardToBoard(cardId: Id, targetBoardId: Id): void {
  const data = store.data;
  const card = findCard(data, cardId);
  const target = findBoard(data, targetBoardId);
  // A move onto its own board would only throw away tags and properties.
  if (!card || !target || card.boardId === targetBoardId) return;
  const source = findBoard(data, card.boardId);
  const category = findStatus(source, card.status)?.category;
  const status = target.statuses.find((candidate) => candidate.category === category) ?? target.statuses[0];
  // The status change rule looks the old status up on the target board, where it is usually
  // missing, so it cannot tell that the card left a blocked column.
  const leavesBlocked = category === 'blocked' && status?.category !== 'blocked';
  const now = Date.now();
  editCardAt(now, cardId, `Sposta card in “${target.title}”`, (draft) => {
    draft.boardId = targetBoardId;
    draft.status = status?.id ?? '';
    draft.sprintId = null;
    draft.tags = [];
    draft.props = {};
    draft.activity.push({ at: now, text: `Spostata da “${source?.title ?? ''}” a “${target.title}”` });
    if (leavesBlocked) draft.waitingFor = '';
  });
}

function textOrNull(value: unknown): string | null {
  return typeof value === 'string' ? value : null;
}

/** Drops a card at a rank in a group of a grouped view: the group decides which field changes. */
export function moveCard(cardId: Id, groupField: string, groupValue: unknown, rank: number): void {
  const value = groupValue === NO_VALUE || groupValue === undefined ? null : groupValue;
  editCard(cardId, 'Sposta card', (card) => {
    card.rank = rank;
    if (groupField === 'status') {
      // Every card has a column: the no-value group of statuses changes nothing but the rank.
      if (typeof value === 'string') card.status = value;
    } else if (groupField === 'owner') {
      card.ownerId = textOrNull(value);
    } else if (groupField === 'priority') {
      card.priority = textOrNull(value) as CardPriority | null;
    } else if (groupField === 'type') {
      card.type = textOrNull(value) as CardType | null;
    } else if (groupField === 'sprint') {
      card.sprintId = textOrNull(value);
    } else if (groupField === 'epic') {
      card.epicId = textOrNull(value);
    } else if (groupField.startsWith('p:')) {
      card.props[groupField.slice(2)] = value as PropertyValue;
    }
  });
}

/** Spreads the listed cards out to ranks 1000, 2000, … so midpoints fit between them again. */
export function renumberCards(ids: Id[]): void {
  const ranks = new Map<Id, number>();
  ids.forEach((id, index) => ranks.set(id, (index + 1) * 1000));
  store.update(
    'Riordina',
    (draft) => {
      for (const card of draft.cards) {
        const rank = ranks.get(card.id);
        if (rank !== undefined) card.rank = rank;
      }
    },
    { history: false },
  );
}
