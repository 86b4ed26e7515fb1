import { describe, expect, it } from 'vitest';
import type { Card } from '../../../core/model/types';
import type { CardGroup } from '../../../core/query';
import {
  columnCardFields,
  columnCount,
  droppedOrder,
  dropRank,
  listsFromGroups,
  moveAcross,
  needsRenumber,
  planDrop,
  type ColumnLists,
} from './kanbanLogic';

const ranksOf = (ranks: Record<string, number>) => (id: string) => ranks[id];

describe('drop rank', () => {
  it.each([
    ['between 1000 and 2000', 1000, 2000, 1500],
    ['first place above 1000', undefined, 1000, 0],
    ['last place below 3000', 3000, undefined, 4000],
    ['an empty column', undefined, undefined, 1000],
  ])('%s', (_, above, below, rank) => {
    expect(dropRank(above, below)).toBe(rank);
  });

  it.each([
    [1000, 1000.0009, true],
    [1000.0009, 1000, true],
    [5, 5, true],
    [1000, 1000.002, false],
    [undefined, 1000, false],
    [1000, null, false],
  ])('renumbers between %s and %s: %s', (above, below, expected) => {
    expect(needsRenumber(above, below)).toBe(expected);
  });
});

describe('planDrop', () => {
  const ranks = ranksOf({ a: 1000, b: 2000, c: 3000, x: 7000 });

  it('writes nothing when the order is the one before the drag', () => {
    expect(planDrop(['a', 'x', 'b'], ['a', 'x', 'b'], 'x', ranks)).toBeNull();
  });

  it.each([
    ['between two cards', ['a', 'x', 'b'], 1500],
    ['first in the column', ['x', 'a', 'b'], 0],
    ['last in the column', ['a', 'b', 'x'], 3000],
    ['alone in an empty column', ['x'], 1000],
  ])('places a card coming from another column %s', (_, order, rank) => {
    const before = order.filter((id) => id !== 'x');
    expect(planDrop(order, before, 'x', ranks)).toEqual({ renumber: null, rank });
  });

  it('halves the gap drop after drop, then renumbers the column as it was before the drag', () => {
    const rank: Record<string, number> = { a: 1000, b: 2000 };
    let column = ['a', 'b'];
    let plan = null;
    // Each new card lands directly below "a", above the one dropped before it.
    for (let n = 0; n < 40; n += 1) {
      const id = `n${n}`;
      const order = ['a', id, ...column.slice(1)];
      plan = planDrop(order, column, id, ranksOf(rank));
      if (!plan || plan.renumber) break;
      expect(plan.rank).toBeCloseTo((rank.a + rank[column[1]]) / 2, 9);
      rank[id] = plan.rank;
      column = order;
    }
    expect(plan?.renumber).toEqual(column);
    // The renumbered neighbours are 1000 and 2000 apart from the new card's point of view.
    expect(plan?.rank).toBe(1500);
    expect(Object.keys(rank).length).toBeGreaterThan(5);
  });

  it('renumbers a column reordered in place with the card in its old place, so one undo restores the old order', () => {
    const close = ranksOf({ a: 1, x: 1.0001, b: 1.0002, c: 1.0003 });
    const before = ['a', 'x', 'b', 'c'];
    const plan = planDrop(['a', 'b', 'x', 'c'], before, 'x', close);
    expect(plan).toEqual({ renumber: before, rank: 3500 });
    // After the renumbering alone the old order still holds: a 1000, x 2000, b 3000, c 4000.
  });
});

describe('column lists while dragging', () => {
  const lists: ColumnLists = new Map([
    ['todo', ['a', 'b']],
    ['doing', ['c', 'd']],
    ['done', []],
  ]);

  it.each([
    ['over a column: at its end', 'col:doing', false, ['c', 'd', 'a']],
    ['over a card, above its middle: at its place', 'd', false, ['c', 'a', 'd']],
    ['over a card, below its middle: one further down', 'd', true, ['c', 'd', 'a']],
  ])('moves the card %s', (_, over, below, doing) => {
    const next = moveAcross(lists, 'a', over, below);
    expect(next.get('todo')).toEqual(['b']);
    expect(next.get('doing')).toEqual(doing);
    // The column the move did not touch keeps its list, so it is not drawn again.
    expect(next.get('done')).toBe(lists.get('done'));
  });

  it('leaves the lists alone within one column, over nothing known, and for a column that does not exist', () => {
    expect(moveAcross(lists, 'a', 'b', true)).toBe(lists);
    expect(moveAcross(lists, 'a', 'zz', false)).toBe(lists);
    expect(moveAcross(lists, 'a', 'col:gone', false)).toBe(lists);
  });

  it('gives the dropped order: a drop on a card of the same column takes its place', () => {
    expect(droppedOrder(lists, 'a', 'b')).toEqual({ key: 'todo', order: ['b', 'a'] });
    expect(droppedOrder(lists, 'd', 'c')).toEqual({ key: 'doing', order: ['d', 'c'] });
    expect(droppedOrder(lists, 'a', 'col:todo')).toEqual({ key: 'todo', order: ['a', 'b'] });
    expect(droppedOrder(lists, 'zz', 'a')).toBeNull();
  });

  it('rebuilds the lists from the groups, keeping the list of every column whose cards did not change', () => {
    const card = (id: string) => ({ id }) as Card;
    const group = (key: string, ids: string[]) => ({ key, label: key, color: 'stone', cards: ids.map(card) }) as CardGroup;
    const first = listsFromGroups([group('todo', ['a', 'b']), group('doing', ['c'])]);
    const second = listsFromGroups([group('todo', ['a', 'b']), group('doing', ['c', 'd'])], first);
    expect(second.get('todo')).toBe(first.get('todo'));
    expect(second.get('doing')).toEqual(['c', 'd']);
  });
});

describe('columnCardFields', () => {
  it.each([
    ['status', 's1', {}, { status: 's1' }],
    ['owner', 'u1', {}, { ownerId: 'u1' }],
    ['priority', 'high', {}, { priority: 'high' }],
    ['type', 'bug', {}, { type: 'bug' }],
    ['sprint', 'sp1', {}, { sprintId: 'sp1' }],
    ['epic', 'i1', {}, { epicId: 'i1' }],
    ['owner', '__none', {}, {}],
    ['p:p1', 'o1', { props: { p2: 'x' } }, { props: { p2: 'x', p1: 'o1' } }],
    ['p:p1', '__none', {}, {}],
  ])('grouped by %s, column %s', (field, key, defaults, expected) => {
    expect(columnCardFields(field, key, defaults as Partial<Card>)).toEqual(expected);
  });
});

describe('columnCount', () => {
  const cards = (...points: (number | null)[]) => points.map((value) => ({ points: value }));

  it.each([
    ['a plain count', cards(1, 2), 'count', null, { text: '2', over: false }],
    ['a WIP limit exceeded', cards(1, 2, 3, 4), 'count', 3, { text: '4/3', over: true, title: 'Limite WIP: 3' }],
    ['a WIP limit met', cards(1, 2, 3), 'count', 3, { text: '3/3', over: false, title: 'Limite WIP: 3' }],
    ['a limit of 0, which is none', cards(1), 'count', 0, { text: '1', over: false }],
    ['points, missing ones as 0', cards(0.5, null, 8), 'points', null, { text: '8.5 pt', over: false }],
    ['points over a WIP limit', cards(1, 2, 3, 4), 'points', 3, { text: '10 pt', over: true, title: 'Limite WIP: 3' }],
  ] as const)('%s', (_, list, metric, limit, expected) => {
    expect(columnCount(list, metric, limit)).toEqual(expected);
  });
});
