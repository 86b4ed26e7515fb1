// The kanban's arithmetic, kept apart from the screen: column lists while a card is dragged, the
// order a drop leaves, the rank it writes, the fields a column gives a new card, and the count
// a column header shows.
import { rankBetween } from '../../../core/helpers';
import type { Card, PropertyValue } from '../../../core/model/types';
import { NO_GROUP, type CardGroup } from '../../../core/query';

/** Group key → the ids of the cards the column shows, in order. */
export type ColumnLists = ReadonlyMap<string, readonly string[]>;

const COLUMN_PREFIX = 'col:';

/** The drop-target id of a column (its body, or the whole strip when collapsed). */
export function columnDropId(key: string): string {
  return COLUMN_PREFIX + key;
}

/** The group key a drop-target id names, or null when it names a card. */
export function columnKeyOf(id: string): string | null {
  return id.startsWith(COLUMN_PREFIX) ? id.slice(COLUMN_PREFIX.length) : null;
}

export function sameOrder(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((id, index) => id === b[index]);
}

/**
 * The lists of a set of groups. A column whose ids are unchanged keeps its previous list, so
 * that the columns a change did not touch are not drawn again.
 */
export function listsFromGroups(groups: readonly CardGroup[], previous?: ColumnLists): Map<string, readonly string[]> {
  const lists = new Map<string, readonly string[]>();
  for (const group of groups) {
    const ids = group.cards.map((card) => card.id);
    const before = previous?.get(group.key);
    lists.set(group.key, before && sameOrder(before, ids) ? before : ids);
  }
  return lists;
}

/** The column whose list holds the card. */
export function columnOf(lists: ColumnLists, cardId: string): string | undefined {
  for (const [key, ids] of lists) if (ids.includes(cardId)) return key;
  return undefined;
}

/** The column a drop target stands for: a column itself, or the column of the card under the pointer. */
export function targetColumn(lists: ColumnLists, overId: string): string | undefined {
  const key = columnKeyOf(overId);
  if (key !== null) return lists.has(key) ? key : undefined;
  return columnOf(lists, overId);
}

/**
 * Moves the dragged card into the column under it while the drag goes on: at the end when over
 * the column itself, else at the place of the card under it (one further down when the dragged
 * tile's top is below that card's middle). The same lists come back when nothing moves.
 */
export function moveAcross(lists: ColumnLists, activeId: string, overId: string, belowOver: boolean): ColumnLists {
  const source = columnOf(lists, activeId);
  const target = targetColumn(lists, overId);
  if (source === undefined || target === undefined || source === target) return lists;
  const from = (lists.get(source) ?? []).filter((id) => id !== activeId);
  const to = [...(lists.get(target) ?? [])];
  const overIndex = columnKeyOf(overId) === null ? to.indexOf(overId) : -1;
  const at = overIndex < 0 ? to.length : overIndex + (belowOver ? 1 : 0);
  to.splice(at, 0, activeId);
  const next = new Map(lists);
  next.set(source, from);
  next.set(target, to);
  return next;
}

export interface DroppedOrder {
  key: string;
  order: readonly string[];
}

/**
 * The column holding the card once it is released and that column's final order: a card dropped
 * on another card of its column takes that card's place.
 */
export function droppedOrder(lists: ColumnLists, activeId: string, overId: string): DroppedOrder | null {
  const key = columnOf(lists, activeId);
  if (key === undefined) return null;
  const ids = lists.get(key) ?? [];
  const from = ids.indexOf(activeId);
  const to = columnKeyOf(overId) === null ? ids.indexOf(overId) : -1;
  if (to < 0 || to === from) return { key, order: ids };
  const order = [...ids];
  order.splice(from, 1);
  order.splice(to, 0, activeId);
  return { key, order };
}

/** Below this gap two neighbours leave no room worth splitting: the column is renumbered. */
export const RENUMBER_GAP = 0.001;

/** The rank between the ranks of the new neighbours; a missing one leaves that side open. */
export function dropRank(above?: number | null, below?: number | null): number {
  return rankBetween(above, below);
}

/** Whether both neighbours exist and sit too close for a midpoint. */
export function needsRenumber(above?: number | null, below?: number | null): boolean {
  return above != null && below != null && Math.abs(below - above) < RENUMBER_GAP;
}

export interface DropPlan {
  /** Ids to renumber 1000, 2000, … first, or null. */
  renumber: readonly string[] | null;
  rank: number;
}

/**
 * What a drop writes. `order` is the target column after the drop, `before` the same column
 * before the drag. Nothing when the order is unchanged.
 *
 * A renumbering spreads out the column as it was before the drag (the dragged card in its old
 * place when it comes from this column), and the card then takes the midpoint of its renumbered
 * neighbours. The renumbering is no undo step, so one undo of the move must find every card,
 * the dragged one included, in its old order.
 */
export function planDrop(
  order: readonly string[],
  before: readonly string[],
  cardId: string,
  rankOf: (id: string) => number | undefined,
): DropPlan | null {
  if (sameOrder(order, before)) return null;
  const index = order.indexOf(cardId);
  if (index < 0) return null;
  const aboveId = index > 0 ? order[index - 1] : undefined;
  const belowId = index < order.length - 1 ? order[index + 1] : undefined;
  const above = aboveId === undefined ? undefined : rankOf(aboveId);
  const below = belowId === undefined ? undefined : rankOf(belowId);
  if (!needsRenumber(above, below)) return { renumber: null, rank: dropRank(above, below) };
  const spread = new Map(before.map((id, at) => [id, (at + 1) * 1000]));
  const spreadRank = (id: string | undefined) => (id === undefined ? undefined : (spread.get(id) ?? rankOf(id)));
  return { renumber: [...before], rank: dropRank(spreadRank(aboveId), spreadRank(belowId)) };
}

/**
 * The card fields that put a new card in a column: the grouping field set to the column's key,
 * nothing for the no-value column. Custom values are laid over the defaults' own.
 */
export function columnCardFields(groupField: string, key: string, defaults: Partial<Card> = {}): Partial<Card> {
  if (key === NO_GROUP) return {};
  switch (groupField) {
    case 'status':
      return { status: key };
    case 'owner':
      return { ownerId: key };
    case 'priority':
      return { priority: key as Card['priority'] };
    case 'type':
      return { type: key as Card['type'] };
    case 'sprint':
      return { sprintId: key };
    case 'epic':
      return { epicId: key };
  }
  if (groupField.startsWith('p:')) {
    const props: Record<string, PropertyValue> = { ...(defaults.props ?? {}), [groupField.slice(2)]: key };
    return { props };
  }
  return {};
}

export interface ColumnCount {
  text: string;
  /** More cards than the WIP limit allows. */
  over: boolean;
  /** The tooltip, when the column has a limit. */
  title?: string;
}

function shortNumber(value: number): string {
  return String(Math.round(value * 100) / 100);
}

/** The column header's figure: the story-point sum, or the card count with its WIP limit. */
export function columnCount(cards: readonly Pick<Card, 'points'>[], metric: 'count' | 'points', wipLimit?: number | null): ColumnCount {
  const limit = wipLimit != null && wipLimit > 0 ? wipLimit : null;
  const over = limit !== null && cards.length > limit;
  let text: string;
  if (metric === 'points') {
    let sum = 0;
    for (const card of cards) if (typeof card.points === 'number' && Number.isFinite(card.points)) sum += card.points;
    text = `${shortNumber(sum)} pt`;
  } else {
    text = limit === null ? String(cards.length) : `${cards.length}/${limit}`;
  }
  return limit === null ? { text, over } : { text, over, title: `Limite WIP: ${limit}` };
}
