// Column calculations of the table footer, offered by field kind and shown as text.
import { dayToDate, shortDate } from '../helpers/dates';
import type { Card, CalculationName } from '../model/types';
import { cardFieldValue, isChecked, isEmptyValue, numericValue, valueDay, type FieldDef } from './fields';

const FILL_CALCULATIONS: readonly CalculationName[] = ['none', 'count', 'countEmpty', 'countNotEmpty', 'percentNotEmpty'];

export function calculationsFor(field: FieldDef): readonly CalculationName[] {
  switch (field.kind) {
    case 'number':
      return [...FILL_CALCULATIONS, 'sum', 'average', 'min', 'max'];
    case 'checkbox':
      return ['none', 'count', 'countChecked', 'percentChecked'];
    case 'date':
    case 'timestamp':
      return [...FILL_CALCULATIONS, 'earliest', 'latest'];
    case 'select':
    case 'person':
    case 'multi':
      return [...FILL_CALCULATIONS, 'countUnique'];
    default:
      return FILL_CALCULATIONS;
  }
}

const NOTHING = '—';

/** Rounded to two decimals in its shortest form: 3, 2.5, 0.33. */
export function formatQuantity(n: number): string {
  const rounded = Math.round(n * 100) / 100;
  // Avoids "-0" for small negative remainders.
  return String(rounded === 0 ? 0 : rounded);
}

function percent(part: number, whole: number): string {
  return whole === 0 ? NOTHING : `${Math.round((part / whole) * 100)}%`;
}

/** Number values only: texts that hold a number count, anything else is left out. */
function numbersOf(values: readonly unknown[]): number[] {
  const numbers: number[] = [];
  for (const value of values) {
    if (typeof value !== 'number' && typeof value !== 'string') continue;
    const n = numericValue(value);
    if (Number.isFinite(n)) numbers.push(n);
  }
  return numbers;
}

/** Days of the filled values, sorted; texts that are no day are left out. */
function daysOf(values: readonly unknown[]): string[] {
  const days: string[] = [];
  for (const value of values) {
    const day = valueDay(value);
    if (day !== null && dayToDate(day)) days.push(day);
  }
  return days.sort();
}

function uniqueKey(value: unknown): string {
  return `${typeof value}:${String(value)}`;
}

export function computeCalculation(cards: readonly Card[], field: FieldDef, calculation: string): string {
  const values = cards.map((card) => cardFieldValue(card, field.key));
  const filled = values.filter((value) => !isEmptyValue(value));

  switch (calculation) {
    case 'count':
      return String(cards.length);
    case 'countEmpty':
      return String(values.length - filled.length);
    case 'countNotEmpty':
      return String(filled.length);
    case 'percentNotEmpty':
      return percent(filled.length, cards.length);
    case 'countUnique': {
      const seen = new Set<string>();
      for (const value of filled) {
        for (const item of Array.isArray(value) ? value : [value]) {
          if (!isEmptyValue(item)) seen.add(uniqueKey(item));
        }
      }
      return String(seen.size);
    }
    case 'countChecked':
      return String(values.filter(isChecked).length);
    case 'percentChecked':
      return percent(values.filter(isChecked).length, cards.length);
    case 'sum':
      return formatQuantity(numbersOf(filled).reduce((total, n) => total + n, 0));
    case 'average': {
      const numbers = numbersOf(filled);
      return numbers.length === 0 ? NOTHING : formatQuantity(numbers.reduce((total, n) => total + n, 0) / numbers.length);
    }
    case 'min':
    case 'max': {
      const numbers = numbersOf(filled);
      if (numbers.length === 0) return NOTHING;
      // A fold rather than a spread: a spread of thousands of arguments can overflow the stack.
      const pick = calculation === 'min' ? Math.min : Math.max;
      return formatQuantity(numbers.reduce((best, n) => pick(best, n)));
    }
    case 'earliest':
    case 'latest': {
      const days = daysOf(filled);
      if (days.length === 0) return NOTHING;
      return shortDate(calculation === 'earliest' ? days[0] : days[days.length - 1], true);
    }
    default:
      return '';
  }
}
