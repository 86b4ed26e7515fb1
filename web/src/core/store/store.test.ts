import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { emptyDocument } from '../model/document';
import type { WorkspaceData } from '../model/types';
import { memoryStorage } from '../storage/adapter';
import { makeBoard, makeCard } from '../testing/fixtures';
import { AppStore, type AppState } from './store';

function docWithCards(): WorkspaceData {
  return {
    ...emptyDocument(),
    boards: [makeBoard({ id: 'b1' })],
    cards: [makeCard({ id: 'c1', boardId: 'b1' }), makeCard({ id: 'c2', boardId: 'b1' })],
  };
}

function readyStore(data: WorkspaceData = docWithCards()): AppStore {
  const store = new AppStore();
  store.set({ data, ready: true });
  return store;
}

const setTitle = (id: string, title: string) => (d: WorkspaceData) => {
  const card = d.cards.find((c) => c.id === id);
  if (card) card.title = title;
};

const labels = (store: AppStore) => store.getState().past.map((e) => e.label);
const toastTexts = (store: AppStore) => store.getState().toasts.map((t) => t.text);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date(2025, 2, 3, 9, 0));
});
afterEach(() => vi.useRealTimers());

describe('update', () => {
  it('shares every untouched record with the previous document', () => {
    const store = readyStore();
    const before = store.data;
    store.update('Titolo card', setTitle('c2', 'Nuovo'));
    const after = store.data;
    expect(after).not.toBe(before);
    expect(after.cards).not.toBe(before.cards);
    expect(after.cards[0]).toBe(before.cards[0]);
    expect(after.cards[1]?.title).toBe('Nuovo');
    expect(after.boards).toBe(before.boards);
    expect(after.settings).toBe(before.settings);
    expect(store.getState().past[0]?.data).toBe(before);
  });

  it('records nothing, keeps the redo stack and tells no listener when nothing changed', () => {
    const store = readyStore();
    store.update('Titolo card', setTitle('c1', 'A'));
    store.undo();
    const listener = vi.fn();
    store.subscribe(listener);
    const before = store.getState();
    store.update('Titolo card', setTitle('c1', 'c1'));
    expect(store.getState()).toBe(before);
    expect(store.getState().future).toHaveLength(1);
    expect(listener).not.toHaveBeenCalled();
  });

  it('ignores what a change function returns', () => {
    const store = readyStore();
    store.update('Tema', (d) => (d.settings.theme = 'dark') as unknown as void);
    expect(store.data.settings.theme).toBe('dark');
  });

  it('leaves the store unchanged when the change fails', () => {
    const store = readyStore();
    const before = store.getState();
    expect(() =>
      store.update('x', (d) => {
        d.settings.theme = 'dark';
        throw new Error('boom');
      }),
    ).toThrow('boom');
    expect(store.getState()).toBe(before);
  });

  it.each([
    { gaps: [500, 500], steps: ['Titolo card'] },
    { gaps: [500, 2000], steps: ['Titolo card', 'Titolo card'] },
    { gaps: [1400, 1400, 1400], steps: ['Titolo card'] }, // the window slides with each change
    { gaps: [1500], steps: ['Titolo card', 'Titolo card'] },
  ])('coalesces keystrokes $gaps ms apart into $steps.length step(s)', ({ gaps, steps }) => {
    const store = readyStore();
    const original = store.data;
    let title = '';
    const type = () => {
      title += 'a';
      store.update('Titolo card', setTitle('c1', title), { coalesce: 'card:c1:title' });
    };
    type();
    for (const gap of gaps) {
      vi.advanceTimersByTime(gap);
      type();
    }
    expect(labels(store)).toEqual(steps);
    expect(store.getState().past[0]?.data).toBe(original);
  });

  it('ends a coalescing run at a change with another key or none, also one without history', () => {
    const store = readyStore();
    store.update('Titolo card', setTitle('c1', 'a'), { coalesce: 'k' });
    store.update('Preferiti', (d) => void (d.boards[0]!.favorite = true), { history: false });
    store.update('Titolo card', setTitle('c1', 'ab'), { coalesce: 'k' });
    expect(labels(store)).toEqual(['Titolo card', 'Titolo card']);
    expect(store.getState().lastCoalesce).toEqual({ key: 'k', at: Date.now() });
  });

  it('lets an undo take back later changes made without history', () => {
    const store = readyStore();
    store.update('Titolo card', setTitle('c1', 'Nuovo'));
    store.update('Preferiti', (d) => void (d.boards[0]!.favorite = true), { history: false });
    expect(store.getState().past).toHaveLength(1);
    store.undo();
    expect(store.data.boards[0]?.favorite).toBe(false);
    expect(store.data.cards[0]?.title).toBe('c1');
  });

  it('keeps the last 120 steps', () => {
    const store = readyStore();
    for (let i = 1; i <= 121; i += 1) store.update(`Passo ${i}`, setTitle('c1', `t${i}`));
    expect(store.getState().past).toHaveLength(120);
    expect(labels(store)[0]).toBe('Passo 2');
    for (let i = 0; i < 120; i += 1) store.undo();
    expect(store.data.cards[0]?.title).toBe('t1');
    const toastsBefore = store.getState().toasts;
    store.undo();
    expect(store.getState().toasts).toBe(toastsBefore);
  });
});

describe('undo and redo', () => {
  it('step back and forth with their toasts and keep redo until the next recorded change', () => {
    const store = readyStore();
    store.update('Titolo card', setTitle('c1', 'A'));
    store.update('Nuova card', setTitle('c2', 'B'));
    store.undo();
    expect(store.data.cards[1]?.title).toBe('c2');
    expect(toastTexts(store)).toEqual(['Annullato: Nuova card']);
    store.undo();
    store.redo();
    expect(store.data.cards[0]?.title).toBe('A');
    expect(toastTexts(store).at(-1)).toBe('Ripristinato: Titolo card');
    expect(store.getState().future.map((e) => e.label)).toEqual(['Nuova card']);
    store.update('Vista', (d) => void (d.settings.density = 'compact'), { history: false });
    expect(store.getState().future).toHaveLength(1);
    store.update('Titolo card', setTitle('c1', 'C'));
    expect(store.getState().future).toEqual([]);
  });

  it('do nothing on empty stacks', () => {
    const store = readyStore();
    const before = store.getState();
    store.undo();
    store.redo();
    expect(store.getState()).toBe(before);
  });

  it('break a coalescing run', () => {
    const store = readyStore();
    store.update('Titolo card', setTitle('c1', 'a'), { coalesce: 'k' });
    store.undo();
    store.update('Titolo card', setTitle('c1', 'b'), { coalesce: 'k' });
    expect(labels(store)).toEqual(['Titolo card']);
    expect(store.getState().past[0]?.data.cards[0]?.title).toBe('c1');
  });

  it('replaceData installs a document as one undoable step', () => {
    const store = readyStore();
    const original = store.data;
    store.replaceData(emptyDocument(), 'Svuota tutto');
    expect(store.data.cards).toEqual([]);
    store.undo();
    expect(store.data).toBe(original);
    expect(toastTexts(store)).toEqual(['Annullato: Svuota tutto']);
  });
});

describe('navigation', () => {
  it('keeps the card panel on the same route and closes it elsewhere', () => {
    const store = readyStore();
    store.navigate({ page: 'board', boardId: 'b1' });
    store.openCard('c1');
    store.navigate({ page: 'board', boardId: 'b1' });
    expect(store.getState().openCardId).toBe('c1');
    expect(store.getState().backStack).toEqual([{ page: 'home' }]);
    store.navigate({ page: 'board', boardId: 'b1', tab: 'backlog' });
    expect(store.getState().openCardId).toBeNull();
  });

  it('goes back at most 50 times after 51 navigations', () => {
    const store = readyStore();
    for (let i = 0; i < 51; i += 1) store.navigate({ page: 'notes', noteId: `n${i}` });
    let backs = 0;
    while (store.getState().backStack.length > 0) {
      store.goBack();
      backs += 1;
    }
    expect(backs).toBe(50);
    expect(store.getState().route).toEqual({ page: 'notes', noteId: 'n0' });
    store.openCard('c1');
    store.goBack();
    expect(store.getState().openCardId).toBe('c1');
  });
});

describe('toasts', () => {
  it('shows at most four, oldest first', () => {
    const store = readyStore();
    for (const text of ['1', '2', '3', '4', '5']) store.toast(text);
    expect(toastTexts(store)).toEqual(['2', '3', '4', '5']);
  });

  it('dismisses a plain toast after 3.2 s and one with an action after 6 s', () => {
    const store = readyStore();
    store.toast('plain');
    store.toast('azione', { actionLabel: 'Annulla', action: () => {} });
    vi.advanceTimersByTime(3199);
    expect(toastTexts(store)).toEqual(['plain', 'azione']);
    vi.advanceTimersByTime(1);
    expect(toastTexts(store)).toEqual(['azione']);
    vi.advanceTimersByTime(6000 - 3200);
    expect(toastTexts(store)).toEqual([]);
  });
});

describe('remote changes', () => {
  it('survive undo and redo', () => {
    const store = readyStore();
    store.update('Titolo card', setTitle('c1', 'locale'));
    store.update('Titolo card', setTitle('c2', 'locale'));
    store.applyRemotePatch((d) => {
      d.cards.push(makeCard({ id: 'remote', boardId: 'b1' }));
      const card = d.cards.find((c) => c.id === 'c1');
      if (card) card.icon = '🌍';
    });
    store.undo();
    store.undo();
    expect(store.data.cards.map((c) => c.id)).toEqual(['c1', 'c2', 'remote']);
    expect(store.data.cards[0]).toMatchObject({ title: 'c1', icon: '🌍' });
    store.redo();
    expect(store.data.cards[0]).toMatchObject({ title: 'locale', icon: '🌍' });
    expect(store.data.cards).toHaveLength(3);
  });

  it('are flagged while listeners run and leave route and coalescing alone', () => {
    const store = readyStore();
    store.navigate({ page: 'settings' });
    store.update('Titolo card', setTitle('c1', 'a'), { coalesce: 'k' });
    const seen: boolean[] = [];
    store.subscribe(() => seen.push(store.isApplyingRemote()));
    store.applyRemotePatch(setTitle('c2', 'remoto'));
    expect(seen).toEqual([true]);
    expect(store.isApplyingRemote()).toBe(false);
    expect(store.getState().route).toEqual({ page: 'settings' });
    store.update('Titolo card', setTitle('c1', 'ab'), { coalesce: 'k' });
    expect(labels(store)).toEqual(['Titolo card']);
  });

  it('replaceForSpace starts the other space afresh', () => {
    const store = readyStore();
    store.update('Titolo card', setTitle('c1', 'a'));
    store.navigate({ page: 'board', boardId: 'b1' });
    store.openCard('c1');
    const other = emptyDocument();
    let flagged = false;
    store.subscribe(() => (flagged = store.isApplyingRemote()));
    store.replaceForSpace(other);
    expect(flagged).toBe(true);
    expect(store.getState()).toMatchObject({ data: other, past: [], future: [], lastCoalesce: null, route: { page: 'home' }, backStack: [], openCardId: null });
  });
});

describe('listeners', () => {
  it('run in subscription order with the new and previous state, and may call the store', () => {
    const store = readyStore();
    const calls: string[] = [];
    store.subscribe((state, previous) => {
      calls.push(`first ${previous.data.settings.lastBackup}→${state.data.settings.lastBackup}`);
      if (state.data.settings.lastBackup === null) {
        store.update('backup', (d) => void (d.settings.lastBackup = '2025-03-03'), { history: false });
      }
    });
    const unsubscribe = store.subscribe(() => calls.push('second'));
    store.update('Titolo card', setTitle('c1', 'a'));
    expect(calls).toEqual(['first null→null', 'first null→2025-03-03', 'second', 'second']);
    unsubscribe();
    store.openCard('c1');
    expect(calls.filter((c) => c === 'second')).toHaveLength(2);
  });
});

describe('init', () => {
  const readyState = (store: AppStore): Partial<AppState> => {
    const { ready, loadError } = store.getState();
    return { ready, loadError };
  };

  it('stops at a load error and never writes when the stored text is not JSON', async () => {
    const storage = memoryStorage({ '': '{"version": 1,' });
    const startAutosave = vi.fn();
    const store = new AppStore({ storage, startAutosave });
    await store.init();
    let parserMessage = '';
    try {
      JSON.parse('{"version": 1,');
    } catch (error) {
      parserMessage = (error as Error).message;
    }
    expect(readyState(store)).toEqual({ ready: true, loadError: parserMessage });
    expect(store.data).toEqual(emptyDocument());
    expect(startAutosave).not.toHaveBeenCalled();
    expect(storage.writeCount()).toBe(0);
    expect(storage.texts.get('')).toBe('{"version": 1,');
  });

  it('ends in the load-error state when the storage fails', async () => {
    const storage = memoryStorage();
    storage.loadDocumentText = () => Promise.reject('Permesso negato');
    const store = new AppStore({ storage });
    await store.init();
    expect(readyState(store)).toEqual({ ready: true, loadError: 'Permesso negato' });
  });

  it('normalises the stored document and starts the autosave once', async () => {
    const storage = memoryStorage({ '': JSON.stringify({ settings: { userName: 'Ada' }, custom: 1 }) });
    const startAutosave = vi.fn();
    const store = new AppStore({ storage, startAutosave });
    await store.init();
    expect(readyState(store)).toEqual({ ready: true, loadError: null });
    expect(store.data.settings).toMatchObject({ userName: 'Ada', density: 'comfortable' });
    expect(store.data).toHaveProperty('custom', 1);
    await store.init();
    expect(startAutosave).toHaveBeenCalledTimes(1);
    expect(startAutosave).toHaveBeenCalledWith(store);
  });

  it('starts empty without stored text and hands a space slot to its parser', async () => {
    const storage = memoryStorage({ space1: 'cached' });
    const store = new AppStore({ storage });
    await store.init();
    expect(store.data).toEqual(emptyDocument());
    const parse = vi.fn((text: string | null) => ({ ...emptyDocument(), settings: { ...emptyDocument().settings, userName: String(text) } }));
    await store.init({ slot: 'space1', parse });
    expect(parse).toHaveBeenCalledWith('cached');
    expect(store.data.settings.userName).toBe('cached');
  });
});
