// Lookups by id used everywhere. A reference to a missing record reads as nothing; none fails.
import type { Board, Card, Id, Person, Status, WorkspaceData } from './types';

export function findCard(doc: WorkspaceData, id: Id | null | undefined): Card | undefined {
  return id == null ? undefined : doc.cards.find((card) => card.id === id);
}

export function findBoard(doc: WorkspaceData, id: Id | null | undefined): Board | undefined {
  return id == null ? undefined : doc.boards.find((board) => board.id === id);
}

/** The status of a board with that id; nothing when the board or the status is missing. */
export function findStatus(board: Board | null | undefined, statusId: Id | null | undefined): Status | undefined {
  return board && statusId != null ? board.statuses.find((status) => status.id === statusId) : undefined;
}

/** Whether the status id names a `done` column of the board. */
export function isDoneStatus(board: Board | null | undefined, statusId: Id | null | undefined): boolean {
  return findStatus(board, statusId)?.category === 'done';
}

/** The person marked as the user, if any. */
export function findMe(doc: WorkspaceData): Person | undefined {
  return doc.people.find((person) => person.isMe === true);
}
