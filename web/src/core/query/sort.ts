// The order of a view's cards: manual (by rank) or by one field, with cards lacking a value last.
import { foldText } from '../helpers/text';
import type { BoardView, Card } from '../model/types';
import { priorityWeight } from '../model/vocab';
import { cardFieldValue, isChecked, isEmptyValue, optionIndex, type FieldDef, type FieldKind } from './fields';

/** Kinds a view can be sorted by; lists and contact texts are not. */
export const SORTABLE_KINDS: readonly FieldKind[] = [
  'title',
  'text',
  'number',
  'select',
  'person',
  'date',
  'timestamp',
  'checkbox',
  'progress',
];

/** Options a value names none of sort after every known one. */
const UNKNOWN_OPTION = 999;

type SortValue = number | string | null;

function rankOf(card: Card): number {
  return typeof card.rank === 'number' && !Number.isNaN(card.rank) ? card.rank : 0;
}

function sortValue(value: unknown, key: string, field: FieldDef | undefined, options: Map<string, number> | null): SortValue {
  if (isEmptyValue(value)) return null;
  // An unknown priority weighs 0 and so sorts after `low`.
  if (key === 'priority') return 10 - priorityWeight(typeof value === 'string' ? value : null);
  if (options) return options.get(String(value)) ?? UNKNOWN_OPTION;
  if (field?.kind === 'checkbox') return isChecked(value) ? 1 : 0;
  if (typeof value === 'number' && !Number.isNaN(value)) return value;
  return foldText(Array.isArray(value) ? value.map(String).join(', ') : String(value));
}

/** By character codes, not by a locale's collation; numbers before texts when kinds are mixed. */
function compareValues(a: number | string, b: number | string): number {
  if (typeof a === 'number' && typeof b !== 'number') return -1;
  if (typeof b === 'number' && typeof a !== 'number') return 1;
  return a < b ? -1 : a > b ? 1 : 0;
}

/** A new list in the view's order; the given list is never reordered. */
export function sortCards(cards: readonly Card[], view: BoardView, fields: readonly FieldDef[]): Card[] {
  const key = view.sort?.key ?? 'manual';
  if (key === 'manual') return [...cards].sort((a, b) => rankOf(a) - rankOf(b));

  const field = fields.find((candidate) => candidate.key === key);
  const options = field && (field.kind === 'select' || field.kind === 'person') ? optionIndex(field) : null;
  const direction = view.sort.desc ? -1 : 1;
  const entries = cards.map((card) => ({
    card,
    rank: rankOf(card),
    value: sortValue(cardFieldValue(card, key), key, field, options),
  }));
  entries.sort((a, b) => {
    if (a.value === null && b.value === null) return a.rank - b.rank;
    if (a.value === null) return 1;
    if (b.value === null) return -1;
    return direction * (compareValues(a.value, b.value) || a.rank - b.rank);
  });
  return entries.map((entry) => entry.card);
}
