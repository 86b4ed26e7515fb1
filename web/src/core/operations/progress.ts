// Progress of a roadmap initiative, from its linked cards or from its manual figure.
import { findBoard, isDoneStatus } from '../model/lookups';
import type { Initiative, WorkspaceData } from '../model/types';

export interface InitiativeProgress {
  /** 0–100. */
  pct: number;
  /** Linked cards in a `done` column (0 when the manual figure is used). */
  done: number;
  /** Linked cards. */
  total: number;
}

export function initiativeProgress(doc: WorkspaceData, initiative: Initiative): InitiativeProgress {
  const linked = doc.cards.filter((card) => card.epicId === initiative.id && !card.archived);
  const total = linked.length;
  if (!initiative.autoProgress || total === 0) {
    const finished = initiative.autoProgress && initiative.status === 'done';
    const manual = typeof initiative.progress === 'number' ? initiative.progress : 0;
    return { pct: finished ? 100 : manual, done: 0, total };
  }
  // Points weigh only when every card is estimated; otherwise an unestimated card would count for nothing.
  const byPoints = linked.every((card) => (card.points ?? 0) > 0);
  let weight = 0;
  let doneWeight = 0;
  let done = 0;
  for (const card of linked) {
    const cardWeight = byPoints ? (card.points ?? 0) : 1;
    weight += cardWeight;
    if (isDoneStatus(findBoard(doc, card.boardId), card.status)) {
      doneWeight += cardWeight;
      done += 1;
    }
  }
  return { pct: Math.round((doneWeight / weight) * 100), done, total };
}
