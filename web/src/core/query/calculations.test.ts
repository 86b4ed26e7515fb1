import { describe, expect, it } from 'vitest';
import { calculationsFor, computeCalculation } from './calculations';
import { card, field } from './queryFixture';

describe('calculationsFor', () => {
  it.each([
    ['points', ['none', 'count', 'countEmpty', 'countNotEmpty', 'percentNotEmpty', 'sum', 'average', 'min', 'max']],
    ['p:p-ok', ['none', 'count', 'countChecked', 'percentChecked']],
    ['dueDate', ['none', 'count', 'countEmpty', 'countNotEmpty', 'percentNotEmpty', 'earliest', 'latest']],
    ['createdAt', ['none', 'count', 'countEmpty', 'countNotEmpty', 'percentNotEmpty', 'earliest', 'latest']],
    ['owner', ['none', 'count', 'countEmpty', 'countNotEmpty', 'percentNotEmpty', 'countUnique']],
    ['tags', ['none', 'count', 'countEmpty', 'countNotEmpty', 'percentNotEmpty', 'countUnique']],
    ['title', ['none', 'count', 'countEmpty', 'countNotEmpty', 'percentNotEmpty']],
    ['checklist', ['none', 'count', 'countEmpty', 'countNotEmpty', 'percentNotEmpty']],
  ])('%s offers its calculations in order', (key, expected) => {
    expect(calculationsFor(field(key))).toEqual(expected);
  });
});

describe('computeCalculation', () => {
  const cards = [
    card('a', {
      points: 3,
      ownerId: 'u-ada',
      tags: ['o-ux', 'o-api'],
      dueDate: '2025-03-09',
      createdAt: Date.UTC(2025, 0, 31, 23, 30),
      props: { 'p-ok': true, 'p-cost': 'non so' },
    }),
    card('b', { points: 2.5, ownerId: 'u-ada', tags: ['o-ux'], dueDate: '2024-12-30', createdAt: Date.UTC(2025, 1, 2), props: { 'p-ok': false, 'p-cost': '4' } }),
    card('c', { points: null, tags: [], dueDate: 'domani', createdAt: Date.UTC(2025, 1, 1) }),
    card('d', { points: 0, ownerId: 'u-bo', createdAt: Date.UTC(2025, 1, 1, 12), props: { 'p-ok': true, 'p-cost': 1 } }),
  ];
  const compute = (key: string, calculation: string, over = cards) => computeCalculation(over, field(key), calculation);

  it.each([
    ['points', 'count', '4'],
    ['points', 'countEmpty', '1'],
    ['points', 'countNotEmpty', '3'],
    ['points', 'percentNotEmpty', '75%'],
    ['points', 'sum', '5.5'],
    ['points', 'average', '1.83'],
    ['points', 'min', '0'],
    ['points', 'max', '3'],
    // Texts that are no number are left out; numeric texts count.
    ['p:p-cost', 'sum', '5'],
    ['p:p-cost', 'average', '2.5'],
    ['owner', 'countUnique', '2'],
    ['tags', 'countUnique', '2'],
    ['tags', 'countEmpty', '2'],
    ['p:p-ok', 'countChecked', '2'],
    ['p:p-ok', 'percentChecked', '50%'],
    // Texts that are no day are left out; times count by their UTC day.
    ['dueDate', 'earliest', '30 dic 2024'],
    ['dueDate', 'latest', '9 mar 2025'],
    ['createdAt', 'earliest', '31 gen 2025'],
    ['createdAt', 'latest', '2 feb 2025'],
    ['points', 'none', ''],
    ['points', 'median', ''],
  ])('%s %s shows %j', (key, calculation, shown) => {
    expect(compute(key, calculation)).toBe(shown);
  });

  it('shows the empty cases', () => {
    expect(compute('points', 'count', [])).toBe('0');
    expect(compute('points', 'sum', [])).toBe('0');
    expect(compute('points', 'average', [])).toBe('—');
    expect(compute('points', 'min', [])).toBe('—');
    expect(compute('points', 'percentNotEmpty', [])).toBe('—');
    expect(compute('p:p-ok', 'percentChecked', [])).toBe('—');
    expect(compute('dueDate', 'latest', [card('x')])).toBe('—');
    expect(compute('points', 'average', [card('x')])).toBe('—');
  });

  it('rounds to two decimals in the shortest form', () => {
    const thirds = [card('a', { points: 1 }), card('b', { points: 0 }), card('c', { points: 0 })];
    expect(compute('points', 'average', thirds)).toBe('0.33');
    expect(compute('points', 'sum', [card('a', { points: 0.1 }), card('b', { points: 0.2 })])).toBe('0.3');
    expect(compute('points', 'percentNotEmpty', [card('a', { points: 1 }), ...thirds.slice(0, 2).map((c) => ({ ...c, points: null }))])).toBe('33%');
  });
});
