// Boards and their views.
import { newId } from '../helpers/ids';
import { findBoard, findStatus } from '../model/lookups';
import type { Board, BoardView, Card, Id, WorkspaceData } from '../model/types';
import { ID_PREFIX } from '../model/vocab';
import { store } from '../store/store';
import { buildBoardFromTemplate } from '../templates/build';
import { removeWhere, undoToast } from './common';

export function addBoard(templateId: string, overrides: Partial<Board> = {}): Id {
  const board = buildBoardFromTemplate(templateId, overrides);
  store.update(`Nuova board “${board.title}”`, (draft) => {
    draft.boards.push(board);
  });
  return board.id;
}

/** The generic board edit; the label and the coalescing key come from the screen. */
export function editBoard(
  boardId: Id,
  label: string,
  change: (board: Board, doc: WorkspaceData) => void,
  coalesce?: string,
): void {
  const now = Date.now();
  store.update(
    label,
    (draft) => {
      const board = findBoard(draft, boardId);
      if (!board) return;
      change(board, draft);
      board.updatedAt = now;
    },
    coalesce === undefined ? {} : { coalesce },
  );
}

/** View settings are never undoable by themselves and do not count as a board edit. */
export function editView(boardId: Id, viewId: Id, change: (view: BoardView) => void): void {
  store.update(
    'Modifica vista',
    (draft) => {
      const view = findBoard(draft, boardId)?.views.find((candidate) => candidate.id === viewId);
      if (view) change(view);
    },
    { history: false },
  );
}

export function deleteBoard(id: Id): void {
  const board = findBoard(store.data, id);
  if (!board) return;
  const removedCards = new Set(store.data.cards.filter((card) => card.boardId === id).map((card) => card.id));
  store.update(`Elimina board “${board.title}”`, (draft) => {
    removeWhere(draft.boards, (candidate) => candidate.id === id);
    removeWhere(draft.cards, (card) => card.boardId === id);
    removeWhere(draft.sprints, (sprint) => sprint.boardId === id);
    for (const note of draft.notes) if (note.boardId === id) note.boardId = null;
    for (const todo of draft.todos) if (todo.cardId !== null && removedCards.has(todo.cardId)) todo.cardId = null;
  });
  // Navigating closes the card panel, but not when home is already shown.
  const openCardId = store.getState().openCardId;
  if (openCardId !== null && removedCards.has(openCardId)) store.openCard(null);
  store.navigate({ page: 'home' });
  undoToast('Board eliminata.');
}

/**
 * Copies a board with its open cards. Statuses, tags, properties and card templates keep their
 * ids, so the copied cards need no translation; views get new ids. Sprints are not copied and
 * every copied card starts in the backlog.
 */
export function duplicateBoard(id: Id): Id | undefined {
  const data = store.data;
  const source = findBoard(data, id);
  if (!source) return undefined;
  const now = Date.now();
  const boardId = newId(ID_PREFIX.board);
  const board: Board = structuredClone(source);
  Object.assign(board, {
    id: boardId,
    title: `${source.title} (copia)`,
    createdAt: now,
    updatedAt: now,
    favorite: false,
  });
  for (const view of board.views) view.id = newId(ID_PREFIX.view);
  const cards: Card[] = [];
  for (const card of data.cards) {
    if (card.boardId !== id || card.archived === true) continue;
    const copy: Card = structuredClone(card);
    Object.assign(copy, { id: newId(ID_PREFIX.card), boardId, sprintId: null, activity: [], comments: [] });
    cards.push(copy);
  }
  store.update(`Duplica board “${source.title}”`, (draft) => {
    draft.boards.push(board);
    draft.cards.push(...cards);
  });
  return boardId;
}

/** Removes a column, moving its cards to another column of the board without logging a status change. */
export function deleteColumn(boardId: Id, statusId: Id, targetStatusId: Id): void {
  const board = findBoard(store.data, boardId);
  // Without a surviving target the cards would be left in a column that no longer exists.
  if (!findStatus(board, statusId) || !findStatus(board, targetStatusId) || statusId === targetStatusId) return;
  editBoard(boardId, 'Elimina colonna', (draftBoard, doc) => {
    removeWhere(draftBoard.statuses, (status) => status.id === statusId);
    for (const card of doc.cards) {
      if (card.boardId === boardId && card.status === statusId) card.status = targetStatusId;
    }
    for (const view of draftBoard.views) {
      // A stored view may hold null here; normalisation keeps nulls that are present.
      if (Array.isArray(view.hiddenGroups)) removeWhere(view.hiddenGroups, (group) => group === statusId);
    }
  });
}
