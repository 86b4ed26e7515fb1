import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { joinClasses, newId } from './ids';

const NOW = new Date(2025, 2, 5, 10, 30, 15, 123);
const TIME_PART = NOW.getTime().toString(36);

/** Splits an id made at NOW into its counter and random digits. */
function parts(id: string, prefix = ''): { counter: number; random: string } {
  expect(id.startsWith(prefix + TIME_PART)).toBe(true);
  const rest = id.slice(prefix.length + TIME_PART.length);
  expect(rest).toMatch(/^[0-9a-z]{9}$/);
  return { counter: parseInt(rest.slice(0, 4), 36), random: rest.slice(4) };
}

describe('newId', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(NOW);
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('gives different ids with consecutive counters within one millisecond', () => {
    const first = newId('c_');
    const second = newId('c_');
    expect(second).not.toBe(first);
    expect(parts(second, 'c_').counter).toBe((parts(first, 'c_').counter + 1) % 36 ** 4);
  });

  it('writes the time in lower-case base 36 and works without a prefix', () => {
    expect(parts(newId()).random).toMatch(/^[0-9a-z]{5}$/);
  });

  it('draws the random digits from the whole base-36 range', () => {
    vi.spyOn(Math, 'random').mockReturnValue(0.99999);
    expect(parts(newId()).random).toBe('zzzzz');
  });

  it('wraps the counter after 36^4 ids and keeps it at four digits', async () => {
    // Real clock and random source: the fakes make a million calls too slow.
    vi.useRealTimers();
    vi.resetModules();
    const fresh = await import('./ids');
    const counterOf = (id: string) => id.slice(-9, -5);
    expect(counterOf(fresh.newId())).toBe('0001');
    for (let i = 2; i < 36 ** 4; i++) fresh.newId();
    expect(counterOf(fresh.newId())).toBe('0000');
    expect(counterOf(fresh.newId())).toBe('0001');
  });
});

describe('joinClasses', () => {
  it.each([
    [['a', 'b'], 'a b'],
    [['a', false, null, undefined, 0, '', 'b'], 'a b'],
    [[false, null], ''],
    [[], ''],
  ] as const)('%j → %j', (values, expected) => {
    expect(joinClasses(...values)).toBe(expected);
  });
});
