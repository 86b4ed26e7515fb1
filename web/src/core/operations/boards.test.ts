import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Board, Card, Sprint } from '../model/types';
import { store } from '../store/store';
import { makeView } from '../templates/factories';
import { makeBoard, makeCard, makeNote, makeStatus, makeTodo, resetStore } from '../testing/fixtures';
import { addBoard, deleteBoard, deleteColumn, duplicateBoard, editBoard, editView } from './boards';

const NOW = new Date(2025, 2, 5, 10, 30).getTime();

const sprint = (id: string, boardId: string): Sprint => ({
  id,
  boardId,
  name: id,
  goal: '',
  startDate: '2025-03-01',
  endDate: '2025-03-14',
  state: 'active',
  createdAt: 0,
  closedAt: null,
  committedPoints: null,
  completedPoints: null,
});

const note = (id: string, boardId: string | null) => makeNote({ id, boardId });
const todo = (id: string, cardId: string | null) => makeTodo({ id, cardId });
const board = (id: string, fields: Partial<Board> = {}) =>
  makeBoard({
    id,
    title: id === 'b1' ? 'Prodotto' : id,
    statuses: [makeStatus('s1', 'todo', 'Da fare'), makeStatus('s2', 'doing', 'In corso'), makeStatus('s3', 'done', 'Fatto')],
    views: [
      makeView('kanban', 'Kanban', { id: 'v1', hiddenGroups: ['s2', 's3'] }),
      makeView('table', 'Tabella', { id: 'v2', hiddenGroups: ['s2'] }),
    ],
    ...fields,
  });
const card = (id: string, boardId: string, fields: Partial<Card> = {}) =>
  makeCard({ id, boardId, status: 's1', ...fields });

const boardOf = (id: string | undefined) => store.data.boards.find((candidate) => candidate.id === id);
const labels = () => store.getState().past.map((entry) => entry.label);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  resetStore({ boards: [board('b1'), board('b2')] });
});
afterEach(() => {
  vi.useRealTimers();
});

describe('addBoard', () => {
  it.each([
    [{}, 'Nuova board “Sprint Planner”'],
    [{ title: 'Mobile', workstreamId: 'w1' }, 'Nuova board “Mobile”'],
  ])('appends the board built from the template with overrides %j', (overrides, label) => {
    const id = addBoard('sprint', overrides);
    expect(store.data.boards.at(-1)).toMatchObject({ id, ...overrides });
    expect(boardOf(id)?.statuses.length).toBeGreaterThan(0);
    expect(labels()).toEqual([label]);
  });
});

describe('editBoard', () => {
  it('runs the change on the board with the document and stamps updatedAt', () => {
    resetStore({ boards: [board('b1')], cards: [card('c1', 'b1')] });
    editBoard('b1', 'Rinomina board', (draft, doc) => {
      draft.title = `${draft.title} (${doc.cards.length})`;
    });
    expect(boardOf('b1')).toMatchObject({ title: 'Prodotto (1)', updatedAt: NOW });
    expect(labels()).toEqual(['Rinomina board']);
  });

  it('coalesces with a key and always records a step', () => {
    editBoard('b1', 'Rinomina board', () => {}, 'board-title:b1');
    vi.advanceTimersByTime(100);
    editBoard('b1', 'Rinomina board', () => {}, 'board-title:b1');
    vi.advanceTimersByTime(100);
    editBoard('b1', 'Icona board', () => {});
    expect(labels()).toEqual(['Rinomina board', 'Icona board']);
  });

  it('records nothing for a missing board', () => {
    const change = vi.fn();
    editBoard('missing', 'Icona board', change);
    expect(change).not.toHaveBeenCalled();
    expect(labels()).toEqual([]);
  });
});

describe('editView', () => {
  it('changes the view without history and without touching the board', () => {
    editView('b1', 'v2', (view) => {
      view.hideDone = true;
    });
    expect(boardOf('b1')?.views.map((view) => view.hideDone)).toEqual([undefined, true]);
    expect(boardOf('b1')?.updatedAt).toBe(0);
    expect(store.getState().past).toEqual([]);
  });

  it.each([
    ['b1', 'missing'],
    ['missing', 'v1'],
  ])('does not run the change for board %s, view %s', (boardId, viewId) => {
    const change = vi.fn();
    editView(boardId, viewId, change);
    expect(change).not.toHaveBeenCalled();
  });
});

describe('deleteBoard', () => {
  function seed() {
    const doc = resetStore({
      boards: [board('b1'), board('b2')],
      cards: [card('c1', 'b1'), card('c2', 'b2'), card('c3', 'b1')],
      sprints: [sprint('sp1', 'b1'), sprint('sp2', 'b2')],
      notes: [note('n1', 'b1'), note('n2', 'b2')],
      todos: [todo('t1', 'c1'), todo('t2', 'c2'), todo('t3', 'c3'), todo('t4', null)],
    });
    store.set({ route: { page: 'board', boardId: 'b1' } });
    return doc;
  }

  it('removes its cards and sprints, unlinks notes and todos, goes home and offers undo', () => {
    const before = seed();
    deleteBoard('b1');
    const data = store.data;
    expect(data.boards.map((b) => b.id)).toEqual(['b2']);
    expect(data.cards.map((c) => c.id)).toEqual(['c2']);
    expect(data.sprints.map((s) => s.id)).toEqual(['sp2']);
    expect(data.notes.map((n) => [n.id, n.boardId])).toEqual([
      ['n1', null],
      ['n2', 'b2'],
    ]);
    expect(data.todos.map((t) => t.cardId)).toEqual([null, 'c2', null, null]);
    expect(labels()).toEqual(['Elimina board “Prodotto”']);
    expect(store.getState().route).toEqual({ page: 'home' });
    expect(store.getState().toasts).toMatchObject([{ text: 'Board eliminata.', actionLabel: 'Annulla' }]);
    store.getState().toasts[0]?.action?.();
    expect(store.data).toEqual(before);
  });

  it('closes the card panel on a removed card even when home is already shown', () => {
    seed();
    store.set({ route: { page: 'home' }, openCardId: 'c3' });
    deleteBoard('b1');
    expect(store.getState().openCardId).toBeNull();
  });

  it('does nothing for a missing board', () => {
    seed();
    deleteBoard('missing');
    expect(labels()).toEqual([]);
    expect(store.getState().route).toEqual({ page: 'board', boardId: 'b1' });
    expect(store.getState().toasts).toEqual([]);
  });
});

describe('duplicateBoard', () => {
  it('copies the board with new view ids and its open cards into the backlog', () => {
    const source = board('b1', {
      favorite: true,
      tags: [{ id: 'o1', value: 'UX', color: 'rose' }],
      createdAt: 5,
      updatedAt: 6,
    });
    const open = card('c1', 'b1', {
      status: 's3',
      sprintId: 'sp1',
      tags: ['o1'],
      props: { p1: 'x' },
      checklist: [{ id: 'k1', text: 'a', done: false }],
      comments: [{ id: 'm1', text: 'Ok', createdAt: 1 }],
      activity: [{ at: 1, text: 'Creata in “Prodotto”' }],
      rank: 3000,
      createdAt: 7,
      updatedAt: 8,
      completedAt: 9,
    });
    resetStore({
      boards: [source],
      cards: [open, card('c2', 'b1', { archived: true }), card('c3', 'other')],
      sprints: [sprint('sp1', 'b1')],
    });

    const id = duplicateBoard('b1');
    const copy = boardOf(id);
    expect(copy).toEqual({
      ...source,
      id,
      title: 'Prodotto (copia)',
      favorite: false,
      createdAt: NOW,
      updatedAt: NOW,
      views: [expect.objectContaining({ name: 'Kanban' }), expect.objectContaining({ name: 'Tabella' })],
    });
    expect(copy?.views.map((view) => view.id)).not.toContain('v1');
    expect(copy?.views.map((view) => view.id)).not.toContain('v2');
    expect(copy?.views.map((view) => ({ ...view, id: '' }))).toEqual(source.views.map((view) => ({ ...view, id: '' })));

    const copies = store.data.cards.filter((c) => c.boardId === id);
    expect(copies).toEqual([
      { ...open, id: expect.stringMatching(/^c/), boardId: id, sprintId: null, comments: [], activity: [] },
    ]);
    expect(copies[0]?.id).not.toBe('c1');
    expect(store.data.sprints).toHaveLength(1);
    expect(labels()).toEqual(['Duplica board “Prodotto”']);
    // The source stays as it was.
    expect(boardOf('b1')).toEqual(source);
  });

  it('returns nothing for a missing board', () => {
    expect(duplicateBoard('missing')).toBeUndefined();
    expect(labels()).toEqual([]);
  });
});

describe('deleteColumn', () => {
  it('moves its cards to the target without logging and cleans hidden groups', () => {
    resetStore({
      boards: [board('b1'), board('b2')],
      cards: [
        card('c1', 'b1', { status: 's3', completedAt: 9 }),
        card('c2', 'b1', { status: 's2' }),
        // The duplicate board shares the status ids; its cards stay where they are.
        card('c3', 'b2', { status: 's3' }),
      ],
    });
    deleteColumn('b1', 's3', 's1');
    const changed = boardOf('b1');
    expect(changed?.statuses.map((s) => s.id)).toEqual(['s1', 's2']);
    expect(changed?.views.map((v) => v.hiddenGroups)).toEqual([['s2'], ['s2']]);
    expect(changed?.updatedAt).toBe(NOW);
    expect(store.data.cards.map((c) => [c.status, c.completedAt, c.activity.length])).toEqual([
      ['s1', 9, 0],
      ['s2', null, 0],
      ['s3', null, 0],
    ]);
    expect(boardOf('b2')?.statuses).toHaveLength(3);
    expect(labels()).toEqual(['Elimina colonna']);
  });

  it.each([
    ['a missing board', 'missing', 's3', 's1'],
    ['a missing status', 'b1', 'gone', 's1'],
    ['a missing target', 'b1', 's3', 'gone'],
    ['the column itself as target', 'b1', 's3', 's3'],
  ])('does nothing for %s', (_case, boardId, statusId, targetId) => {
    resetStore({ boards: [board('b1')], cards: [card('c1', 'b1', { status: 's3' })] });
    deleteColumn(boardId, statusId, targetId);
    expect(labels()).toEqual([]);
    expect(store.data.cards[0]?.status).toBe('s3');
  });
});
