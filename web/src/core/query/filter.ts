// Which cards a view shows: hidden done columns, the free-text search, then the view's filters.
import { foldText, htmlToText } from '../helpers/text';
import type { Board, BoardView, Card, FilterCondition } from '../model/types';
import { cardFieldValue, isChecked, isEmptyValue, numericValue, valueDay, type FieldDef } from './fields';
import { NO_GROUP } from './group';
import { operatorTakesValue } from './operators';

function textOf(value: unknown): string {
  if (isEmptyValue(value)) return '';
  return Array.isArray(value) ? value.map(String).join(' ') : String(value);
}

/** A choice value as the filter values name it: the no-value key when empty. */
function choiceKey(value: unknown): string {
  return isEmptyValue(value) ? NO_GROUP : String(value);
}

function choiceMatches(values: readonly unknown[], value: unknown): boolean {
  const key = choiceKey(value);
  return values.some((candidate) => String(candidate) === key);
}

function conditionValues(condition: FilterCondition): readonly unknown[] {
  return Array.isArray(condition.values) ? condition.values : [];
}

/**
 * A condition still waiting for its value lets everything through; a check box without a value
 * means "checked", so it is never waiting.
 */
function isPending(condition: FilterCondition, field: FieldDef): boolean {
  return operatorTakesValue(condition.op) && conditionValues(condition).length === 0 && field.kind !== 'checkbox';
}

/** Whether one condition holds for a card whose field reads `value`. */
export function conditionHolds(condition: FilterCondition, field: FieldDef, value: unknown): boolean {
  if (isPending(condition, field)) return true;
  const values = conditionValues(condition);
  const op = condition.op;
  const first = values[0];

  switch (op) {
    case 'isEmpty':
      return isEmptyValue(value);
    case 'isNotEmpty':
      return !isEmptyValue(value);
    case 'is':
      if (field.kind === 'checkbox') return isChecked(value) === (String(first) !== 'false');
      if (field.kind === 'date') return textOf(value) === String(first);
      if (field.kind === 'number') return (isEmptyValue(value) ? 0 : numericValue(value)) === numericValue(first);
      return choiceMatches(values, value);
    case 'isNot':
      if (field.kind === 'number') return (isEmptyValue(value) ? 0 : numericValue(value)) !== numericValue(first);
      return !choiceMatches(values, value);
    case 'includes':
    case 'notIncludes': {
      const wanted = new Set(values.map(String));
      const found = Array.isArray(value) && value.some((item) => wanted.has(String(item)));
      return op === 'includes' ? found : !found;
    }
    case 'contains':
    case 'notContains': {
      const found = foldText(textOf(value)).includes(foldText(String(first)));
      return op === 'contains' ? found : !found;
    }
    case 'before':
    case 'after': {
      const day = isEmptyValue(value) ? null : valueDay(value);
      if (day === null) return false;
      const limit = String(first);
      return op === 'before' ? day < limit : day > limit;
    }
    default:
      return true;
  }
}

export function filterCards(
  cards: readonly Card[],
  view: BoardView,
  fields: readonly FieldDef[],
  board: Board,
  search: string,
): Card[] {
  const done = view.hideDone === true ? new Set(board.statuses.filter((s) => s.category === 'done').map((s) => s.id)) : null;
  const term = foldText(search.trim());

  const fieldByKey = new Map(fields.map((field) => [field.key, field]));
  // Conditions on fields the board no longer has (a deleted property) and conditions still
  // waiting for a value are left out rather than counted as holding: with "at least one" a
  // holding condition would let every card through and void the others.
  const conditions: { condition: FilterCondition; field: FieldDef }[] = [];
  for (const condition of Array.isArray(view.filters) ? view.filters : []) {
    const field = fieldByKey.get(condition.field);
    if (field && !isPending(condition, field)) conditions.push({ condition, field });
  }
  const any = view.filterMode === 'or';

  return cards.filter((card) => {
    if (done?.has(card.status)) return false;
    if (term && !foldText(`${card.title ?? ''} ${htmlToText(card.description ?? '')}`).includes(term)) return false;
    if (conditions.length === 0) return true;
    const holds = ({ condition, field }: { condition: FilterCondition; field: FieldDef }) =>
      conditionHolds(condition, field, cardFieldValue(card, field.key));
    return any ? conditions.some(holds) : conditions.every(holds);
  });
}
