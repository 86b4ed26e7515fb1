import { describe, expect, it } from 'vitest';
import type { Card, FilterCondition } from '../model/types';
import { cardFieldValue } from './fields';
import { conditionHolds, filterCards } from './filter';
import { board, card, field, fields, ids, view } from './queryFixture';

function holds(key: string, op: string, values: unknown[], cardFields: Partial<Card>): boolean {
  const condition: FilterCondition = { id: 'f1', field: key, op, values };
  return conditionHolds(condition, field(key), cardFieldValue(card('c', cardFields), key));
}

const lateEvening = Date.UTC(2025, 2, 10, 23, 30);

describe('conditionHolds by kind', () => {
  it.each<[string, string, string, unknown[], Partial<Card>, boolean]>([
    // text kinds: folded substring
    ['title contains, ignoring case and accents', 'title', 'contains', ['caffe'], { title: 'Il CAFFÈ' }, true],
    ['title notContains', 'title', 'notContains', ['caffe'], { title: 'Il caffè' }, false],
    ['title isEmpty', 'title', 'isEmpty', [], { title: '' }, true],
    ['url contains on no value', 'p:p-link', 'contains', ['x'], {}, false],
    ['url notContains on no value', 'p:p-link', 'notContains', ['x'], {}, true],
    // numbers: empty counts as 0, text that is not a number never equals
    ['points is 0 without points', 'points', 'is', ['0'], { points: null }, true],
    ['points is 0 with 0', 'points', 'is', ['0'], { points: 0 }, true],
    ['points is 3', 'points', 'is', ['3'], { points: 3 }, true],
    ['points isNot 3 without points', 'points', 'isNot', ['3'], { points: null }, true],
    ['points is text', 'points', 'is', ['tre'], { points: 3 }, false],
    ['number property holding text', 'p:p-cost', 'is', ['3'], { props: { 'p-cost': 'tre' } }, false],
    ['number property holding a numeric text', 'p:p-cost', 'is', ['3'], { props: { 'p-cost': '3' } }, true],
    ['points isEmpty with 0', 'points', 'isEmpty', [], { points: 0 }, false],
    // choices: "(vuoto)" is __none
    ['owner is (vuoto) without owner', 'owner', 'is', ['__none'], { ownerId: null }, true],
    ['owner is (vuoto) with owner', 'owner', 'is', ['__none'], { ownerId: 'u-ada' }, false],
    ['owner isNot (vuoto) with owner', 'owner', 'isNot', ['__none'], { ownerId: 'u-ada' }, true],
    ['owner is Ada', 'owner', 'is', ['u-ada'], { ownerId: 'u-ada' }, true],
    ['owner isNot Ada without owner', 'owner', 'isNot', ['u-ada'], { ownerId: null }, true],
    ['owner is with no value chosen', 'owner', 'is', [], { ownerId: 'u-bo' }, true],
    // lists
    ['tags includes', 'tags', 'includes', ['o-ux'], { tags: ['o-api', 'o-ux'] }, true],
    ['tags includes on no tags', 'tags', 'includes', ['o-ux'], { tags: [] }, false],
    ['tags notIncludes on no tags', 'tags', 'notIncludes', ['o-ux'], { tags: [] }, true],
    ['tags notIncludes', 'tags', 'notIncludes', ['o-ux'], { tags: ['o-ux'] }, false],
    ['multi property notIncludes on a text', 'p:p-area', 'notIncludes', ['o-fe'], { props: { 'p-area': 'o-fe' } }, true],
    ['tags isEmpty', 'tags', 'isEmpty', [], { tags: [] }, true],
    // dates: plain comparison of days
    ['due before, strictly', 'dueDate', 'before', ['2025-03-10'], { dueDate: '2025-03-09' }, true],
    ['due before the same day', 'dueDate', 'before', ['2025-03-10'], { dueDate: '2025-03-10' }, false],
    ['due after', 'dueDate', 'after', ['2025-03-10'], { dueDate: '2025-03-11' }, true],
    ['due before without due date', 'dueDate', 'before', ['2025-03-10'], { dueDate: null }, false],
    ['due after without due date', 'dueDate', 'after', ['2025-03-10'], { dueDate: null }, false],
    ['due is', 'dueDate', 'is', ['2025-03-10'], { dueDate: '2025-03-10' }, true],
    ['due isNotEmpty', 'dueDate', 'isNotEmpty', [], { dueDate: '2025-03-10' }, true],
    // timestamps: the UTC day, whatever the local zone
    ['created before the next UTC day', 'createdAt', 'before', ['2025-03-11'], { createdAt: lateEvening }, true],
    ['created after its own UTC day', 'createdAt', 'after', ['2025-03-10'], { createdAt: lateEvening }, false],
    ['created after the previous UTC day', 'createdAt', 'after', ['2025-03-09'], { createdAt: lateEvening }, true],
    // check boxes: no value means checked
    ['box without value, ticked', 'p:p-ok', 'is', [], { props: { 'p-ok': true } }, true],
    ['box without value, unset', 'p:p-ok', 'is', [], { props: {} }, false],
    ['box "false", unset', 'p:p-ok', 'is', ['false'], { props: {} }, true],
    ['box "false", false', 'p:p-ok', 'is', ['false'], { props: { 'p-ok': false } }, true],
    ['box "true", false', 'p:p-ok', 'is', ['true'], { props: { 'p-ok': false } }, false],
    // anything else holds
    ['an unknown operator', 'owner', 'resembles', ['x'], { ownerId: 'u-bo' }, true],
  ])('%s', (_name, key, op, values, cardFields, expected) => {
    expect(holds(key, op, values, cardFields)).toBe(expected);
  });
});

describe('filterCards', () => {
  const cards = [
    card('a', { title: 'Login', status: 's-todo', ownerId: 'u-ada', points: 3 }),
    card('b', { title: 'Pagamenti', status: 's-done', ownerId: 'u-bo', points: 5 }),
    card('c', {
      title: 'Ricerca',
      status: 's-doing',
      description: '<p>Verificare l&#39;<strong>accessibilità</strong></p><p>del modulo</p>',
      props: { 'p-risk': 'o-hi' },
    }),
  ];
  const filter = (field: string, op: string, values: unknown[]): FilterCondition => ({ id: `f-${field}`, field, op, values });

  it('hides done columns only when asked', () => {
    expect(ids(filterCards(cards, view(), fields, board, ''))).toEqual(['a', 'b', 'c']);
    expect(ids(filterCards(cards, view({ hideDone: true }), fields, board, ''))).toEqual(['a', 'c']);
  });

  it('searches title and description text, folded and trimmed', () => {
    expect(ids(filterCards(cards, view(), fields, board, '  ACCESSIBILITA '))).toEqual(['c']);
    expect(ids(filterCards(cards, view(), fields, board, 'l’accessibilità'))).toEqual([]);
    expect(ids(filterCards(cards, view(), fields, board, "l'accessibilità del"))).toEqual([]);
    expect(ids(filterCards(cards, view(), fields, board, 'del modulo'))).toEqual(['c']);
    // Tags are markup, not text.
    expect(ids(filterCards(cards, view(), fields, board, 'strong'))).toEqual([]);
    expect(ids(filterCards(cards, view(), fields, board, 'ricerca verificare'))).toEqual(['c']);
  });

  it('needs every condition with "and", one with "or"', () => {
    const filters = [filter('owner', 'is', ['u-ada']), filter('points', 'is', ['5'])];
    expect(ids(filterCards(cards, view({ filters }), fields, board, ''))).toEqual([]);
    expect(ids(filterCards(cards, view({ filters, filterMode: 'or' }), fields, board, ''))).toEqual(['a', 'b']);
  });

  it('ignores conditions on fields the board no longer has', () => {
    const filters = [filter('p:p-deleted', 'is', ['x']), filter('owner', 'is', ['u-bo'])];
    expect(ids(filterCards(cards, view({ filters }), fields, board, ''))).toEqual(['b']);
    expect(ids(filterCards(cards, view({ filters, filterMode: 'or' }), fields, board, ''))).toEqual(['b']);
    expect(ids(filterCards(cards, view({ filters: [filters[0]] }), fields, board, ''))).toEqual(['a', 'b', 'c']);
  });

  it('lets a condition without value through without voiding the others', () => {
    const pending = filter('owner', 'is', []);
    expect(ids(filterCards(cards, view({ filters: [pending] }), fields, board, ''))).toEqual(['a', 'b', 'c']);
    const filters = [pending, filter('p:p-risk', 'is', ['o-hi'])];
    expect(ids(filterCards(cards, view({ filters, filterMode: 'or' }), fields, board, ''))).toEqual(['c']);
  });

  it('applies hidden done, search and filters together, keeping the order given', () => {
    const more = [...cards, card('d', { title: 'Onboarding', ownerId: 'u-bo' }), card('e', { title: 'Inbox' })];
    const filters = [filter('owner', 'isNot', ['__none'])];
    const shown = filterCards([...more].reverse(), view({ filters, hideDone: true }), fields, board, 'in');
    expect(ids(shown)).toEqual(['d', 'a']);
  });
});
