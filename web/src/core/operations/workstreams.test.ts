import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Note, Roadmap, Workstream } from '../model/types';
import { store } from '../store/store';
import { makeBoard, resetStore } from '../testing/fixtures';
import { addWorkstream, deleteWorkstream, editWorkstream, moveWorkstream } from './workstreams';

const NOW = new Date(2025, 2, 5, 10, 30).getTime();

const workstream = (id: string, fields: Partial<Workstream> = {}): Workstream => ({
  id,
  name: id,
  icon: '🌊',
  color: 'stone',
  description: '',
  ownerId: null,
  role: 'owner',
  status: 'attivo',
  order: 0,
  createdAt: 0,
  ...fields,
});

const labels = () => store.getState().past.map((entry) => entry.label);
const orderOf = () =>
  [...store.data.workstreams].sort((a, b) => a.order - b.order).map((w) => `${w.id}:${w.order}`);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  resetStore();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('addWorkstream', () => {
  it('is owned by the user and goes last', () => {
    resetStore({
      people: [
        { id: 'u1', name: 'Altro', role: '', email: '', color: 'stone', createdAt: 0 },
        { id: 'u2', name: 'Io', role: '', email: '', color: 'stone', createdAt: 0, isMe: true },
      ],
      workstreams: [workstream('w1'), workstream('w2', { order: 1 })],
    });
    const id = addWorkstream({ name: 'Piattaforma' });
    expect(store.data.workstreams[2]).toEqual({
      id,
      name: 'Piattaforma',
      icon: '🌊',
      color: expect.any(String),
      description: '',
      ownerId: 'u2',
      role: 'owner',
      status: 'attivo',
      order: 2,
      createdAt: NOW,
    });
    expect(labels()).toEqual(['Nuovo workstream']);
  });

  it('has no owner when nobody is marked as the user', () => {
    const id = addWorkstream();
    expect(store.data.workstreams.find((w) => w.id === id)).toMatchObject({ name: 'Nuovo workstream', ownerId: null, order: 0 });
  });
});

describe('editWorkstream', () => {
  it.each([
    [true, ['Modifica workstream']],
    [false, ['Modifica workstream', 'Modifica workstream']],
  ])('with coalescing %s, two quick edits record %j', (coalesce, expected) => {
    resetStore({ workstreams: [workstream('w1')] });
    editWorkstream('w1', { name: 'A' }, coalesce);
    editWorkstream('w1', { icon: '🚀' }, coalesce);
    expect(labels()).toEqual(expected);
    expect(store.data.workstreams[0]).toMatchObject({ name: 'A', icon: '🚀' });
  });
});

describe('deleteWorkstream', () => {
  const roadmap: Roadmap = {
    id: 'r1',
    title: 'R',
    icon: '',
    description: '',
    workstreamId: 'w1',
    lanes: [
      { id: 'l1', name: 'A', color: 'teal', workstreamId: 'w1' },
      { id: 'l2', name: 'B', color: 'teal', workstreamId: 'w2' },
    ],
    items: [],
    milestones: [],
    zoom: 'month',
    view: 'timeline',
    createdAt: 0,
    updatedAt: 0,
  };
  const otherRoadmap: Roadmap = { ...roadmap, id: 'r2', workstreamId: null, lanes: [{ id: 'l3', name: 'C', color: 'sky', workstreamId: 'w1' }] };
  const note: Note = {
    id: 'n1',
    title: '',
    content: '',
    kind: 'note',
    participants: [],
    tags: [],
    pinned: false,
    workstreamId: 'w1',
    boardId: null,
    meetingAt: null,
    createdAt: 0,
    updatedAt: 0,
  };

  function seed() {
    const doc = resetStore({
      workstreams: [workstream('w1', { name: 'Piattaforma' }), workstream('w2', { order: 1 })],
      boards: [makeBoard({ id: 'b1', workstreamId: 'w1' }), makeBoard({ id: 'b2', workstreamId: 'w2' })],
      roadmaps: [roadmap, otherRoadmap],
      notes: [note],
    });
    store.set({ route: { page: 'workstream', workstreamId: 'w1' } });
    return doc;
  }

  it('unlinks boards, roadmaps, lanes and notes, goes home and offers undo', () => {
    seed();
    deleteWorkstream('w1');
    const data = store.data;
    expect(data.workstreams.map((w) => w.id)).toEqual(['w2']);
    expect(data.boards.map((b) => b.workstreamId)).toEqual([null, 'w2']);
    expect(data.roadmaps.map((r) => r.workstreamId)).toEqual([null, null]);
    expect(data.roadmaps.map((r) => r.lanes.map((l) => l.workstreamId))).toEqual([[null, 'w2'], [null]]);
    expect(data.notes[0]?.workstreamId).toBeNull();
    expect(labels()).toEqual(['Elimina workstream “Piattaforma”']);
    expect(store.getState().route).toEqual({ page: 'home' });
    expect(store.getState().toasts).toMatchObject([
      { text: 'Workstream eliminato. Le board restano in “Senza workstream”.', actionLabel: 'Annulla' },
    ]);
  });

  it('is undone with every link by the toast action', () => {
    const before = seed();
    deleteWorkstream('w1');
    store.getState().toasts[0]?.action?.();
    expect(store.data).toEqual(before);
  });

  it('does nothing for a missing workstream', () => {
    seed();
    deleteWorkstream('missing');
    expect(labels()).toEqual([]);
    expect(store.getState().route).toEqual({ page: 'workstream', workstreamId: 'w1' });
    expect(store.getState().toasts).toEqual([]);
  });
});

describe('moveWorkstream', () => {
  beforeEach(() => {
    resetStore({
      workstreams: [workstream('c', { order: 5 }), workstream('a', { order: 1 }), workstream('b', { order: 3 })],
    });
  });

  it.each([
    ['b', -1, ['b:0', 'a:1', 'c:2']],
    ['a', 1, ['b:0', 'a:1', 'c:2']],
    ['b', 1, ['a:0', 'c:1', 'b:2']],
  ])('moves %s by %i and renumbers by position', (id, step, expected) => {
    moveWorkstream(id, step);
    expect(orderOf()).toEqual(expected);
    expect(labels()).toEqual(['Riordina workstream']);
  });

  it.each([
    ['the first up', 'a', -1],
    ['the last down', 'c', 1],
    ['a missing one', 'missing', 1],
  ])('records nothing when moving %s', (_case, id, step) => {
    moveWorkstream(id, step);
    expect(labels()).toEqual([]);
    expect(orderOf()).toEqual(['a:1', 'b:3', 'c:5']);
  });
});
