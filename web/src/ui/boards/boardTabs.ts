// Which tab a board page shows: the route's choice, else the one last chosen on that board in this
// run, else the first view. Nothing here is saved with the document.
import type { Board, BoardView, Id } from '../../core/model/types';

/** Tabs that are not views; their bodies belong to the sprint screens. */
export const SCRUM_TABS: readonly string[] = ['backlog', 'sprint'];

const lastTabs = new Map<Id, string>();

export function rememberTab(boardId: Id, tab: string): void {
  lastTabs.set(boardId, tab);
}

/** The tab a freshly opened page starts on; undefined leaves it to the first view. */
export function startingTab(boardId: Id, routeTab: string | undefined): string | undefined {
  return routeTab ?? lastTabs.get(boardId);
}

/** Forgets every remembered tab; for tests, which share one module between pages. */
export function forgetTabs(): void {
  lastTabs.clear();
}

/**
 * The view a tab stands for. An id that names no view (a view deleted meanwhile, a stale link)
 * falls back to the first view without a word; so do the scrum tabs until their screens exist.
 */
export function viewOfTab(board: Board, tab: string | undefined): BoardView | null {
  return board.views.find((view) => view.id === tab) ?? board.views[0] ?? null;
}
