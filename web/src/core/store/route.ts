import type { Id } from '../model/types';

/** The page shown, with its parameters. */
export type Route =
  | { page: 'home' }
  | { page: 'board'; boardId: Id; /** a view id of the board, `backlog` or `sprint` */ tab?: string }
  | { page: 'roadmap'; roadmapId: Id }
  | { page: 'notes'; noteId?: Id }
  | { page: 'todo'; /** a todo list id or a smart-list key */ listId?: string }
  | { page: 'workstream'; workstreamId: Id }
  | { page: 'settings' };

export type PageName = Route['page'];

/** Same page and the same parameters with the same values; an absent parameter equals undefined. */
export function routesEqual(a: Route, b: Route): boolean {
  const left = a as Record<string, unknown>;
  const right = b as Record<string, unknown>;
  const keys = new Set([...Object.keys(left), ...Object.keys(right)]);
  for (const key of keys) if (left[key] !== right[key]) return false;
  return true;
}
