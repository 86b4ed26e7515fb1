import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Initiative, Roadmap } from '../model/types';
import { store } from '../store/store';
import { makeCard, resetStore } from '../testing/fixtures';
import {
  addInitiative,
  addRoadmap,
  deleteInitiative,
  deleteRoadmap,
  editInitiative,
  editRoadmap,
} from './roadmaps';

// Wednesday 5 March 2025, 10:30 local time.
const NOW = new Date(2025, 2, 5, 10, 30);
const T = NOW.getTime();

function makeInitiative(fields: Partial<Initiative> & { id: string }): Initiative {
  return {
    laneId: 'l1',
    title: fields.id,
    description: '',
    start: '2025-03-01',
    end: '2025-03-28',
    status: 'planned',
    horizon: 'next',
    ownerId: null,
    color: null,
    progress: 0,
    autoProgress: true,
    createdAt: 0,
    updatedAt: 0,
    ...fields,
  };
}

function makeRoadmap(fields: Partial<Roadmap> & { id: string }): Roadmap {
  return {
    title: fields.id,
    icon: '🗺️',
    description: '',
    workstreamId: null,
    lanes: [
      { id: 'l1', name: 'Flusso principale', color: 'periwinkle', workstreamId: null },
      { id: 'l2', name: 'Abilitatori', color: 'teal', workstreamId: null },
    ],
    items: [],
    milestones: [],
    zoom: 'month',
    view: 'timeline',
    createdAt: 0,
    updatedAt: 0,
    ...fields,
  };
}

const roadmapOf = (id: string) => store.data.roadmaps.find((roadmap) => roadmap.id === id);
const itemOf = (roadmapId: string, id: string) => roadmapOf(roadmapId)?.items.find((item) => item.id === id);
const cardOf = (id: string) => store.data.cards.find((card) => card.id === id);
const labels = () => store.getState().past.map((entry) => entry.label);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
});
afterEach(() => {
  vi.useRealTimers();
});

describe('addRoadmap', () => {
  it('appends a timeline roadmap with two lanes, then the given fields', () => {
    resetStore();
    const id = addRoadmap({ title: 'Prodotto' });
    const roadmap = roadmapOf(id);
    expect(id).toMatch(/^r/);
    expect(roadmap).toMatchObject({
      id,
      title: 'Prodotto',
      icon: '🗺️',
      description: '',
      workstreamId: null,
      items: [],
      milestones: [],
      zoom: 'month',
      view: 'timeline',
      createdAt: T,
      updatedAt: T,
    });
    expect(roadmap?.lanes.map(({ name, color, workstreamId }) => [name, color, workstreamId])).toEqual([
      ['Flusso principale', 'periwinkle', null],
      ['Abilitatori', 'teal', null],
    ]);
    expect(roadmap?.lanes.every((lane) => lane.id.startsWith('l'))).toBe(true);
    expect(new Set(roadmap?.lanes.map((lane) => lane.id)).size).toBe(2);
    expect(labels()).toEqual(['Nuova roadmap']);
  });
});

describe('editRoadmap', () => {
  it('runs the change with the document, stamps the roadmap and passes the options on', () => {
    resetStore({ roadmaps: [makeRoadmap({ id: 'r1' })], cards: [makeCard({ id: 'c1', boardId: 'b1' })] });
    editRoadmap('r1', 'Rinomina roadmap', (roadmap, doc) => {
      roadmap.title = `${doc.cards.length} card`;
    }, { coalesce: 'rt:r1' });
    expect(roadmapOf('r1')).toMatchObject({ title: '1 card', updatedAt: T });
    expect(labels()).toEqual(['Rinomina roadmap']);
    expect(store.getState().lastCoalesce).toEqual({ key: 'rt:r1', at: T });
  });

  it('leaves no undo step without history', () => {
    resetStore({ roadmaps: [makeRoadmap({ id: 'r1' })] });
    editRoadmap('r1', 'Zoom roadmap', (roadmap) => {
      roadmap.zoom = 'week';
    }, { history: false });
    expect(roadmapOf('r1')?.zoom).toBe('week');
    expect(labels()).toEqual([]);
  });

  it('records nothing for a missing roadmap', () => {
    resetStore({ roadmaps: [] });
    const change = vi.fn();
    editRoadmap('nope', 'Icona', change);
    expect(change).not.toHaveBeenCalled();
    expect(labels()).toEqual([]);
  });
});

describe('deleteRoadmap', () => {
  function seed() {
    resetStore({
      roadmaps: [
        makeRoadmap({ id: 'r1', title: 'Prodotto', items: [makeInitiative({ id: 'i1' }), makeInitiative({ id: 'i2' })] }),
        makeRoadmap({ id: 'r2', items: [makeInitiative({ id: 'i3' })] }),
      ],
      cards: [
        makeCard({ id: 'c1', boardId: 'b1', epicId: 'i1' }),
        makeCard({ id: 'c2', boardId: 'b1', epicId: 'i2' }),
        makeCard({ id: 'c3', boardId: 'b1', epicId: 'i3' }),
      ],
    });
    store.navigate({ page: 'roadmap', roadmapId: 'r1' });
  }

  it('removes it, unlinks the cards of its initiatives, goes home and offers undo', () => {
    seed();
    const before = store.data;
    deleteRoadmap('r1');

    expect(store.data.roadmaps.map((roadmap) => roadmap.id)).toEqual(['r2']);
    expect(['c1', 'c2', 'c3'].map((id) => cardOf(id)?.epicId)).toEqual([null, null, 'i3']);
    expect(labels()).toEqual(['Elimina roadmap “Prodotto”']);
    expect(store.getState().route).toEqual({ page: 'home' });

    const toast = store.getState().toasts.at(-1);
    expect(toast).toMatchObject({ text: 'Roadmap eliminata.', actionLabel: 'Annulla' });
    toast?.action?.();
    expect(store.data).toBe(before);
  });

  it('does nothing for a missing roadmap', () => {
    seed();
    deleteRoadmap('nope');
    expect(labels()).toEqual([]);
    expect(store.getState().route).toEqual({ page: 'roadmap', roadmapId: 'r1' });
    expect(store.getState().toasts).toEqual([]);
  });
});

describe('addInitiative', () => {
  it('starts today, lasts four weeks, lands in the first lane and stamps the roadmap', () => {
    resetStore({ roadmaps: [makeRoadmap({ id: 'r1' })] });
    const id = addInitiative('r1');
    expect(id).toMatch(/^i/);
    expect(itemOf('r1', id)).toEqual({
      id,
      laneId: 'l1',
      title: 'Nuova iniziativa',
      description: '',
      start: '2025-03-05',
      end: '2025-04-01',
      status: 'planned',
      horizon: 'next',
      ownerId: null,
      color: null,
      progress: 0,
      autoProgress: true,
      createdAt: T,
      updatedAt: T,
    });
    expect(roadmapOf('r1')?.updatedAt).toBe(T);
    expect(labels()).toEqual(['Nuova iniziativa']);
  });

  it('counts the four weeks from a given start and takes the given fields', () => {
    resetStore({ roadmaps: [makeRoadmap({ id: 'r1' })] });
    const id = addInitiative('r1', { laneId: 'l2', start: '2025-05-01', horizon: 'now' });
    expect(itemOf('r1', id)).toMatchObject({ laneId: 'l2', start: '2025-05-01', end: '2025-05-28', horizon: 'now' });
  });

  it('adds nothing to a missing roadmap but returns an id', () => {
    resetStore({ roadmaps: [] });
    expect(addInitiative('nope')).toMatch(/^i/);
    expect(labels()).toEqual([]);
  });
});

describe('editInitiative', () => {
  function seed() {
    resetStore({ roadmaps: [makeRoadmap({ id: 'r1', items: [makeInitiative({ id: 'i1' })] })] });
  }

  it('copies the changes and stamps the initiative and its roadmap', () => {
    seed();
    editInitiative('r1', 'i1', { title: 'Checkout', status: 'at_risk' });
    expect(itemOf('r1', 'i1')).toMatchObject({ title: 'Checkout', status: 'at_risk', updatedAt: T });
    expect(roadmapOf('r1')?.updatedAt).toBe(T);
    expect(labels()).toEqual(['Modifica iniziativa']);
    expect(store.getState().lastCoalesce?.key).toBe('item:i1:title,status');
  });

  it('merges typing in one field into one step, but not a different field', () => {
    seed();
    editInitiative('r1', 'i1', { title: 'C' });
    editInitiative('r1', 'i1', { title: 'Ch' });
    editInitiative('r1', 'i1', { description: 'd' });
    expect(labels()).toEqual(['Modifica iniziativa', 'Modifica iniziativa']);
  });

  it('makes a step of its own when not coalescing', () => {
    seed();
    editInitiative('r1', 'i1', { horizon: 'now' }, false);
    editInitiative('r1', 'i1', { horizon: 'later' }, false);
    expect(labels()).toHaveLength(2);
    expect(store.getState().lastCoalesce).toBeNull();
  });

  it.each([
    ['roadmap', 'nope', 'i1'],
    ['initiative', 'r1', 'nope'],
  ])('records nothing, not even a roadmap stamp, for a missing %s', (_case, roadmapId, initiativeId) => {
    seed();
    editInitiative(roadmapId, initiativeId, { title: 'x' });
    expect(labels()).toEqual([]);
    expect(roadmapOf('r1')?.updatedAt).toBe(0);
  });
});

describe('deleteInitiative', () => {
  it('removes it and unlinks its cards', () => {
    resetStore({
      roadmaps: [makeRoadmap({ id: 'r1', items: [makeInitiative({ id: 'i1' }), makeInitiative({ id: 'i2' })] })],
      cards: [makeCard({ id: 'c1', boardId: 'b1', epicId: 'i1' }), makeCard({ id: 'c2', boardId: 'b1', epicId: 'i2' })],
    });
    deleteInitiative('r1', 'i1');
    expect(roadmapOf('r1')?.items.map((item) => item.id)).toEqual(['i2']);
    expect(roadmapOf('r1')?.updatedAt).toBe(T);
    expect(cardOf('c1')?.epicId).toBeNull();
    expect(cardOf('c2')?.epicId).toBe('i2');
    expect(labels()).toEqual(['Elimina iniziativa']);
  });

  it('records nothing for a missing initiative', () => {
    resetStore({ roadmaps: [makeRoadmap({ id: 'r1' })] });
    deleteInitiative('r1', 'nope');
    expect(labels()).toEqual([]);
  });
});
