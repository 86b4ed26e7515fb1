// Figures the sidebar and the pages show next to names.
import { todayDay } from '../helpers/dates';
import type { Board, Card, Id, Todo, Workstream } from './types';

/** Open todos due today or earlier, or put in today's list. */
export function isTodayTodo(todo: Todo, today: string = todayDay()): boolean {
  if (todo.done) return false;
  return (todo.dueDate != null && todo.dueDate <= today) || todo.myDay === today;
}

export function todayTodoCount(todos: readonly Todo[], today: string = todayDay()): number {
  return todos.filter((todo) => isTodayTodo(todo, today)).length;
}

/** Per board: its cards that are not archived and not in a `done` column. */
export function openCardCounts(boards: readonly Board[], cards: readonly Card[]): Map<Id, number> {
  const doneStatuses = new Map<Id, Set<Id>>();
  for (const board of boards) {
    doneStatuses.set(board.id, new Set(board.statuses.filter((s) => s.category === 'done').map((s) => s.id)));
  }
  const counts = new Map<Id, number>();
  for (const card of cards) {
    const done = doneStatuses.get(card.boardId);
    if (!done || card.archived === true || done.has(card.status)) continue;
    counts.set(card.boardId, (counts.get(card.boardId) ?? 0) + 1);
  }
  return counts;
}

/** Boards listed under "Senza workstream": none set, or one that names no workstream. */
export function boardsWithoutWorkstream(workstreams: readonly Workstream[], boards: readonly Board[]): Board[] {
  const known = new Set(workstreams.map((w) => w.id));
  return boards.filter((b) => b.archived !== true && (b.workstreamId == null || !known.has(b.workstreamId)));
}
