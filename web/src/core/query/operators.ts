// Filter operators offered per field kind; the first of each list is the one a newly chosen
// field starts with.
import type { FieldKind } from './fields';

export type FilterOperator =
  | 'is'
  | 'isNot'
  | 'includes'
  | 'notIncludes'
  | 'isEmpty'
  | 'isNotEmpty'
  | 'contains'
  | 'notContains'
  | 'before'
  | 'after';

const TEXT_OPERATORS: readonly FilterOperator[] = ['contains', 'notContains', 'isEmpty', 'isNotEmpty'];
const CHOICE_OPERATORS: readonly FilterOperator[] = ['is', 'isNot', 'isEmpty', 'isNotEmpty'];

export const OPERATORS_BY_KIND: Readonly<Record<FieldKind, readonly FilterOperator[]>> = {
  title: TEXT_OPERATORS,
  text: TEXT_OPERATORS,
  url: TEXT_OPERATORS,
  email: TEXT_OPERATORS,
  phone: TEXT_OPERATORS,
  number: CHOICE_OPERATORS,
  select: CHOICE_OPERATORS,
  person: CHOICE_OPERATORS,
  multi: ['includes', 'notIncludes', 'isEmpty', 'isNotEmpty'],
  date: ['before', 'after', 'is', 'isEmpty', 'isNotEmpty'],
  timestamp: ['before', 'after'],
  checkbox: ['is'],
  // Checklist progress is shown, never filtered on.
  progress: [],
};

export const OPERATOR_LABELS: Readonly<Record<FilterOperator, string>> = {
  is: 'è',
  isNot: 'non è',
  includes: 'include',
  notIncludes: 'non include',
  isEmpty: 'è vuoto',
  isNotEmpty: 'non è vuoto',
  contains: 'contiene',
  notContains: 'non contiene',
  before: 'prima di',
  after: 'dopo il',
};

/** The operator a filter gets when its field is chosen. */
export function defaultOperator(kind: FieldKind): FilterOperator {
  return OPERATORS_BY_KIND[kind][0] ?? 'is';
}

/** Operators that look at the value alone, without a filter value. */
export function operatorTakesValue(op: string): boolean {
  return op !== 'isEmpty' && op !== 'isNotEmpty';
}

export function operatorLabel(op: string): string {
  return Object.hasOwn(OPERATOR_LABELS, op) ? OPERATOR_LABELS[op as FilterOperator] : op;
}
