import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Card, Todo } from '../model/types';
import { store } from '../store/store';
import { makeBoard, makeCard, makeStatus, makeTodo, resetStore } from '../testing/fixtures';
import {
  addCard,
  deleteCard,
  duplicateCard,
  editCard,
  moveCard,
  moveCardToBoard,
  renumberCards,
} from './cards';

const NOW = new Date(2025, 2, 5, 10, 30).getTime();
const EARLIER = NOW - 86_400_000;

const product = makeBoard({
  id: 'b1',
  title: 'Prodotto',
  statuses: [
    makeStatus('todo', 'todo', 'Da fare'),
    makeStatus('doing', 'doing', 'In corso'),
    makeStatus('done', 'done', 'Fatto'),
    makeStatus('wait', 'blocked', 'In attesa'),
  ],
});
const marketing = makeBoard({
  id: 'b2',
  title: 'Marketing',
  statuses: [
    makeStatus('m-new', 'todo', 'Nuove'),
    makeStatus('m-wait', 'blocked', 'Ferme'),
    makeStatus('m-doing', 'doing', 'In lavorazione'),
    makeStatus('m-done', 'done', 'Chiuse'),
    makeStatus('m-done2', 'done', 'Archiviate'),
  ],
});
const ideas = makeBoard({ id: 'b3', title: 'Idee', statuses: [makeStatus('i-ready', 'ready', 'Pronte')] });
const bare = makeBoard({ id: 'b4', title: 'Vuota', statuses: [] });


const todo = (id: string, cardId: string | null) => makeTodo({ id, cardId });
const card = (id: string, fields: Partial<Card> = {}) => makeCard({ id, boardId: 'b1', status: 'todo', ...fields });
const cardOf = (id: string | undefined) => store.data.cards.find((candidate) => candidate.id === id);
const labels = () => store.getState().past.map((entry) => entry.label);

function seed(cards: Card[] = [], todos: Todo[] = []) {
  return resetStore({ boards: [product, marketing, ideas, bare], cards, todos });
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  seed();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('addCard', () => {
  it('makes a card in the first column with its creation entry', () => {
    const id = addCard('b1');
    expect(cardOf(id)).toEqual({
      id,
      boardId: 'b1',
      title: '',
      icon: '',
      status: 'todo',
      rank: 1000,
      ownerId: null,
      priority: null,
      type: null,
      points: null,
      sprintId: null,
      epicId: null,
      tags: [],
      startDate: null,
      dueDate: null,
      description: '',
      checklist: [],
      comments: [],
      activity: [{ at: NOW, text: 'Creata in “Prodotto”' }],
      props: {},
      waitingFor: '',
      createdAt: NOW,
      updatedAt: NOW,
      completedAt: null,
    });
    expect(labels()).toEqual(['Nuova card']);
    expect(store.getState().openCardId).toBeNull();
  });

  it.each([
    ['bottom', 3000],
    ['top', -500],
    [undefined, 3000],
  ] as const)('position %s ranks against the cards of the same column only', (position, rank) => {
    seed([card('a', { rank: 500 }), card('b', { rank: 2000 }), card('c', { status: 'doing', rank: 9000 })]);
    expect(cardOf(addCard('b1', {}, { position }))?.rank).toBe(rank);
  });

  it('lays the given fields over the defaults and stamps completion in a done column', () => {
    const id = addCard('b1', { title: 'Rilascio', status: 'done', completedAt: null, tags: ['o1'], ownerId: undefined });
    expect(cardOf(id)).toMatchObject({ title: 'Rilascio', status: 'done', tags: ['o1'], ownerId: null, completedAt: NOW });
  });

  it('opens the new card when asked', () => {
    const id = addCard('b1', {}, { open: true });
    expect(store.getState().openCardId).toBe(id);
  });

  it('gives an empty status on a board without columns', () => {
    expect(cardOf(addCard('b4'))?.status).toBe('');
  });

  it('adds nothing to a missing board but still returns an id', () => {
    const id = addCard('missing', {}, { open: true });
    expect(id).toMatch(/^c/);
    expect(store.data.cards).toEqual([]);
    expect(labels()).toEqual([]);
    expect(store.getState().openCardId).toBeNull();
  });
});

describe('editCard', () => {
  it('records a step and stamps updatedAt even when the change alters nothing', () => {
    seed([card('c1')]);
    editCard('c1', 'Modifica card', () => {});
    expect(cardOf('c1')?.updatedAt).toBe(NOW);
    expect(labels()).toEqual(['Modifica card']);
  });

  it('coalesces calls with the same key', () => {
    seed([card('c1')]);
    editCard('c1', 'Titolo card', (c) => void (c.title = 'A'), 'card:c1:title');
    vi.advanceTimersByTime(400);
    editCard('c1', 'Titolo card', (c) => void (c.title = 'Ab'), 'card:c1:title');
    expect(labels()).toEqual(['Titolo card']);
    expect(cardOf('c1')).toMatchObject({ title: 'Ab', updatedAt: NOW + 400 });
  });

  it('records nothing for a missing card', () => {
    seed([card('c1')]);
    const change = vi.fn();
    editCard('missing', 'Modifica card', change);
    expect(change).not.toHaveBeenCalled();
    expect(labels()).toEqual([]);
  });
});

describe('moveCard', () => {
  it.each<[string, unknown, Partial<Card>]>([
    ['status', 'doing', { status: 'doing' }],
    ['status', '__none', { status: 'todo' }],
    ['owner', 'u1', { ownerId: 'u1' }],
    ['owner', '__none', { ownerId: null }],
    ['priority', 'high', { priority: 'high' }],
    ['type', 'bug', { type: 'bug' }],
    ['sprint', 'sp1', { sprintId: 'sp1' }],
    ['sprint', '__none', { sprintId: null }],
    ['epic', 'i1', { epicId: 'i1' }],
    ['p:p1', 'o2', { props: { p1: 'o2', p2: 'x' } }],
    ['p:p1', '__none', { props: { p1: null, p2: 'x' } }],
    ['tag', 'o1', {}],
  ])('in a %s group with value %j sets the rank and %j', (field, value, expected) => {
    seed([card('c1', { ownerId: 'u9', sprintId: 'sp9', props: { p1: 'o1', p2: 'x' } })]);
    moveCard('c1', field, value, 1500);
    expect(cardOf('c1')).toMatchObject({ status: 'todo', ownerId: 'u9', sprintId: 'sp9', ...expected, rank: 1500 });
    expect(labels()).toEqual(['Sposta card']);
  });

  it('clears completedAt when leaving done and sets a new one when coming back', () => {
    seed([card('c1', { status: 'done', completedAt: EARLIER })]);
    moveCard('c1', 'status', 'todo', 1000);
    expect(cardOf('c1')).toMatchObject({
      completedAt: null,
      activity: [{ at: NOW, text: 'Stato: Fatto → Da fare' }],
    });
    vi.advanceTimersByTime(60_000);
    moveCard('c1', 'status', 'done', 1000);
    expect(cardOf('c1')?.completedAt).toBe(NOW + 60_000);
    expect(cardOf('c1')?.activity[1]).toEqual({ at: NOW + 60_000, text: 'Stato: Da fare → Fatto' });
    store.undo();
    expect(cardOf('c1')?.completedAt).toBeNull();
  });

  it('clears the waiting text when leaving a blocked column', () => {
    seed([card('c1', { status: 'wait', waitingFor: 'Risposta legale' })]);
    moveCard('c1', 'status', 'doing', 1000);
    expect(cardOf('c1')?.waitingFor).toBe('');
  });
});

describe('moveCardToBoard', () => {
  it('keeps the category, drops what belongs to the source board and logs two entries', () => {
    seed([
      card('c1', {
        status: 'doing',
        sprintId: 'sp1',
        tags: ['o1'],
        props: { p1: 'x' },
        ownerId: 'u1',
        activity: [{ at: 1, text: 'Creata in “Prodotto”' }],
      }),
    ]);
    moveCardToBoard('c1', 'b2');
    expect(cardOf('c1')).toMatchObject({
      boardId: 'b2',
      status: 'm-doing',
      sprintId: null,
      tags: [],
      props: {},
      ownerId: 'u1',
      updatedAt: NOW,
      activity: [
        { at: 1, text: 'Creata in “Prodotto”' },
        { at: NOW, text: 'Spostata da “Prodotto” a “Marketing”' },
        { at: NOW, text: 'Stato: — → In lavorazione' },
      ],
    });
    expect(labels()).toEqual(['Sposta card in “Marketing”']);
  });

  it.each<[string, string, Partial<Card>, Partial<Card>]>([
    ['the first column of the category', 'b2', { status: 'done', completedAt: EARLIER }, { status: 'm-done', completedAt: EARLIER }],
    ['the first column when no category matches', 'b3', { status: 'doing' }, { status: 'i-ready' }],
    ['an empty status on a board without columns', 'b4', { status: 'doing' }, { status: '' }],
    ['a blocked column, keeping the waiting text', 'b2', { status: 'wait', waitingFor: 'Ok' }, { status: 'm-wait', waitingFor: 'Ok' }],
    ['an open column, dropping the waiting text', 'b3', { status: 'wait', waitingFor: 'Ok' }, { status: 'i-ready', waitingFor: '' }],
    ['the first column when the card’s status is unknown', 'b2', { status: 'gone' }, { status: 'm-new' }],
  ])('lands in %s', (_case, target, fields, expected) => {
    seed([card('c1', fields)]);
    moveCardToBoard('c1', target);
    expect(cardOf('c1')).toMatchObject({ boardId: target, ...expected });
  });

  it.each([
    ['a missing card', 'missing', 'b2'],
    ['a missing board', 'c1', 'missing'],
    ['its own board', 'c1', 'b1'],
  ])('does nothing for %s', (_case, cardId, boardId) => {
    seed([card('c1', { tags: ['o1'] })]);
    moveCardToBoard(cardId, boardId);
    expect(labels()).toEqual([]);
    expect(cardOf('c1')?.tags).toEqual(['o1']);
  });
});

describe('deleteCard', () => {
  it.each([
    ['Lancio', 'Elimina card “Lancio”'],
    ['', 'Elimina card “senza titolo”'],
  ])('removes the card titled “%s”, unlinks its todos and closes the panel', (title, label) => {
    seed([card('c1', { title }), card('c2')], [todo('t1', 'c1'), todo('t2', 'c2')]);
    store.openCard('c1');
    deleteCard('c1');
    expect(store.data.cards.map((c) => c.id)).toEqual(['c2']);
    expect(store.data.todos.map((t) => t.cardId)).toEqual([null, 'c2']);
    expect(labels()).toEqual([label]);
    expect(store.getState().openCardId).toBeNull();
    expect(store.getState().toasts).toMatchObject([{ text: 'Card eliminata.', actionLabel: 'Annulla' }]);
    store.getState().toasts[0]?.action?.();
    expect(store.data.todos.map((t) => t.cardId)).toEqual(['c1', 'c2']);
  });

  it('does nothing for a missing card', () => {
    seed([card('c1')]);
    store.openCard('c1');
    deleteCard('missing');
    expect(labels()).toEqual([]);
    expect(store.getState().openCardId).toBe('c1');
    expect(store.getState().toasts).toEqual([]);
  });
});

describe('duplicateCard', () => {
  const source = card('c1', {
    title: 'Login',
    status: 'doing',
    rank: 2000,
    tags: ['o1'],
    checklist: [{ id: 'k1', text: 'Test', done: true }],
    comments: [{ id: 'm1', text: 'Ok', createdAt: 1 }],
    activity: [{ at: 1, text: 'Creata in “Prodotto”' }],
    sprintId: 'sp1',
    createdAt: 10,
    updatedAt: 20,
  });

  it('copies the card just after it, without comments or activity', () => {
    seed([source, card('c2', { status: 'doing', rank: 3000 })]);
    const id = duplicateCard('c1');
    expect(id).toMatch(/^c/);
    expect(cardOf(id)).toEqual({
      ...source,
      id,
      title: 'Login (copia)',
      rank: 2000.5,
      comments: [],
      activity: [],
    });
    expect(labels()).toEqual(['Nuova card']);
    // The source is untouched.
    expect(cardOf('c1')).toEqual(source);
  });

  it('stays immediately after the card when the next one is closer than half a step', () => {
    seed([source, card('c2', { status: 'doing', rank: 2000.25 })]);
    const rank = cardOf(duplicateCard('c1'))?.rank ?? NaN;
    expect(rank).toBeGreaterThan(2000);
    expect(rank).toBeLessThan(2000.25);
  });

  it('stamps a new completion time on a copy in a done column', () => {
    seed([card('c1', { status: 'done', completedAt: EARLIER })]);
    expect(cardOf(duplicateCard('c1'))?.completedAt).toBe(NOW);
  });

  it('returns nothing for a missing card', () => {
    expect(duplicateCard('missing')).toBeUndefined();
    expect(labels()).toEqual([]);
  });
});

describe('renumberCards', () => {
  it('gives the listed cards ranks 1000 apart, without history', () => {
    seed([card('a', { rank: 1 }), card('b', { rank: 1.0001 }), card('c', { rank: 7 })]);
    renumberCards(['b', 'a', 'missing', 'c']);
    expect(store.data.cards.map((c) => [c.id, c.rank])).toEqual([
      ['a', 2000],
      ['b', 1000],
      ['c', 4000],
    ]);
    expect(labels()).toEqual([]);
  });
});
