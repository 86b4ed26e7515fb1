import { addDays as addCalendarDays, differenceInCalendarDays, format } from 'date-fns';
import { it } from 'date-fns/locale';

/** A calendar day as local `yyyy-MM-dd` text; may be missing on optional fields. */
export type DayText = string | null | undefined;

export type DueState = 'none' | 'overdue' | 'today' | 'soon' | 'later';

const DAY_PATTERN = /^(\d{4})-(\d{2})-(\d{2})$/;

/**
 * The local start of the given calendar day, or null when that day does not exist
 * (31/2, month 13, day 0). `month` counts from 1.
 */
export function calendarDate(year: number, month: number, day: number): Date | null {
  const date = new Date(2000, 0, 1);
  // setFullYear keeps years below 100 as written, which the Date constructor would not.
  date.setFullYear(year, month - 1, day);
  if (date.getFullYear() !== year || date.getMonth() !== month - 1 || date.getDate() !== day) return null;
  return date;
}

/** The start of a valid day text, or null. */
export function dayToDate(day: DayText): Date | null {
  const match = day ? DAY_PATTERN.exec(day) : null;
  if (!match) return null;
  return calendarDate(Number(match[1]), Number(match[2]), Number(match[3]));
}

function startOfToday(): Date {
  const now = new Date();
  return new Date(now.getFullYear(), now.getMonth(), now.getDate());
}

export function formatDate(date: Date | number, pattern: string): string {
  return format(date, pattern, { locale: it, weekStartsOn: 1 });
}

export function formatDay(date: Date | number): string {
  return format(date, 'yyyy-MM-dd');
}

export function todayDay(): string {
  return formatDay(new Date());
}

/** Start of the day; a missing or invalid day counts as today. */
export function parseDay(day: DayText): Date {
  return dayToDate(day) ?? startOfToday();
}

/** Calendar arithmetic, so a DST change never shifts the result by a day. */
export function addDays(day: DayText, n: number): string {
  return formatDay(addCalendarDays(parseDay(day), n));
}

export function daysFromToday(day: DayText): number {
  return differenceInCalendarDays(parseDay(day), new Date());
}

export function shortDate(day: DayText, withYear = false): string {
  if (!day) return '';
  const date = parseDay(day);
  const showYear = withYear || date.getFullYear() !== new Date().getFullYear();
  return formatDate(date, showYear ? 'd MMM yyyy' : 'd MMM');
}

export function relativeDayLabel(day: DayText): string {
  if (!day) return '';
  const days = daysFromToday(day);
  if (days === 0) return 'Oggi';
  if (days === 1) return 'Domani';
  if (days === -1) return 'Ieri';
  if (days >= 2 && days <= 6) return formatDate(parseDay(day), 'EEEE');
  return shortDate(day);
}

export function dueState(day: DayText, done = false): DueState {
  if (!day || done) return 'none';
  const days = daysFromToday(day);
  if (days < 0) return 'overdue';
  if (days === 0) return 'today';
  if (days <= 3) return 'soon';
  return 'later';
}

/** A moment in Italian, relative to today when it falls today or yesterday. */
export function timestampLabel(timestamp: number): string {
  const days = differenceInCalendarDays(new Date(), timestamp);
  if (days === 0) return `oggi alle ${formatDate(timestamp, 'HH:mm')}`;
  if (days === 1) return `ieri alle ${formatDate(timestamp, 'HH:mm')}`;
  return formatDate(timestamp, "d MMM yyyy 'alle' HH:mm");
}

export function greeting(): string {
  const hour = new Date().getHours();
  if (hour < 5) return 'Buonanotte';
  if (hour < 13) return 'Buongiorno';
  if (hour < 18) return 'Buon pomeriggio';
  return 'Buonasera';
}
