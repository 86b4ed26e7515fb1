import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  addDays,
  daysFromToday,
  dueState,
  formatDate,
  formatDay,
  greeting,
  parseDay,
  relativeDayLabel,
  shortDate,
  timestampLabel,
  todayDay,
} from './dates';

// Wednesday 5 March 2025, 10:30 local time.
const NOW = new Date(2025, 2, 5, 10, 30);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
});
afterEach(() => {
  vi.useRealTimers();
});

describe('day texts', () => {
  it('formats a date and today as local yyyy-MM-dd', () => {
    expect(formatDay(new Date(2025, 0, 9, 23, 59))).toBe('2025-01-09');
    expect(todayDay()).toBe('2025-03-05');
  });

  it.each([
    ['2025-03-05', 1, '2025-03-06'],
    ['2025-03-05', -5, '2025-02-28'],
    ['2024-02-28', 1, '2024-02-29'],
    ['2025-12-31', 1, '2026-01-01'],
    ['2025-01-01', -1, '2024-12-31'],
    ['2025-03-05', 0, '2025-03-05'],
  ])('addDays(%s, %i) → %s', (day, n, expected) => {
    expect(addDays(day, n)).toBe(expected);
  });

  it('parses a valid day to its local midnight', () => {
    expect(parseDay('2024-02-29')).toEqual(new Date(2024, 1, 29));
    expect(parseDay('0099-05-01').getFullYear()).toBe(99);
  });

  it.each(['2025-02-30', '2025-13-01', '2025-00-10', '2025-3-5', '2025-03-05T10:00', 'domani', '', null, undefined])(
    'parseDay(%j) falls back to the start of today',
    (day) => {
      expect(parseDay(day)).toEqual(new Date(2025, 2, 5));
    },
  );

  it.each([
    ['2025-03-05', 0],
    ['2025-03-08', 3],
    ['2025-03-04', -1],
    ['2024-03-05', -365],
    ['2025-02-30', 0],
    [null, 0],
  ])('daysFromToday(%j) → %i', (day, expected) => {
    expect(daysFromToday(day)).toBe(expected);
  });
});

describe('dueState', () => {
  it.each([
    [undefined, false, 'none'],
    ['', false, 'none'],
    ['2025-03-01', true, 'none'],
    ['2025-03-04', false, 'overdue'],
    ['2025-03-05', false, 'today'],
    ['2025-02-30', false, 'today'],
    ['2025-03-06', false, 'soon'],
    ['2025-03-08', false, 'soon'],
    ['2025-03-09', false, 'later'],
    ['2025-03-09', true, 'none'],
  ] as const)('dueState(%j, %s) → %s', (day, done, expected) => {
    expect(dueState(day, done)).toBe(expected);
  });
});

describe('Italian labels', () => {
  it('uses the Italian month abbreviations without a dot', () => {
    const months = Array.from({ length: 12 }, (_, m) => formatDate(new Date(2025, m, 1), 'MMM'));
    expect(months.join(' ')).toBe('gen feb mar apr mag giu lug ago set ott nov dic');
    expect(formatDate(new Date(2025, 11, 1), 'MMMM')).toBe('dicembre');
  });

  it('uses the Italian weekday names and starts weeks on Monday', () => {
    // 2 to 8 March 2025 runs from Sunday to Saturday.
    const days = Array.from({ length: 7 }, (_, i) => new Date(2025, 2, 2 + i));
    expect(days.map((d) => formatDate(d, 'EEEE'))).toEqual([
      'domenica',
      'lunedì',
      'martedì',
      'mercoledì',
      'giovedì',
      'venerdì',
      'sabato',
    ]);
    expect(days.map((d) => formatDate(d, 'e'))).toEqual(['7', '1', '2', '3', '4', '5', '6']);
  });

  it.each([
    ['2025-03-05', false, '5 mar'],
    ['2025-03-05', true, '5 mar 2025'],
    ['2024-12-31', false, '31 dic 2024'],
    ['2026-01-02', false, '2 gen 2026'],
    ['', false, ''],
    [null, true, ''],
  ])('shortDate(%j, %s) → %j', (day, withYear, expected) => {
    expect(shortDate(day, withYear)).toBe(expected);
  });

  it.each([
    ['2025-03-05', 'Oggi'],
    ['2025-03-06', 'Domani'],
    ['2025-03-04', 'Ieri'],
    ['2025-03-07', 'venerdì'],
    ['2025-03-11', 'martedì'],
    ['2025-03-12', '12 mar'],
    ['2025-03-03', '3 mar'],
    ['2026-03-06', '6 mar 2026'],
    [undefined, ''],
  ])('relativeDayLabel(%j) → %j', (day, expected) => {
    expect(relativeDayLabel(day)).toBe(expected);
  });

  it.each([
    [new Date(2025, 2, 5, 0, 0), 'oggi alle 00:00'],
    [new Date(2025, 2, 5, 8, 5), 'oggi alle 08:05'],
    [new Date(2025, 2, 4, 23, 59), 'ieri alle 23:59'],
    [new Date(2025, 2, 3, 9, 0), '3 mar 2025 alle 09:00'],
    [new Date(2025, 2, 6, 9, 0), '6 mar 2025 alle 09:00'],
    [new Date(2024, 11, 31, 17, 45), '31 dic 2024 alle 17:45'],
  ])('timestampLabel(%s) → %j', (date, expected) => {
    expect(timestampLabel(date.getTime())).toBe(expected);
  });

  it.each([
    [0, 0, 'Buonanotte'],
    [4, 59, 'Buonanotte'],
    [5, 0, 'Buongiorno'],
    [12, 59, 'Buongiorno'],
    [13, 0, 'Buon pomeriggio'],
    [17, 59, 'Buon pomeriggio'],
    [18, 0, 'Buonasera'],
    [23, 59, 'Buonasera'],
  ])('greeting at %i:%i → %s', (hour, minute, expected) => {
    vi.setSystemTime(new Date(2025, 2, 5, hour, minute));
    expect(greeting()).toBe(expected);
  });
});

describe('across daylight-saving changes', () => {
  const originalZone = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = 'Europe/Rome';
  });
  afterAll(() => {
    if (originalZone === undefined) delete process.env.TZ;
    else process.env.TZ = originalZone;
  });

  it('counts calendar days, not 24-hour spans', () => {
    // Guards against a silent pass where the zone change has no effect.
    expect(new Date(2025, 9, 26).getTimezoneOffset()).not.toBe(new Date(2025, 9, 27).getTimezoneOffset());

    expect(addDays('2025-10-26', 1)).toBe('2025-10-27');
    expect(addDays('2025-03-31', -1)).toBe('2025-03-30');
    expect(addDays('2025-03-29', 2)).toBe('2025-03-31');

    vi.setSystemTime(new Date(2025, 2, 29, 23, 30));
    expect(daysFromToday('2025-04-01')).toBe(3);
    expect(timestampLabel(new Date(2025, 2, 28, 23, 30).getTime())).toBe('ieri alle 23:30');

    vi.setSystemTime(new Date(2025, 9, 27, 0, 30));
    expect(daysFromToday('2025-10-25')).toBe(-2);
    expect(relativeDayLabel('2025-10-26')).toBe('Ieri');
  });
});
