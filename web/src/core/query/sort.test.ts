import { describe, expect, it } from 'vitest';
import type { Card } from '../model/types';
import { sortCards } from './sort';
import { card, fields, ids, view } from './queryFixture';

const sorted = (cards: Card[], key: string, desc = false) => ids(sortCards(cards, view({ sort: { key, desc } }), fields));

describe('sortCards', () => {
  it('orders by rank in manual mode, equal ranks keeping their order, on a copy', () => {
    const cards = [card('a', { rank: 2000 }), card('b', { rank: 1000 }), card('c', { rank: 2000 }), card('d', { rank: 500 })];
    expect(sorted(cards, 'manual')).toEqual(['d', 'b', 'a', 'c']);
    // Descending never applies to the manual order.
    expect(sorted(cards, 'manual', true)).toEqual(['d', 'b', 'a', 'c']);
    expect(ids(cards)).toEqual(['a', 'b', 'c', 'd']);
  });

  it('puts urgent first by priority, then no priority; an unknown one after low', () => {
    const cards = [
      card('none', { priority: null, rank: 1 }),
      card('low', { priority: 'low' }),
      // @ts-expect-error: a priority from an imported document
      card('odd', { priority: 'someday' }),
      card('urgent', { priority: 'urgent' }),
      card('medium', { priority: 'medium' }),
      card('high', { priority: 'high' }),
    ];
    expect(sorted(cards, 'priority')).toEqual(['urgent', 'high', 'medium', 'low', 'odd', 'none']);
    expect(sorted(cards, 'priority', true)).toEqual(['odd', 'low', 'medium', 'high', 'urgent', 'none']);
  });

  it('sorts by due date descending with cards without date last, in rank order', () => {
    const cards = [
      card('x1', { dueDate: null, rank: 3000 }),
      card('d1', { dueDate: '2025-03-01', rank: 1000 }),
      card('x2', { dueDate: null, rank: 1000 }),
      card('d2', { dueDate: '2025-03-09', rank: 1000 }),
      card('d3', { dueDate: '2025-03-09', rank: 2000 }),
    ];
    expect(sorted(cards, 'dueDate')).toEqual(['d1', 'd2', 'd3', 'x2', 'x1']);
    // Equal dates fall back to rank, and that too is reversed; the dateless stay last, ascending.
    expect(sorted(cards, 'dueDate', true)).toEqual(['d3', 'd2', 'd1', 'x2', 'x1']);
  });

  it('follows the option order of choice fields, unknown options after the known ones', () => {
    const cards = [
      card('none', { sprintId: null }),
      card('gone', { sprintId: 'sp-deleted' }),
      card('second', { sprintId: 'sp-2' }),
      card('first', { sprintId: 'sp-1' }),
    ];
    expect(sorted(cards, 'sprint')).toEqual(['first', 'second', 'gone', 'none']);
    const byStatus = [card('done', { status: 's-done' }), card('todo', { status: 's-todo' }), card('doing', { status: 's-doing' })];
    expect(sorted(byStatus, 'status')).toEqual(['todo', 'doing', 'done']);
  });

  it('compares texts folded and by character codes', () => {
    const cards = [card('b', { title: 'banana' }), card('z', { title: 'Zucca' }), card('a', { title: 'Ánfora' }), card('n', { title: '10 idee' })];
    expect(sorted(cards, 'title')).toEqual(['n', 'a', 'b', 'z']);
  });

  it('sorts numbers as numbers and check boxes with ticked last', () => {
    const cards = [
      card('ten', { points: 10, props: { 'p-ok': true } }),
      card('two', { points: 2, props: { 'p-ok': false } }),
      card('zero', { points: 0 }),
    ];
    expect(sorted(cards, 'points')).toEqual(['zero', 'two', 'ten']);
    expect(sorted(cards, 'p:p-ok')).toEqual(['two', 'ten', 'zero']);
  });

  it('falls back to rank order for a field that no longer exists', () => {
    const cards = [card('a', { rank: 2 }), card('b', { rank: 1 })];
    expect(sorted(cards, 'p:p-deleted', true)).toEqual(['b', 'a']);
  });
});
