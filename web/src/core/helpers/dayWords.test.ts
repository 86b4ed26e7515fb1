import { afterEach, describe, expect, it, vi } from 'vitest';
import { parseDayWord } from './dayWords';

afterEach(() => {
  vi.useRealTimers();
});

function today(date: Date): void {
  vi.useFakeTimers();
  vi.setSystemTime(date);
}

describe('parseDayWord on Friday 14 November 2025', () => {
  it.each([
    ['oggi', '2025-11-14'],
    ['Oggi.', '2025-11-14'],
    ['domani', '2025-11-15'],
    ['domani,', '2025-11-15'],
    ['dopodomani', '2025-11-16'],
    ['settimana', '2025-11-21'],
    ['prossimasettimana', '2025-11-21'],
    // Today's weekday means next week.
    ['Ven.', '2025-11-21'],
    ['venerdì', '2025-11-21'],
    ['venerdi', '2025-11-21'],
    ['sab', '2025-11-15'],
    ['sabato', '2025-11-15'],
    ['dom', '2025-11-16'],
    ['domenica', '2025-11-16'],
    ['lun', '2025-11-17'],
    ['lunedi', '2025-11-17'],
    ['LUNEDÌ', '2025-11-17'],
    ['mar', '2025-11-18'],
    ['martedì', '2025-11-18'],
    ['mer', '2025-11-19'],
    ['mercoledi', '2025-11-19'],
    ['gio', '2025-11-20'],
    ['giovedì', '2025-11-20'],
    // Without a year a past date moves to next year; today stays.
    ['12/11', '2026-11-12'],
    ['14/11', '2025-11-14'],
    ['1/12', '2025-12-01'],
    ['05/01', '2026-01-05'],
    // A written year is kept even when past.
    ['12/11/25', '2025-11-12'],
    ['3/4/2031', '2031-04-03'],
    ['5/6/999', '0999-06-05'],
    ['29/2/2028', '2028-02-29'],
    ['2026-01-15', '2026-01-15'],
    ['2024-02-29', '2024-02-29'],
    ['2026-01-15.', '2026-01-15'],
  ])('%j → %s', (word, expected) => {
    today(new Date(2025, 10, 14, 10, 0));
    expect(parseDayWord(word)).toBe(expected);
  });

  it.each([
    '29/2/2027',
    '31/4',
    '0/5',
    '5/0',
    '1/13',
    '12/11/5',
    '12/11/20255',
    '123/1',
    '12-11',
    '2025-13-01',
    '2025-02-29',
    '2025-1-01',
    'domani..',
    '.domani',
    'ven!',
    'lunedìx',
    'ieri',
    '',
  ])('%j → null', (word) => {
    today(new Date(2025, 10, 14, 10, 0));
    expect(parseDayWord(word)).toBeNull();
  });
});

describe('parseDayWord around year ends and leap days', () => {
  it.each([
    [new Date(2025, 11, 31, 23, 0), 'domani', '2026-01-01'],
    [new Date(2025, 11, 31, 23, 0), 'gio', '2026-01-01'],
    [new Date(2025, 11, 31, 23, 0), '31/12', '2025-12-31'],
    [new Date(2025, 11, 31, 23, 0), '30/12', '2026-12-30'],
    [new Date(2025, 10, 16, 9, 0), 'lun', '2025-11-17'],
    [new Date(2028, 0, 10, 9, 0), '29/2', '2028-02-29'],
    // Past in a leap year, and 2029 has no 29 February.
    [new Date(2028, 2, 10, 9, 0), '29/2', null],
    // Checked against the current year, which has no 29 February.
    [new Date(2027, 0, 10, 9, 0), '29/2', null],
  ])('on %s, %j → %j', (now, word, expected) => {
    today(now);
    expect(parseDayWord(word)).toBe(expected);
  });
});
