import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Sprint } from '../model/types';
import { store } from '../store/store';
import { makeBoard, makeCard, resetStore } from '../testing/fixtures';
import { requestCelebration } from './celebration';
import { addSprint, closeSprint, deleteSprint, editSprint, startSprint } from './sprints';

vi.mock('./celebration', () => ({ requestCelebration: vi.fn() }));

// Wednesday 5 March 2025, 10:30 local time.
const NOW = new Date(2025, 2, 5, 10, 30);

function makeSprint(fields: Partial<Sprint> & { id: string }): Sprint {
  return {
    boardId: 'b1',
    name: fields.id,
    goal: '',
    startDate: '2025-03-01',
    endDate: '2025-03-14',
    state: 'planned',
    createdAt: 0,
    closedAt: null,
    committedPoints: null,
    completedPoints: null,
    ...fields,
  };
}

const sprintOf = (id: string) => store.data.sprints.find((sprint) => sprint.id === id);
const cardOf = (id: string) => store.data.cards.find((card) => card.id === id);
const labels = () => store.getState().past.map((entry) => entry.label);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  vi.mocked(requestCelebration).mockClear();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('addSprint', () => {
  it.each<[string, Sprint[], string, string, string]>([
    ['no sprint yet: today', [], '2025-03-05', '2025-03-18', 'Sprint 1'],
    [
      'after an active sprint ending on the 14th: the 15th',
      [makeSprint({ id: 'a', endDate: '2025-03-14', state: 'active' })],
      '2025-03-15',
      '2025-03-28',
      'Sprint 2',
    ],
    [
      'after only closed sprints: today',
      [
        makeSprint({ id: 'a', endDate: '2025-02-14', state: 'closed' }),
        makeSprint({ id: 'b', endDate: '2025-02-28', state: 'closed' }),
      ],
      '2025-03-05',
      '2025-03-18',
      'Sprint 3',
    ],
    [
      'the latest end decides, not the document order',
      [
        makeSprint({ id: 'a', endDate: '2025-04-10', state: 'planned' }),
        makeSprint({ id: 'b', endDate: '2025-03-14', state: 'active' }),
      ],
      '2025-04-11',
      '2025-04-24',
      'Sprint 3',
    ],
    [
      'among equal ends the last in document order decides (closed)',
      [
        makeSprint({ id: 'a', endDate: '2025-03-14', state: 'planned' }),
        makeSprint({ id: 'b', endDate: '2025-03-14', state: 'closed' }),
      ],
      '2025-03-05',
      '2025-03-18',
      'Sprint 3',
    ],
    [
      'among equal ends the last in document order decides (planned)',
      [
        makeSprint({ id: 'a', endDate: '2025-03-14', state: 'closed' }),
        makeSprint({ id: 'b', endDate: '2025-03-14', state: 'planned' }),
      ],
      '2025-03-15',
      '2025-03-28',
      'Sprint 3',
    ],
    [
      'sprints of other boards do not count',
      [makeSprint({ id: 'a', boardId: 'b2', endDate: '2025-04-30', state: 'active' })],
      '2025-03-05',
      '2025-03-18',
      'Sprint 1',
    ],
  ])('%s', (_case, sprints, startDate, endDate, name) => {
    resetStore({ boards: [makeBoard({ id: 'b1' }), makeBoard({ id: 'b2' })], sprints });
    const id = addSprint('b1');
    expect(sprintOf(id)).toMatchObject({ boardId: 'b1', startDate, endDate, name });
  });

  it('appends a planned sprint with empty figures and lays the given fields over it', () => {
    resetStore({ boards: [makeBoard({ id: 'b1' })] });
    const id = addSprint('b1', { goal: 'Rilascio beta', name: 'Beta' });
    expect(id).toMatch(/^sp/);
    expect(sprintOf(id)).toEqual({
      id,
      boardId: 'b1',
      name: 'Beta',
      goal: 'Rilascio beta',
      startDate: '2025-03-05',
      endDate: '2025-03-18',
      state: 'planned',
      createdAt: NOW.getTime(),
      closedAt: null,
      committedPoints: null,
      completedPoints: null,
    });
    expect(labels()).toEqual(['Nuovo sprint']);
  });

  it('lasts two weeks from a start given alone', () => {
    resetStore({ boards: [makeBoard({ id: 'b1' })] });
    const id = addSprint('b1', { startDate: '2025-06-02' });
    expect(sprintOf(id)).toMatchObject({ startDate: '2025-06-02', endDate: '2025-06-15' });
  });

  it('adds nothing to a missing board but still returns an id', () => {
    resetStore({ boards: [] });
    expect(addSprint('nope')).toMatch(/^sp/);
    expect(store.data.sprints).toEqual([]);
    expect(labels()).toEqual([]);
  });
});

describe('editSprint', () => {
  it('coalesces a burst of edits of one sprint into one step', () => {
    resetStore({ sprints: [makeSprint({ id: 'sp1', goal: '' })] });
    editSprint('sp1', { goal: 'R' });
    vi.advanceTimersByTime(500);
    editSprint('sp1', { goal: 'Ri' });
    expect(sprintOf('sp1')?.goal).toBe('Ri');
    expect(labels()).toEqual(['Modifica sprint']);
    store.undo();
    expect(sprintOf('sp1')?.goal).toBe('');
  });

  it('records nothing for a missing sprint', () => {
    resetStore({ sprints: [] });
    editSprint('nope', { goal: 'x' });
    expect(labels()).toEqual([]);
  });
});

describe('startSprint', () => {
  it.each([
    ['planned for next week: moved to today, same length', '2025-03-10', '2025-03-23', '2025-03-05', '2025-03-18'],
    ['starting tomorrow: moved to today', '2025-03-06', '2025-03-09', '2025-03-05', '2025-03-08'],
    ['starting today: kept', '2025-03-05', '2025-03-18', '2025-03-05', '2025-03-18'],
    ['started in the past: kept', '2025-02-20', '2025-03-05', '2025-02-20', '2025-03-05'],
  ])('%s', (_case, startDate, endDate, newStart, newEnd) => {
    resetStore({ sprints: [makeSprint({ id: 'sp1', startDate, endDate })] });
    startSprint('sp1');
    expect(sprintOf('sp1')).toMatchObject({ state: 'active', startDate: newStart, endDate: newEnd });
    expect(labels()).toEqual(['Avvia sprint']);
  });

  it('records nothing for a missing sprint', () => {
    resetStore({ sprints: [] });
    startSprint('nope');
    expect(labels()).toEqual([]);
  });
});

describe('closeSprint', () => {
  // 8 committed points (5 + 2 + 1 + none), 5 of them done; the archived card does not count.
  function seed() {
    resetStore({
      boards: [makeBoard({ id: 'b1' })],
      sprints: [
        makeSprint({ id: 'sp1', name: 'Sprint 3', state: 'active' }),
        makeSprint({ id: 'sp2', name: 'Sprint 4', startDate: '2025-03-15', endDate: '2025-03-28' }),
      ],
      cards: [
        makeCard({ id: 'done5', boardId: 'b1', sprintId: 'sp1', status: 's-done', points: 5 }),
        makeCard({ id: 'open2', boardId: 'b1', sprintId: 'sp1', points: 2, updatedAt: 111 }),
        makeCard({ id: 'open1', boardId: 'b1', sprintId: 'sp1', points: 1, updatedAt: 222 }),
        makeCard({ id: 'doneNone', boardId: 'b1', sprintId: 'sp1', status: 's-done' }),
        makeCard({ id: 'archived', boardId: 'b1', sprintId: 'sp1', points: 13, archived: true }),
        makeCard({ id: 'elsewhere', boardId: 'b1', sprintId: 'sp2', points: 3 }),
      ],
    });
  }

  it.each([
    ['backlog', null, 'Riportata nel backlog alla chiusura di “Sprint 3”'],
    ['sp2', 'sp2', 'Riportata nello sprint successivo alla chiusura di “Sprint 3”'],
  ])('freezes 8 committed and 5 completed points and carries open cards to %s', (destination, sprintId, text) => {
    seed();
    closeSprint('sp1', destination);

    expect(sprintOf('sp1')).toMatchObject({
      state: 'closed',
      closedAt: NOW.getTime(),
      committedPoints: 8,
      completedPoints: 5,
    });
    for (const id of ['open2', 'open1']) {
      expect(cardOf(id)?.sprintId).toBe(sprintId);
      expect(cardOf(id)?.activity).toEqual([{ at: NOW.getTime(), text }]);
    }
    expect(cardOf('open2')?.updatedAt).toBe(111);
    expect(cardOf('open1')?.updatedAt).toBe(222);
    // Done and archived cards stay in the closed sprint, untouched.
    for (const id of ['done5', 'doneNone', 'archived']) {
      expect(cardOf(id)).toMatchObject({ sprintId: 'sp1', activity: [] });
    }
    expect(cardOf('elsewhere')?.sprintId).toBe('sp2');
    expect(labels()).toEqual(['Chiudi sprint']);
    expect(requestCelebration).toHaveBeenCalledExactlyOnceWith('sprint');
  });

  it('undoes as one step', () => {
    seed();
    const before = store.data;
    closeSprint('sp1', 'sp2');
    store.undo();
    expect(store.data).toBe(before);
  });

  it.each([
    ['the sprint itself', 'sp1'],
    ['a missing sprint', 'nope'],
  ])('sends open cards to the backlog when the destination is %s', (_case, destination) => {
    seed();
    closeSprint('sp1', destination);
    expect(cardOf('open2')?.sprintId).toBeNull();
    expect(cardOf('open2')?.activity[0]?.text).toBe('Riportata nel backlog alla chiusura di “Sprint 3”');
  });

  it('sends open cards to the backlog rather than into a sprint of another board', () => {
    seed();
    store.set({
      data: { ...store.data, sprints: [...store.data.sprints, makeSprint({ id: 'other', boardId: 'b2' })] },
    });
    closeSprint('sp1', 'other');
    expect(cardOf('open2')?.sprintId).toBeNull();
  });

  it('does nothing and celebrates nothing for a missing sprint', () => {
    seed();
    closeSprint('nope', 'backlog');
    expect(labels()).toEqual([]);
    expect(requestCelebration).not.toHaveBeenCalled();
  });
});

describe('deleteSprint', () => {
  it('removes the sprint and returns its cards to the backlog', () => {
    resetStore({
      sprints: [makeSprint({ id: 'sp1' }), makeSprint({ id: 'sp2' })],
      cards: [
        makeCard({ id: 'c1', boardId: 'b1', sprintId: 'sp1' }),
        makeCard({ id: 'c2', boardId: 'b1', sprintId: 'sp2' }),
      ],
    });
    deleteSprint('sp1');
    expect(store.data.sprints.map((sprint) => sprint.id)).toEqual(['sp2']);
    expect(cardOf('c1')?.sprintId).toBeNull();
    expect(cardOf('c2')?.sprintId).toBe('sp2');
    expect(labels()).toEqual(['Elimina sprint']);
  });

  it('leaves cards pointing at an already missing sprint alone', () => {
    resetStore({ cards: [makeCard({ id: 'c1', boardId: 'b1', sprintId: 'gone' })] });
    deleteSprint('gone');
    expect(labels()).toEqual([]);
  });
});
