// Column display settings of a kanban view. They belong to the view and take no undo step.
import type { BoardView, Id } from '../../../core/model/types';
import { editView } from '../../../core/operations';

type ColumnList = 'collapsedGroups' | 'hiddenGroups';

/** The view's list of column keys; a stored view may carry null or nothing there. */
export function columnKeys(view: BoardView, list: ColumnList): readonly string[] {
  const keys: unknown = view[list];
  return Array.isArray(keys) ? (keys as string[]) : [];
}

function setListed(boardId: Id, viewId: Id, list: ColumnList, key: string, listed: boolean): void {
  editView(boardId, viewId, (view) => {
    const keys = columnKeys(view, list).filter((candidate) => candidate !== key);
    if (listed) keys.push(key);
    view[list] = keys;
  });
}

export function collapseColumn(boardId: Id, viewId: Id, key: string): void {
  setListed(boardId, viewId, 'collapsedGroups', key, true);
}

export function expandColumn(boardId: Id, viewId: Id, key: string): void {
  setListed(boardId, viewId, 'collapsedGroups', key, false);
}

export function hideColumn(boardId: Id, viewId: Id, key: string): void {
  setListed(boardId, viewId, 'hiddenGroups', key, true);
}

export function showColumn(boardId: Id, viewId: Id, key: string): void {
  setListed(boardId, viewId, 'hiddenGroups', key, false);
}

export function toggleColumnMetric(boardId: Id, viewId: Id): void {
  editView(boardId, viewId, (view) => {
    view.columnMetric = view.columnMetric === 'points' ? 'count' : 'points';
  });
}
