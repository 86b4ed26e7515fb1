// Writes the document 450 ms after the last change, makes the day's backup of the local
// document, and flushes the pending save when the window closes or the page goes away.
import { todayDay } from '../helpers/dates';
import { documentToJson } from '../model/document';
import type { WorkspaceData } from '../model/types';
import { store as pageStore, type AppStore } from '../store/store';
import { slotOrNull } from './hostBridge';

export const AUTOSAVE_DELAY_MS = 450;

/** Turns the document into the stored text. */
export type Serialiser = (doc: WorkspaceData) => string;

function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === 'string' ? error : String(error);
}

export class Autosave {
  private slot: string | null = null;
  private serialise: Serialiser = documentToJson;
  private timer: ReturnType<typeof setTimeout> | null = null;
  private lastSave: Promise<void> | null = null;
  private started = false;
  /** Numbers the passes, so that only the newest one reports its outcome. */
  private passCount = 0;

  constructor(private readonly store: AppStore) {}

  /** Installs the store listener and the page-unload flush; later calls do nothing. */
  start(): void {
    if (this.started) return;
    this.started = true;
    this.store.subscribe((state, previous) => {
      // After a failed load the document in memory is a stand-in, never to be written.
      if (state.data !== previous.data && state.loadError === null) this.scheduleSave();
    });
    if (typeof window !== 'undefined') {
      window.addEventListener('pagehide', () => {
        void this.flushSave();
      });
    }
  }

  scheduleSave(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.markSaving();
    this.timer = setTimeout(() => {
      this.timer = null;
      void this.saveNow();
    }, AUTOSAVE_DELAY_MS);
  }

  /** One save pass. Never rejects: its failures end in the store's save status. */
  saveNow(): Promise<void> {
    // A failing store listener must not make the pass, and so the window's close, fail.
    const pass = this.runPass().catch(() => undefined);
    this.lastSave = pass;
    return pass;
  }

  /** Runs the pending save at once, then waits until no save is pending or running. */
  async flushSave(): Promise<void> {
    for (;;) {
      if (this.timer !== null) {
        clearTimeout(this.timer);
        this.timer = null;
        void this.saveNow();
      }
      const pass = this.lastSave;
      if (pass === null) return;
      await pass;
      // The pass may have stamped the day's backup, which scheduled one more save.
      if (this.timer === null && this.lastSave === pass) return;
    }
  }

  /** Where and in which form the document is written: null is the local document as JSON. */
  setSaveTarget(slot: string | null, serialiser: Serialiser = documentToJson): void {
    this.slot = slotOrNull(slot);
    this.serialise = serialiser;
  }

  private markSaving(): void {
    if (this.store.getState().saveStatus !== 'saving') this.store.set({ saveStatus: 'saving' });
  }

  private async runPass(): Promise<void> {
    const { store } = this;
    if (store.getState().loadError !== null) return;
    const doc = store.data;
    const slot = this.slot;
    const serialise = this.serialise;
    const pass = (this.passCount += 1);
    const isLatest = () => pass === this.passCount;
    this.markSaving();
    try {
      const storage = store.getStorage();
      const text = serialise(doc);
      await storage.saveDocumentText(text, slot);
      const today = todayDay();
      if (slot === null && doc.settings.onboarded && doc.settings.lastBackup !== today) {
        await storage.writeBackup(text, today);
        store.update(
          'backup',
          (draft) => {
            draft.settings.lastBackup = today;
          },
          { history: false },
        );
      }
      // A newer change or pass still owes a write: the status stays "saving" until it is done.
      if (this.timer === null && isLatest()) store.set({ saveStatus: 'saved', saveError: null });
    } catch (error) {
      if (isLatest()) store.set({ saveStatus: 'error', saveError: errorText(error) });
    }
  }
}

const instances = new WeakMap<AppStore, Autosave>();

/** The autosave of a store, made on first use; the page store's is the page's autosave. */
export function autosaveOf(target: AppStore): Autosave {
  let autosave = instances.get(target);
  if (!autosave) {
    autosave = new Autosave(target);
    instances.set(target, autosave);
  }
  return autosave;
}

/** Given to the store's `configure`, which calls it after the first successful load. */
export function startAutosave(target: AppStore): void {
  autosaveOf(target).start();
}

export function flushSave(): Promise<void> {
  return autosaveOf(pageStore).flushSave();
}

export function setSaveTarget(slot: string | null, serialiser?: Serialiser): void {
  autosaveOf(pageStore).setSaveTarget(slot, serialiser);
}
