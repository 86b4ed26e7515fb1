import { describe, expect, it } from 'vitest';
import { rankBetween } from './rank';

describe('rankBetween', () => {
  it.each([
    [undefined, undefined, 1000],
    [null, null, 1000],
    [undefined, 500, -500],
    [null, 0, -1000],
    [0, undefined, 1000],
    [2000, null, 3000],
    [1000, 2000, 1500],
    [-10, 0, -5],
    [2000, 2000.0005, 2000.00025],
  ])('(%j, %j) → %d', (before, after, expected) => {
    expect(rankBetween(before, after)).toBe(expected);
  });

  it('can be called without arguments', () => {
    expect(rankBetween()).toBe(1000);
  });
});
