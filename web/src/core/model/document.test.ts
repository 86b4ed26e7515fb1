import fc from 'fast-check';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { documentToJson, emptyDocument, normalizeDocument } from './document';

describe('normalizeDocument', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2025, 2, 3, 14, 5));
  });
  afterEach(() => vi.useRealTimers());

  it.each([null, 42, 'text', [1, 2], {}, true])('turns %j into the empty document', (value) => {
    expect(normalizeDocument(value)).toEqual(emptyDocument());
  });

  it('forces only the listed fields to lists', () => {
    const doc = normalizeDocument({
      cards: [{ id: 'c1', boardId: 'b1', status: 's1', tags: null, checklist: 'x', props: [1] }],
      notes: [{ id: 'n1', participants: null }],
    });
    expect(doc.cards[0]).toMatchObject({ tags: [], checklist: [], comments: [], activity: [], props: {} });
    expect(doc.notes[0]?.participants).toBeNull();
  });

  it('fills missing card, note and todo fields with one reading of the clock', () => {
    const doc = normalizeDocument({ cards: [{ id: 'c1' }], notes: [{ id: 'n1' }], todos: [{ id: 't1' }] });
    const now = Date.now();
    expect(doc.cards[0]).toMatchObject({ title: '', rank: 0, ownerId: null, points: null, waitingFor: '', createdAt: now, updatedAt: now, completedAt: null });
    expect(doc.notes[0]).toMatchObject({ kind: 'note', pinned: false, tags: [], meetingAt: null, createdAt: now });
    expect(doc.todos[0]).toMatchObject({ done: false, order: 0, subtasks: [], listId: null, createdAt: now });
  });

  it('keeps present fields even when they are null', () => {
    const doc = normalizeDocument({ cards: [{ id: 'c1', title: null, rank: null }] });
    expect(doc.cards[0]).toMatchObject({ title: null, rank: null });
  });

  it('gives stored views the view defaults, not the factory fields', () => {
    const doc = normalizeDocument({ boards: [{ id: 'b1', views: [{ id: 'v1', type: 'kanban', groupBy: 'status' }], statuses: null }] });
    const board = doc.boards[0];
    expect(board?.statuses).toEqual([]);
    expect(board?.views[0]).toMatchObject({ sort: { key: 'manual', desc: false }, visibleFields: [], filters: [], columnMetric: 'count', dateField: 'dueDate' });
    expect(board?.views[0]).not.toHaveProperty('hideDone');
  });

  it('fills roadmap and settings defaults, keeping stored values', () => {
    const doc = normalizeDocument({ roadmaps: [{ id: 'r1', zoom: 'week' }], settings: { theme: 'dark' } });
    expect(doc.roadmaps[0]).toMatchObject({ zoom: 'week', view: 'timeline', lanes: [], items: [], milestones: [] });
    expect(doc.settings).toEqual({ theme: 'dark', userName: '', onboarded: false, lastBackup: null, density: 'comfortable' });
  });

  it('drops list entries that are not records, so no reader meets a null', () => {
    const doc = normalizeDocument({ people: [null, 3, { id: 'u1' }], cards: ['x', { id: 'c1' }], boards: [{ id: 'b1', statuses: [null] }] });
    expect(doc.people.map((p) => p.id)).toEqual(['u1']);
    expect(doc.cards.map((c) => c.id)).toEqual(['c1']);
    expect(doc.boards[0]?.statuses).toEqual([]);
  });

  it('keeps unknown keys and fields through a save, listed keys first', () => {
    const stored = {
      extra: { a: 1 },
      settings: { theme: 'light', custom: true },
      version: 7,
      cards: [{ id: 'c1', boardId: 'b1', status: 's', custom: 'x' }],
      people: [{ id: 'u1', name: 'A', nickname: 'a' }],
    };
    const text = documentToJson(normalizeDocument(stored));
    const saved = JSON.parse(text) as Record<string, unknown>;
    expect(Object.keys(saved)).toEqual(['version', 'people', 'workstreams', 'boards', 'cards', 'sprints', 'roadmaps', 'notes', 'todoLists', 'todos', 'settings', 'extra']);
    expect(saved).toMatchObject({ version: 1, extra: { a: 1 }, settings: { custom: true }, cards: [{ custom: 'x' }], people: [{ nickname: 'a' }] });
  });

  it('keeps a stored "__proto__" key as data', () => {
    const doc = normalizeDocument(JSON.parse('{"__proto__": {"polluted": true}, "cards": []}'));
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
    expect(documentToJson(doc)).toContain('"__proto__":{"polluted":true}');
  });

  it('never fails on arbitrary JSON and is idempotent', () => {
    const record = (fields: Record<string, fc.Arbitrary<unknown>>) => fc.record(fields, { requiredKeys: [] });
    const loose = fc.oneof(fc.jsonValue(), fc.constant(null));
    const list = (item: fc.Arbitrary<unknown>) => fc.oneof(fc.array(item, { maxLength: 3 }), loose);
    const shaped = record({
      people: list(loose),
      boards: list(record({ id: fc.string(), views: list(loose), statuses: list(loose), extra: loose })),
      cards: list(record({ id: fc.string(), tags: loose, checklist: list(loose), props: loose, title: loose })),
      roadmaps: list(record({ lanes: loose, zoom: loose })),
      notes: list(record({ participants: loose, kind: loose })),
      todos: list(record({ subtasks: loose, done: loose })),
      settings: loose,
      other: loose,
    });
    fc.assert(
      fc.property(fc.oneof(fc.jsonValue(), shaped), (generated) => {
        // As read from storage: JSON text has no -0 (nor anything else JSON cannot carry).
        const value: unknown = JSON.parse(JSON.stringify(generated) ?? 'null');
        const once = normalizeDocument(value);
        expect(normalizeDocument(JSON.parse(documentToJson(once)))).toEqual(once);
      }),
    );
  });
});
