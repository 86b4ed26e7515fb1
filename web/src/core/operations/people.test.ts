import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Person, Roadmap, Workstream } from '../model/types';
import { store } from '../store/store';
import { makeCard, makeNote, resetStore } from '../testing/fixtures';
import { addPerson, deletePerson, editPerson } from './people';

const NOW = new Date(2025, 2, 5, 10, 30).getTime();

const person = (id: string, fields: Partial<Person> = {}): Person => ({
  id,
  name: id,
  role: '',
  email: '',
  color: 'stone',
  createdAt: 0,
  ...fields,
});

const labels = () => store.getState().past.map((entry) => entry.label);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  resetStore();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('addPerson', () => {
  it('lays the given fields over the defaults and keeps the returned id', () => {
    const id = addPerson({ name: 'Giulia Neri', role: 'PM', id: 'u-given' });
    expect(id).toMatch(/^u/);
    expect(store.data.people).toEqual([
      { id, name: 'Giulia Neri', role: 'PM', email: '', color: expect.any(String), createdAt: NOW },
    ]);
    expect(labels()).toEqual(['Nuova persona “Giulia Neri”']);
  });

  it('leaves a single person marked as the user', () => {
    resetStore({ people: [person('u1', { isMe: true }), person('u2')] });
    const id = addPerson({ name: 'Io', isMe: true });
    expect(store.data.people.map((p) => [p.id, p.isMe])).toEqual([
      ['u1', false],
      ['u2', undefined],
      [id, true],
    ]);
  });
});

describe('editPerson', () => {
  it('makes the edited person the only one marked as the user', () => {
    resetStore({ people: [person('u1', { isMe: true }), person('u2'), person('u3', { isMe: false })] });
    editPerson('u2', { isMe: true });
    expect(store.data.people.map((p) => p.isMe)).toEqual([false, true, false]);
    expect(labels()).toEqual(['Modifica persona']);
  });

  it('coalesces typing on one person into one step, but not across people', () => {
    resetStore({ people: [person('u1'), person('u2')] });
    editPerson('u1', { name: 'A' });
    vi.advanceTimersByTime(500);
    editPerson('u1', { name: 'An' });
    editPerson('u2', { name: 'B' });
    expect(labels()).toEqual(['Modifica persona', 'Modifica persona']);
    expect(store.data.people.map((p) => p.name)).toEqual(['An', 'B']);
  });

  it('records nothing for a missing person, even when it asks to be the user', () => {
    resetStore({ people: [person('u1', { isMe: true })] });
    editPerson('missing', { isMe: true });
    expect(store.data.people[0]?.isMe).toBe(true);
    expect(labels()).toEqual([]);
  });
});

describe('deletePerson', () => {
  const workstream = (id: string, ownerId: string | null): Workstream => ({
    id,
    name: id,
    icon: '',
    color: 'stone',
    description: '',
    ownerId,
    role: 'owner',
    status: 'attivo',
    order: 0,
    createdAt: 0,
  });
  const roadmap = (id: string, owners: (string | null)[]): Roadmap => ({
    id,
    title: id,
    icon: '',
    description: '',
    workstreamId: null,
    lanes: [],
    items: owners.map((ownerId, index) => ({
      id: `${id}-i${index}`,
      laneId: 'l',
      title: '',
      description: '',
      start: '2025-03-01',
      end: '2025-03-28',
      status: 'planned',
      horizon: 'next',
      ownerId,
      color: null,
      progress: 0,
      autoProgress: true,
      createdAt: 0,
      updatedAt: 0,
    })),
    milestones: [],
    zoom: 'month',
    view: 'timeline',
    createdAt: 0,
    updatedAt: 0,
  });
  // Stored documents may hold null participants.
  const note = (id: string, participants: string[] | null) =>
    makeNote({ id, kind: 'call', participants: participants as string[] });


  it('clears every reference to the person, and one undo brings them all back', () => {
    const before = resetStore({
      people: [person('u1'), person('u2')],
      cards: [makeCard({ id: 'c1', boardId: 'b', ownerId: 'u1' }), makeCard({ id: 'c2', boardId: 'b', ownerId: 'u2' })],
      workstreams: [workstream('w1', 'u1'), workstream('w2', 'u2')],
      roadmaps: [roadmap('r1', ['u1', 'u2']), roadmap('r2', ['u1'])],
      notes: [note('n1', ['u2', 'u1']), note('n2', null)],
    });
    deletePerson('u1');
    const data = store.data;
    expect(data.people.map((p) => p.id)).toEqual(['u2']);
    expect(data.cards.map((c) => c.ownerId)).toEqual([null, 'u2']);
    expect(data.workstreams.map((w) => w.ownerId)).toEqual([null, 'u2']);
    expect(data.roadmaps.map((r) => r.items.map((i) => i.ownerId))).toEqual([[null, 'u2'], [null]]);
    expect(data.notes.map((n) => n.participants)).toEqual([['u2'], null]);
    expect(labels()).toEqual(['Elimina persona']);
    expect(store.getState().toasts).toEqual([]);

    store.undo();
    expect(store.data).toEqual(before);
  });

  it('records nothing for a missing person', () => {
    resetStore({ people: [person('u1')] });
    deletePerson('missing');
    expect(labels()).toEqual([]);
  });
});
