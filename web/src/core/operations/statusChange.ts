// What a change of column means for a card: an activity line, the completion time and the
// waiting text. Run by editCard after every change, so every path that moves a card agrees.
import { findStatus } from '../model/lookups';
import type { Board, Card, Id, Timestamp } from '../model/types';

/**
 * Applies the consequences of the card's status having changed from `previousStatusId`.
 * Both statuses are looked up in `board` (the card's current board); one not found reads "—".
 */
export function applyStatusChange(
  card: Card,
  previousStatusId: Id,
  board: Board | undefined,
  now: Timestamp,
): void {
  if (card.status === previousStatusId) return;
  const before = findStatus(board, previousStatusId);
  const after = findStatus(board, card.status);
  card.activity.push({ at: now, text: `Stato: ${before?.name ?? '—'} → ${after?.name ?? '—'}` });
  if (after?.category === 'done') {
    if (card.completedAt == null) card.completedAt = now;
  } else {
    card.completedAt = null;
  }
  if (before?.category === 'blocked' && after?.category !== 'blocked') card.waitingFor = '';
}
