// The settings dialog's changes to a board. Each is one `editBoard` step whose label is what undo
// announces; text fields pass a coalescing key so that a burst of typing stays one step.
import { randomTone } from '../../../core/helpers/palette';
import type { Board, CardTemplate, Id, Property, Status, Tag } from '../../../core/model/types';
import { editBoard } from '../../../core/operations/boards';
import { newProperty, newStatus, newTag } from '../../../core/templates/factories';

type Keyed = { id: Id };

function byId<T extends Keyed>(list: readonly T[], id: Id): T | undefined {
  return list.find((entry) => entry.id === id);
}

/** Swaps the entry with its neighbour (−1 above, +1 below); at either end it changes nothing. */
export function swapWithNeighbour<T extends Keyed>(list: T[], id: Id, step: -1 | 1): void {
  const index = list.findIndex((entry) => entry.id === id);
  const other = index + step;
  if (index < 0 || other < 0 || other >= list.length) return;
  [list[index], list[other]] = [list[other], list[index]];
}

/** Moves the entry to where another one stands, shifting those between. */
export function moveTo<T extends Keyed>(list: T[], id: Id, overId: Id): void {
  const from = list.findIndex((entry) => entry.id === id);
  const to = list.findIndex((entry) => entry.id === overId);
  if (from < 0 || to < 0 || from === to) return;
  const [moved] = list.splice(from, 1);
  list.splice(to, 0, moved);
}

/** An edit of one part of a board (a column, a tag, a property, a card template), found by id. */
type PartEdit<T> = (boardId: Id, partId: Id, label: string, change: (part: T) => void, coalesce?: string) => void;

function partEdit<T extends Keyed>(parts: (board: Board) => T[]): PartEdit<T> {
  return (boardId, partId, label, change, coalesce) =>
    editBoard(
      boardId,
      label,
      (board) => {
        const part = byId(parts(board), partId);
        if (part) change(part);
      },
      coalesce,
    );
}

export const editStatus: PartEdit<Status> = partEdit((board) => board.statuses);
export const editTag: PartEdit<Tag> = partEdit((board) => board.tags);
export const editProperty: PartEdit<Property> = partEdit((board) => board.properties);
export const editCardTemplate: PartEdit<CardTemplate> = partEdit((board) => board.cardTemplates);

/** Appends "Nuova colonna" and gives its id, so that the screen can put the caret in its name. */
export function addColumn(boardId: Id): Id {
  const status = newStatus('Nuova colonna', randomTone(), 'doing');
  editBoard(boardId, 'Nuova colonna', (board) => {
    board.statuses.push(status);
  });
  return status.id;
}

export function addTag(boardId: Id): Id {
  const tag = newTag('Nuova etichetta', randomTone());
  editBoard(boardId, 'Nuova etichetta', (board) => {
    board.tags.push(tag);
  });
  return tag.id;
}

export function addProperty(boardId: Id): Id {
  const property = newProperty('Nuova proprietà', 'text');
  editBoard(boardId, 'Nuova proprietà', (board) => {
    board.properties.push(property);
  });
  return property.id;
}

export function addOption(boardId: Id, propertyId: Id): Id {
  const option = newTag('Opzione', randomTone());
  editProperty(boardId, propertyId, 'Nuova opzione', (property) => {
    property.options.push(option);
  });
  return option.id;
}

/**
 * Removes a custom property with every trace of it on the board: its values on the cards and its
 * field in the views. Besides the visible fields this also clears the grouping, sorting, filters,
 * widths and footer sums that named it, so that no view is left keyed to a field that is gone.
 */
export function deleteProperty(boardId: Id, propertyId: Id): void {
  const key = `p:${propertyId}`;
  editBoard(boardId, 'Elimina proprietà', (board: Board, doc) => {
    board.properties = board.properties.filter((property) => property.id !== propertyId);
    for (const view of board.views) {
      if (Array.isArray(view.visibleFields) && view.visibleFields.includes(key)) {
        view.visibleFields = view.visibleFields.filter((field) => field !== key);
      }
      if (view.groupBy === key) view.groupBy = 'status';
      if (view.sort?.key === key) view.sort = { key: 'manual', desc: false };
      if (Array.isArray(view.filters) && view.filters.some((filter) => filter.field === key)) {
        view.filters = view.filters.filter((filter) => filter.field !== key);
      }
      if (view.columnWidths && key in view.columnWidths) delete view.columnWidths[key];
      if (view.calculations && key in view.calculations) delete view.calculations[key];
    }
    for (const card of doc.cards) {
      if (card.boardId === boardId && card.props && propertyId in card.props) delete card.props[propertyId];
    }
  });
}
