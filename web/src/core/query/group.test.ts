import { describe, expect, it } from 'vitest';
import type { Card } from '../model/types';
import { groupCards, NO_GROUP } from './group';
import { card, fields, ids, view } from './queryFixture';

function grouped(cards: Card[], groupBy: string) {
  return groupCards(cards, view({ groupBy }), fields).map((group) => ({ key: group.key, label: group.label, cards: ids(group.cards) }));
}

describe('groupCards', () => {
  it('makes one column per status with its limit, unknown statuses in the first, no "no value" column', () => {
    const cards = [card('a', { status: 's-doing' }), card('lost', { status: 's-deleted' }), card('b', { status: 's-todo' })];
    const groups = groupCards(cards, view({ groupBy: 'status' }), fields);
    expect(groups.map((g) => [g.key, g.label, g.color, g.wipLimit, ids(g.cards)])).toEqual([
      ['s-todo', 'Da fare', 'sky', null, ['lost', 'b']],
      ['s-doing', 'In corso', 'stone', 3, ['a']],
      ['s-done', 'Fatto', 'stone', null, []],
    ]);
  });

  it('puts "Senza owner" first, then every person, even without cards', () => {
    const cards = [card('a', { ownerId: 'u-bo' }), card('b'), card('c', { ownerId: 'u-gone' })];
    const groups = groupCards(cards, view({ groupBy: 'owner' }), fields);
    expect(groups[0]).toEqual({ key: NO_GROUP, label: 'Senza owner', color: 'stone', cards: [cards[1], cards[2]] });
    expect(groups.map((g) => [g.key, g.color, ids(g.cards)])).toEqual([
      [NO_GROUP, 'stone', ['b', 'c']],
      ['u-ada', 'lilac', []],
      ['u-bo', 'mint', ['a']],
    ]);
    expect(groups[1].wipLimit).toBeUndefined();
  });

  it.each<[string, Partial<Card>, string, string[]]>([
    ['priority', { priority: 'low' }, 'Senza priorità', ['urgent', 'high', 'medium', 'low']],
    ['type', { type: 'bug' }, 'Senza tipo', ['epic', 'feature', 'story', 'task', 'bug', 'spike']],
    ['sprint', { sprintId: 'sp-2' }, 'Senza sprint', ['sp-1', 'sp-2']],
    ['epic', { epicId: 'i-lane' }, 'Senza iniziativa', ['i-own', 'i-lane', 'i-none']],
    ['p:p-risk', { props: { 'p-risk': 'o-lo' } }, 'Senza rischio', ['o-hi', 'o-lo']],
    ['p:p-rev', { props: { 'p-rev': 'u-ada' } }, 'Senza revisore', ['u-ada', 'u-bo']],
  ])('groups by %s', (groupBy, cardFields, noneLabel, optionKeys) => {
    const withValue = card('with', cardFields);
    const groups = grouped([card('without'), withValue], groupBy);
    expect(groups.map((g) => g.key)).toEqual([NO_GROUP, ...optionKeys]);
    expect(groups[0]).toEqual({ key: NO_GROUP, label: noneLabel, cards: ['without'] });
    expect(groups.find((g) => g.cards.includes('with'))?.key).not.toBe(NO_GROUP);
  });

  it('carries the icons of card types', () => {
    const bug = groupCards([], view({ groupBy: 'type' }), fields).find((g) => g.key === 'bug');
    expect(bug).toMatchObject({ label: 'Bug', color: 'rose', icon: '🐞' });
  });

  it('falls back to the status for a deleted property or a field that cannot group', () => {
    const statusKeys = ['s-todo', 's-doing', 's-done'];
    expect(grouped([card('a')], 'p:p-deleted').map((g) => g.key)).toEqual(statusKeys);
    expect(grouped([card('a')], 'tags').map((g) => g.key)).toEqual(statusKeys);
    expect(grouped([card('a')], '').map((g) => g.key)).toEqual(statusKeys);
  });

  it('keeps the sorted order inside each column', () => {
    const cards = [card('z', { priority: 'high' }), card('y'), card('x', { priority: 'high' })];
    const groups = grouped(cards, 'priority');
    expect(groups.find((g) => g.key === 'high')?.cards).toEqual(['z', 'x']);
  });
});
