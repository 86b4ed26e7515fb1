/** Number of distinct values of the per-page counter: four base-36 digits. */
const COUNTER_SPAN = 36 ** 4;

let counter = 0;

/**
 * A new record id: prefix, time in base 36, a 4-digit counter and 5 random digits.
 * The counter separates ids made in the same millisecond; time and random digits
 * separate ids made in different page lives.
 */
export function newId(prefix = ''): string {
  counter = (counter + 1) % COUNTER_SPAN;
  let random = '';
  for (let i = 0; i < 5; i++) random += Math.floor(Math.random() * 36).toString(36);
  return prefix + Date.now().toString(36) + counter.toString(36).padStart(4, '0') + random;
}

export type ClassValue = string | false | null | undefined | 0;

/** Joins the class names that are present, so callers can write `cond && 'name'`. */
export function joinClasses(...values: ClassValue[]): string {
  return values.filter((value): value is string => typeof value === 'string' && value !== '').join(' ');
}
