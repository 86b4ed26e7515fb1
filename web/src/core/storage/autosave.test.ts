// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { documentToJson, emptyDocument } from '../model/document';
import type { WorkspaceData } from '../model/types';
import { AppStore, type SaveStatus } from '../store/store';
import { memoryStorage, type MemoryStorage } from './adapter';
import { Autosave, startAutosave } from './autosave';

const TODAY = '2025-03-03';

function onboarded(lastBackup: string | null = null): WorkspaceData {
  const doc = emptyDocument();
  return { ...doc, settings: { ...doc.settings, userName: 'Ada', onboarded: true, lastBackup } };
}

function setup(data: WorkspaceData = emptyDocument(), storage: MemoryStorage = memoryStorage()) {
  const store = new AppStore({ storage });
  store.set({ data, ready: true });
  const autosave = new Autosave(store);
  autosave.start();
  const statuses: SaveStatus[] = [];
  store.subscribe((state, previous) => {
    if (state.saveStatus !== previous.saveStatus) statuses.push(state.saveStatus);
  });
  return { store, storage, autosave, statuses };
}

const rename = (store: AppStore, name: string) =>
  store.update('Nome', (d) => {
    d.settings.userName = name;
  });

const stored = (storage: MemoryStorage, slot = '') => {
  const text = storage.texts.get(slot);
  return text === undefined ? undefined : (JSON.parse(text) as WorkspaceData);
};

function deferred() {
  let resolve = () => {};
  const promise = new Promise<void>((done) => {
    resolve = done;
  });
  return { promise, resolve };
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date(2025, 2, 3, 9, 0));
});
afterEach(() => vi.useRealTimers());

describe('debounced saving', () => {
  it('writes once, 450 ms after the last of a burst of edits', async () => {
    const { store, storage, statuses } = setup();
    const save = vi.spyOn(storage, 'saveDocumentText');
    rename(store, 'A');
    await vi.advanceTimersByTimeAsync(200);
    rename(store, 'B');
    await vi.advanceTimersByTimeAsync(200);
    rename(store, 'C');
    await vi.advanceTimersByTimeAsync(449);
    expect(save).not.toHaveBeenCalled();
    expect(store.getState().saveStatus).toBe('saving');
    await vi.advanceTimersByTimeAsync(1);
    expect(save).toHaveBeenCalledTimes(1);
    expect(save).toHaveBeenCalledWith(documentToJson(store.data), null);
    expect(statuses).toEqual(['saving', 'saved']);
    await vi.advanceTimersByTimeAsync(5000);
    expect(save).toHaveBeenCalledTimes(1);
  });

  it('ignores state changes that leave the document alone', async () => {
    const { store, storage } = setup();
    store.set({ paletteOpen: true });
    store.navigate({ page: 'settings' });
    await vi.advanceTimersByTimeAsync(1000);
    expect(storage.writeCount()).toBe(0);
    expect(store.getState().saveStatus).toBe('saved');
  });

  it('is started by the store after a successful load', async () => {
    const storage = memoryStorage({ '': documentToJson(emptyDocument()) });
    const store = new AppStore({ storage, startAutosave });
    await store.init();
    rename(store, 'A');
    await vi.advanceTimersByTimeAsync(450);
    expect(stored(storage)?.settings.userName).toBe('A');
  });

  it('never writes over data that a later load could not read', async () => {
    const storage = memoryStorage({ '': documentToJson(emptyDocument()) });
    const store = new AppStore({ storage, startAutosave });
    await store.init();
    storage.texts.set('', '{rotto');
    await store.init();
    expect(store.getState().loadError).not.toBeNull();
    rename(store, 'A');
    await vi.advanceTimersByTimeAsync(1000);
    expect(storage.writeCount()).toBe(0);
    expect(storage.texts.get('')).toBe('{rotto');
    expect(store.getState().saveStatus).toBe('saved');
  });
});

describe('daily backup', () => {
  it('backs up the first save of the day and stamps lastBackup without an undo step', async () => {
    const { store, storage } = setup(onboarded('2025-03-02'));
    rename(store, 'Bea');
    await vi.advanceTimersByTimeAsync(450);
    const first = storage.texts.get('');
    expect([...storage.backups.keys()]).toEqual([TODAY]);
    expect(storage.backups.get(TODAY)).toBe(first);
    expect(stored(storage)?.settings.lastBackup).toBe('2025-03-02');
    expect(store.data.settings.lastBackup).toBe(TODAY);
    expect(store.getState().past.map((entry) => entry.label)).toEqual(['Nome']);
    // The stamp is itself a change, written by one more pass.
    expect(store.getState().saveStatus).toBe('saving');
    await vi.advanceTimersByTimeAsync(450);
    expect(stored(storage)?.settings.lastBackup).toBe(TODAY);
    expect(store.getState().saveStatus).toBe('saved');

    rename(store, 'Cleo');
    await vi.advanceTimersByTimeAsync(450);
    expect(stored(storage)?.settings.userName).toBe('Cleo');
    expect(storage.backups.size).toBe(1);

    vi.setSystemTime(new Date(2025, 2, 4, 9, 0));
    rename(store, 'Dora');
    await vi.advanceTimersByTimeAsync(450);
    expect([...storage.backups.keys()]).toEqual([TODAY, '2025-03-04']);
  });

  it.each([
    ['before onboarding', emptyDocument(), null],
    ['when today is already backed up', onboarded(TODAY), null],
    ['while a cloud space is open', onboarded(), 'team-1'],
  ])('makes no backup %s', async (_, data, slot) => {
    const { store, storage, autosave } = setup(data);
    autosave.setSaveTarget(slot);
    rename(store, 'Bea');
    await vi.advanceTimersByTimeAsync(2000);
    expect(stored(storage, slot ?? '')?.settings.userName).toBe('Bea');
    expect(storage.backups.size).toBe(0);
    expect(store.data.settings.lastBackup).toBe(data.settings.lastBackup);
  });
});

describe('failures', () => {
  it('reports a failed save with its text and keeps the document', async () => {
    const { store, storage, statuses } = setup();
    vi.spyOn(storage, 'saveDocumentText').mockRejectedValueOnce(new Error('Accesso negato.'));
    rename(store, 'Bea');
    const doc = store.data;
    await vi.advanceTimersByTimeAsync(450);
    expect(store.getState()).toMatchObject({ saveStatus: 'error', saveError: 'Accesso negato.' });
    expect(store.data).toBe(doc);
    expect(statuses).toEqual(['saving', 'error']);

    // Nothing is retried until the next change, which clears the error once it is written.
    await vi.advanceTimersByTimeAsync(5000);
    expect(storage.texts.size).toBe(0);
    rename(store, 'Cleo');
    await vi.advanceTimersByTimeAsync(450);
    expect(store.getState()).toMatchObject({ saveStatus: 'saved', saveError: null });
    expect(stored(storage)?.settings.userName).toBe('Cleo');
  });

  it('leaves lastBackup unstamped after a failed backup, so that the next pass tries again', async () => {
    const { store, storage } = setup(onboarded());
    const backup = vi.spyOn(storage, 'writeBackup').mockRejectedValueOnce('nome file non valido');
    rename(store, 'Bea');
    await vi.advanceTimersByTimeAsync(450);
    expect(store.getState()).toMatchObject({ saveStatus: 'error', saveError: 'nome file non valido' });
    expect(stored(storage)?.settings.userName).toBe('Bea');
    expect(store.data.settings.lastBackup).toBeNull();

    rename(store, 'Cleo');
    await vi.advanceTimersByTimeAsync(450);
    expect(backup).toHaveBeenCalledTimes(2);
    expect(storage.backups.get(TODAY)).toBe(storage.texts.get(''));
    expect(store.data.settings.lastBackup).toBe(TODAY);
  });

  it('reports a serialiser that throws as a failed pass', async () => {
    const { store, storage, autosave } = setup();
    autosave.setSaveTarget('team-1', () => {
      throw new Error('cache illeggibile');
    });
    rename(store, 'Bea');
    await vi.advanceTimersByTimeAsync(450);
    expect(store.getState()).toMatchObject({ saveStatus: 'error', saveError: 'cache illeggibile' });
    expect(storage.writeCount()).toBe(0);
  });
});

describe('flushSave', () => {
  it('runs a pending save at once and completes only when it is written', async () => {
    const { store, storage, autosave } = setup();
    const write = deferred();
    const save = vi.spyOn(storage, 'saveDocumentText').mockReturnValueOnce(write.promise);
    rename(store, 'Bea');
    await vi.advanceTimersByTimeAsync(100);
    let done = false;
    const flushed = autosave.flushSave().then(() => {
      done = true;
    });
    expect(save).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(0);
    expect(done).toBe(false);
    write.resolve();
    await flushed;
    expect(store.getState().saveStatus).toBe('saved');
    await vi.advanceTimersByTimeAsync(1000);
    expect(save).toHaveBeenCalledTimes(1);
  });

  it('returns at once when nothing was ever saved, and waits for a pass already running', async () => {
    const { store, storage, autosave } = setup();
    await expect(autosave.flushSave()).resolves.toBeUndefined();
    const write = deferred();
    vi.spyOn(storage, 'saveDocumentText').mockReturnValueOnce(write.promise);
    rename(store, 'Bea');
    await vi.advanceTimersByTimeAsync(450);
    let done = false;
    const flushed = autosave.flushSave().then(() => {
      done = true;
    });
    await vi.advanceTimersByTimeAsync(0);
    expect(done).toBe(false);
    write.resolve();
    await flushed;
  });

  it('also writes the backup stamp before completing', async () => {
    const { store, storage, autosave } = setup(onboarded());
    rename(store, 'Bea');
    await autosave.flushSave();
    expect(storage.backups.has(TODAY)).toBe(true);
    expect(stored(storage)?.settings.lastBackup).toBe(TODAY);
    expect(store.getState().saveStatus).toBe('saved');
  });
});

it('writes a pending edit at once when the page goes away', async () => {
  const { store, storage } = setup();
  rename(store, 'Bea');
  await vi.advanceTimersByTimeAsync(100);
  window.dispatchEvent(new Event('pagehide'));
  expect(JSON.parse(storage.texts.get('') ?? 'null')).toMatchObject({ settings: { userName: 'Bea' } });
});

describe('overlapping passes', () => {
  it.each([
    ['the older pass succeeds late', 'ok', 'fail', { saveStatus: 'error', saveError: 'disco pieno' }],
    ['the older pass fails late', 'fail', 'ok', { saveStatus: 'saved', saveError: null }],
  ] as const)('lets the newest pass decide the status when %s', async (_, older, newer, expected) => {
    const { store, storage } = setup();
    let settleOlder = (_failed: boolean) => {};
    const olderWrite = new Promise<void>((resolve, reject) => {
      settleOlder = (failed) => (failed ? reject(new Error('disco pieno')) : resolve());
    });
    const save = vi
      .spyOn(storage, 'saveDocumentText')
      .mockReturnValueOnce(olderWrite)
      .mockImplementationOnce(async () => {
        if (newer === 'fail') throw new Error('disco pieno');
      });
    rename(store, 'A');
    await vi.advanceTimersByTimeAsync(450);
    rename(store, 'B');
    await vi.advanceTimersByTimeAsync(450);
    expect(save).toHaveBeenCalledTimes(2);
    settleOlder(older === 'fail');
    await vi.advanceTimersByTimeAsync(0);
    expect(store.getState()).toMatchObject(expected);
  });

  it('stays "saving" when a change arrives while a pass is writing', async () => {
    const { store, storage } = setup();
    const slow = deferred();
    vi.spyOn(storage, 'saveDocumentText').mockReturnValueOnce(slow.promise);
    rename(store, 'A');
    await vi.advanceTimersByTimeAsync(450);
    rename(store, 'B');
    slow.resolve();
    await vi.advanceTimersByTimeAsync(0);
    expect(store.getState().saveStatus).toBe('saving');
    await vi.advanceTimersByTimeAsync(450);
    expect(store.getState().saveStatus).toBe('saved');
    expect(stored(storage)?.settings.userName).toBe('B');
  });
});

describe('setSaveTarget', () => {
  it('writes to the slot with the given serialiser, and null returns to the local document', async () => {
    const { store, storage, autosave } = setup(onboarded());
    autosave.setSaveTarget('team-1', (doc) => `cache:${doc.settings.userName}`);
    rename(store, 'Bea');
    await vi.advanceTimersByTimeAsync(450);
    expect(storage.texts.get('team-1')).toBe('cache:Bea');
    expect(storage.texts.has('')).toBe(false);

    autosave.setSaveTarget(null);
    rename(store, 'Cleo');
    await vi.advanceTimersByTimeAsync(450);
    expect(storage.texts.get('team-1')).toBe('cache:Bea');
    expect(storage.texts.get('')).toBe(storage.backups.get(TODAY));
    expect(stored(storage)?.settings.userName).toBe('Cleo');
  });

  it('treats an empty slot as the local document', async () => {
    const { store, storage, autosave } = setup();
    const save = vi.spyOn(storage, 'saveDocumentText');
    autosave.setSaveTarget('');
    rename(store, 'Bea');
    await vi.advanceTimersByTimeAsync(450);
    expect(save).toHaveBeenCalledWith(expect.any(String), null);
  });

  it('leaves a pass that has begun writing to the slot it began with', async () => {
    const { store, storage, autosave } = setup();
    const slow = deferred();
    const save = vi.spyOn(storage, 'saveDocumentText').mockReturnValueOnce(slow.promise);
    rename(store, 'Bea');
    await vi.advanceTimersByTimeAsync(450);
    autosave.setSaveTarget('team-1');
    slow.resolve();
    await autosave.flushSave();
    expect(save).toHaveBeenCalledTimes(1);
    expect(save).toHaveBeenLastCalledWith(expect.any(String), null);
  });
});
