import { addDays as addCalendarDays } from 'date-fns';
import { calendarDate, dayToDate, formatDay } from './dates';

const RELATIVE_WORDS: Readonly<Record<string, number>> = {
  oggi: 0,
  domani: 1,
  dopodomani: 2,
  settimana: 7,
  prossimasettimana: 7,
};

/** Weekday words, numbered from Sunday = 0 like Date.getDay. */
const WEEKDAY_WORDS: Readonly<Record<string, number>> = {
  dom: 0,
  domenica: 0,
  lun: 1,
  'lunedì': 1,
  lunedi: 1,
  mar: 2,
  'martedì': 2,
  martedi: 2,
  mer: 3,
  'mercoledì': 3,
  mercoledi: 3,
  gio: 4,
  'giovedì': 4,
  giovedi: 4,
  ven: 5,
  'venerdì': 5,
  venerdi: 5,
  sab: 6,
  sabato: 6,
};

const NUMERIC_DATE = /^(\d{1,2})\/(\d{1,2})(?:\/(\d{2,4}))?$/;

function hasOwn(table: Readonly<Record<string, number>>, key: string): boolean {
  return Object.prototype.hasOwnProperty.call(table, key);
}

/**
 * Reads one word of quick capture as a due day ("domani", "ven", "12/11", "2025-03-05").
 * Returns the day text, or null when the word is not a day.
 */
export function parseDayWord(word: string): string | null {
  const text = word.toLowerCase().replace(/[.,]$/, '');
  const now = new Date();
  const today = new Date(now.getFullYear(), now.getMonth(), now.getDate());

  if (hasOwn(RELATIVE_WORDS, text)) return formatDay(addCalendarDays(today, RELATIVE_WORDS[text]));

  if (hasOwn(WEEKDAY_WORDS, text)) {
    // Naming today's weekday means the same day next week, never today.
    const offset = (WEEKDAY_WORDS[text] - today.getDay() + 7) % 7 || 7;
    return formatDay(addCalendarDays(today, offset));
  }

  const numeric = NUMERIC_DATE.exec(text);
  if (numeric) {
    const day = Number(numeric[1]);
    const month = Number(numeric[2]);
    const yearText = numeric[3];
    if (yearText !== undefined) {
      const year = yearText.length === 2 ? 2000 + Number(yearText) : Number(yearText);
      const date = calendarDate(year, month, day);
      return date ? formatDay(date) : null;
    }
    const date = calendarDate(today.getFullYear(), month, day);
    if (!date) return null;
    if (date >= today) return formatDay(date);
    // A past date without a year means its next occurrence; 29/2 may not exist then.
    const nextYear = calendarDate(today.getFullYear() + 1, month, day);
    return nextYear ? formatDay(nextYear) : null;
  }

  return dayToDate(text) ? text : null;
}
