import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { documentToJson, emptyDocument } from '../model/document';
import type { WorkspaceData } from '../model/types';
import { store } from '../store/store';
import { memoryStorage } from './adapter';
import { setSaveTarget, startAutosave } from './autosave';
import { installCloseHook } from './windowClose';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

it('writes an edit made just before the window closes, before the close completes', async () => {
  const storage = memoryStorage({ '': documentToJson(emptyDocument()) });
  store.configure({ storage, startAutosave });
  await store.init();
  const hook = globalThis.vorlinOnCloseRequested;
  installCloseHook();
  expect(globalThis.vorlinOnCloseRequested).toBe(hook);

  store.update('Nome', (d) => {
    d.settings.userName = 'Bea';
  });
  await vi.advanceTimersByTimeAsync(100);
  expect(storage.writeCount()).toBe(0);
  await globalThis.vorlinOnCloseRequested?.();
  const saved = JSON.parse(storage.texts.get('') ?? 'null') as WorkspaceData;
  expect(saved.settings.userName).toBe('Bea');
  expect(store.getState().saveStatus).toBe('saved');
});

it('lets the page autosave write to the slot chosen through the module functions', async () => {
  const storage = memoryStorage();
  store.configure({ storage, startAutosave });
  await store.init();
  setSaveTarget('team-1', (doc) => `cache:${doc.settings.userName}`);
  store.update('Nome', (d) => {
    d.settings.userName = 'Cleo';
  });
  await globalThis.vorlinOnCloseRequested?.();
  expect(storage.texts.get('team-1')).toBe('cache:Cleo');
  setSaveTarget(null);
});
