// Kanban columns: one group per option of the grouping field, plus a "no value" group in front
// for every field but the status.
import type { Tone } from '../helpers/palette';
import type { BoardView, Card } from '../model/types';
import { cardFieldValue, isEmptyValue, type FieldDef } from './fields';

/** Key of the group of cards without a value (and of the "(vuoto)" filter value). */
export const NO_GROUP = '__none';

export interface CardGroup {
  /** Option id, or NO_GROUP. */
  key: string;
  label: string;
  color: Tone;
  icon?: string;
  /** Status groups only: the column's work-in-progress limit. */
  wipLimit?: number | null;
  cards: Card[];
}

/**
 * The field the columns come from: the view's `groupBy` when the board has it and it can group,
 * else the status. The kanban writes drops to this same field.
 */
export function groupingField(view: BoardView, fields: readonly FieldDef[]): FieldDef | undefined {
  const chosen = fields.find((field) => field.key === view.groupBy);
  if (chosen?.groupable) return chosen;
  return fields.find((field) => field.key === 'status');
}

export function groupCards(sortedCards: readonly Card[], view: BoardView, fields: readonly FieldDef[]): CardGroup[] {
  const field = groupingField(view, fields);
  if (!field) return [];
  const byStatus = field.key === 'status';

  const groups: CardGroup[] = [];
  if (!byStatus) {
    groups.push({ key: NO_GROUP, label: `Senza ${field.label.toLowerCase()}`, color: 'stone', cards: [] });
  }
  for (const option of field.options ?? []) {
    const group: CardGroup = { key: option.id, label: option.label, color: option.color, cards: [] };
    if (option.icon !== undefined) group.icon = option.icon;
    if (byStatus) group.wipLimit = option.wipLimit ?? null;
    groups.push(group);
  }

  const byKey = new Map<string, CardGroup>();
  // Reversed, so that of two options sharing an id the first one takes the cards.
  for (let i = groups.length - 1; i >= 0; i--) byKey.set(groups[i].key, groups[i]);
  // An unknown status shows in the first column: a card must never vanish from its board.
  const fallback = byStatus ? groups[0] : byKey.get(NO_GROUP);

  for (const card of sortedCards) {
    const value = cardFieldValue(card, field.key);
    const group = isEmptyValue(value) ? fallback : (byKey.get(String(value)) ?? fallback);
    group?.cards.push(card);
  }
  return groups;
}
