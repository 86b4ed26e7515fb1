import { describe, expect, it } from 'vitest';
import { boardFieldDefs, cardFieldValue, fieldDisplayText, isEmptyValue } from './fields';
import { board, card, doc, field, fields } from './queryFixture';

describe('boardFieldDefs', () => {
  it('lists the built-in fields, then one field per property, in order', () => {
    expect(fields.map((f) => [f.key, f.label, f.kind, f.groupable])).toEqual([
      ['title', 'Titolo', 'title', false],
      ['status', 'Stato', 'select', true],
      ['owner', 'Owner', 'person', true],
      ['priority', 'Priorità', 'select', true],
      ['type', 'Tipo', 'select', true],
      ['points', 'Story point', 'number', false],
      ['sprint', 'Sprint', 'select', true],
      ['epic', 'Iniziativa', 'select', true],
      ['tags', 'Etichette', 'multi', false],
      ['startDate', 'Inizio', 'date', false],
      ['dueDate', 'Scadenza', 'date', false],
      ['checklist', 'Checklist', 'progress', false],
      ['createdAt', 'Creata', 'timestamp', false],
      ['updatedAt', 'Modificata', 'timestamp', false],
      ['p:p-risk', 'Rischio', 'select', true],
      ['p:p-rev', 'Revisore', 'person', true],
      ['p:p-ok', 'Approvata', 'checkbox', false],
      ['p:p-cost', 'Costo', 'number', false],
      ['p:p-area', 'Aree', 'multi', false],
      ['p:p-link', 'Link', 'url', false],
    ]);
    expect(field('p:p-risk').prop).toBe(board.properties[0]);
  });

  it('gives choice fields their options with tones', () => {
    expect(field('status').options).toEqual([
      { id: 's-todo', label: 'Da fare', color: 'sky', wipLimit: null },
      { id: 's-doing', label: 'In corso', color: 'stone', wipLimit: 3 },
      { id: 's-done', label: 'Fatto', color: 'stone', wipLimit: null },
    ]);
    expect(field('priority').options?.map((o) => [o.id, o.label, o.color])).toEqual([
      ['urgent', 'Urgente', 'rose'],
      ['high', 'Alta', 'blush'],
      ['medium', 'Media', 'cream'],
      ['low', 'Bassa', 'stone'],
    ]);
    expect(field('type').options?.[4]).toEqual({ id: 'bug', label: 'Bug', color: 'rose', icon: '🐞' });
    // Only this board's sprints, toned by state.
    expect(field('sprint').options).toEqual([
      { id: 'sp-1', label: 'Sprint 1', color: 'stone' },
      { id: 'sp-2', label: 'Sprint 2', color: 'teal' },
    ]);
    // The initiative's colour, else its lane's, else periwinkle.
    expect(field('epic').options?.map((o) => o.color)).toEqual(['mint', 'cream', 'periwinkle']);
    expect(field('owner').options).toEqual(field('p:p-rev').options);
    expect(field('owner').options?.map((o) => o.label)).toEqual(['Ada', 'Bo']);
    expect(field('tags').options?.map((o) => o.label)).toEqual(['UX', 'API']);
    expect(field('p:p-area').options?.map((o) => o.label)).toEqual(['Front-end']);
    expect(field('p:p-cost').options).toBeUndefined();
  });

  it('survives a property stored without an option list', () => {
    const broken = { ...board, properties: [{ id: 'p-x', name: 'X', type: 'select', options: null }] };
    // @ts-expect-error: the shape an imported document may have
    expect(boardFieldDefs(broken, doc).at(-1)?.options).toEqual([]);
  });
});

describe('cardFieldValue', () => {
  const sample = card('c1', {
    title: 'Titolo',
    ownerId: 'u-ada',
    sprintId: 'sp-2',
    tags: ['o-ux'],
    checklist: [
      { id: 'k1', text: 'a', done: true },
      { id: 'k2', text: 'b', done: false },
      { id: 'k3', text: 'c', done: false },
      { id: 'k4', text: 'd', done: true },
    ],
    props: { 'p-cost': 0, 'p-ok': false },
    createdAt: 123,
  });

  it.each([
    ['title', 'Titolo'],
    ['status', 's-todo'],
    ['owner', 'u-ada'],
    ['sprint', 'sp-2'],
    ['epic', null],
    ['tags', ['o-ux']],
    ['checklist', 0.5],
    ['createdAt', 123],
    ['p:p-cost', 0],
    ['p:p-ok', false],
    ['p:p-risk', null],
    ['nothing', null],
    ['constructor', null],
  ])('%s reads %j', (key, expected) => {
    expect(cardFieldValue(sample, key)).toEqual(expected);
  });

  it('reads an empty checklist as no value', () => {
    expect(cardFieldValue(card('c2'), 'checklist')).toBeNull();
  });
});

describe('isEmptyValue', () => {
  it.each([
    [null, true],
    [undefined, true],
    ['', true],
    [[], true],
    [false, false],
    [0, false],
    [' ', false],
    [['x'], false],
  ])('%j → %s', (value, empty) => {
    expect(isEmptyValue(value)).toBe(empty);
  });
});

describe('fieldDisplayText', () => {
  const sample = card('c1', {
    ownerId: 'u-bo',
    priority: 'high',
    sprintId: 'sp-gone',
    tags: ['o-api', 'o-gone', 'o-ux'],
    points: 2.5,
    dueDate: '2025-03-05',
    startDate: 'presto',
    createdAt: new Date(2025, 2, 5, 12).getTime(),
    checklist: [
      { id: 'k1', text: 'a', done: true },
      { id: 'k2', text: 'b', done: true },
      { id: 'k3', text: 'c', done: false },
    ],
    props: { 'p-ok': true, 'p-cost': 0, 'p-link': 'https://example.org' },
  });

  it.each([
    ['owner', 'Bo'],
    ['priority', 'Alta'],
    ['sprint', ''],
    ['epic', ''],
    ['tags', 'API, UX'],
    ['points', '2.5'],
    ['dueDate', '5 mar 2025'],
    ['startDate', 'presto'],
    ['createdAt', '5/3/2025'],
    ['checklist', '67%'],
    ['p:p-ok', 'Sì'],
    ['p:p-cost', '0'],
    ['p:p-link', 'https://example.org'],
  ])('%s shows %j', (key, text) => {
    expect(fieldDisplayText(sample, field(key))).toBe(text);
  });

  it('shows an unticked box as "No"', () => {
    expect(fieldDisplayText(card('c2', { props: { 'p-ok': false } }), field('p:p-ok'))).toBe('No');
  });
});
