// The one state container of the page: the document with its undo history, the route with its
// back stack, the card panel, the overlay flags and the toasts.
import { produce } from 'immer';
import { newId } from '../helpers/ids';
import { emptyDocument, normalizeDocument } from '../model/document';
import type { Id, WorkspaceData } from '../model/types';
import { memoryStorage, type StorageAdapter } from '../storage/adapter';
import { routesEqual, type Route } from './route';

export const HISTORY_LIMIT = 120;
export const BACK_STACK_LIMIT = 50;
export const COALESCE_WINDOW_MS = 1500;
export const TOAST_LIMIT = 4;
export const TOAST_MS = 3200;
export const ACTION_TOAST_MS = 6000;

export interface HistoryEntry {
  /** The whole document before the step (in `future`: before the undo). */
  data: WorkspaceData;
  label: string;
}

export interface ToastOptions {
  actionLabel?: string;
  action?: () => void;
}

export interface Toast extends ToastOptions {
  id: Id;
  text: string;
}

export type SaveStatus = 'saved' | 'saving' | 'error';

export interface AppState {
  data: WorkspaceData;
  ready: boolean;
  loadError: string | null;
  saveStatus: SaveStatus;
  saveError: string | null;
  route: Route;
  /** Earlier routes, newest last. */
  backStack: Route[];
  /** Undo stack, newest last. */
  past: HistoryEntry[];
  /** Redo stack, next redo first. */
  future: HistoryEntry[];
  lastCoalesce: { key: string; at: number } | null;
  openCardId: Id | null;
  paletteOpen: boolean;
  quickTodoOpen: boolean;
  shortcutsOpen: boolean;
  newBoardFor: { workstreamId: Id | null } | null;
  /** Visible toasts, oldest first. */
  toasts: Toast[];
}

export type Change = (draft: WorkspaceData) => void;

export interface UpdateOptions {
  /** False: the change is not an undo step of its own (default true). */
  history?: boolean;
  /** Changes with the same key less than 1500 ms apart form one undo step. */
  coalesce?: string;
}

export interface InitOptions {
  slot: string | null;
  /** Turns the stored text (or null) into a document; used for cloud spaces. */
  parse: (text: string | null) => WorkspaceData;
}

export type Listener = (state: AppState, previous: AppState) => void;

export interface StoreConfig {
  storage?: StorageAdapter;
  /** Called once per page life, after the first successful load. */
  startAutosave?: (store: AppStore) => void;
}

export function initialState(): AppState {
  return {
    data: emptyDocument(),
    ready: false,
    loadError: null,
    saveStatus: 'saved',
    saveError: null,
    route: { page: 'home' },
    backStack: [],
    past: [],
    future: [],
    lastCoalesce: null,
    openCardId: null,
    paletteOpen: false,
    quickTodoOpen: false,
    shortcutsOpen: false,
    newBoardFor: null,
    toasts: [],
  };
}

/** Applies a change to a document with structural sharing; gives the same document when nothing changed. */
export function applyChange(doc: WorkspaceData, change: Change): WorkspaceData {
  // The wrapper drops whatever the change returns, so a terse arrow cannot replace the document.
  return produce(doc, (draft: WorkspaceData) => {
    change(draft);
  });
}

function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === 'string' ? error : String(error);
}

function lastOf<T>(list: T[], limit: number): T[] {
  return list.length > limit ? list.slice(list.length - limit) : list;
}

export class AppStore {
  private state: AppState = initialState();
  private readonly listeners: Listener[] = [];
  private storage: StorageAdapter = memoryStorage();
  private startAutosave: ((store: AppStore) => void) | undefined;
  private autosaveStarted = false;
  private applyingRemote = false;

  constructor(config: StoreConfig = {}) {
    this.configure(config);
  }

  configure(config: StoreConfig): void {
    if (config.storage) this.storage = config.storage;
    if (config.startAutosave) this.startAutosave = config.startAutosave;
  }

  getState(): AppState {
    return this.state;
  }

  /** The current document. */
  get data(): WorkspaceData {
    return this.state.data;
  }

  getStorage(): StorageAdapter {
    return this.storage;
  }

  /** Listeners run after every state change, in subscription order. */
  subscribe(listener: Listener): () => void {
    this.listeners.push(listener);
    return () => {
      const index = this.listeners.indexOf(listener);
      if (index >= 0) this.listeners.splice(index, 1);
    };
  }

  private commit(next: AppState): void {
    const previous = this.state;
    this.state = next;
    for (const listener of [...this.listeners]) listener(next, previous);
  }

  /** Sets state fields directly, without history (overlay flags and the like). */
  set(partial: Partial<AppState>): void {
    this.commit({ ...this.state, ...partial });
  }

  async init(options?: InitOptions): Promise<void> {
    let data: WorkspaceData;
    try {
      const text = await this.storage.loadDocumentText(options ? options.slot : null);
      if (options) data = options.parse(text);
      else data = text == null ? emptyDocument() : normalizeDocument(JSON.parse(text) as unknown);
    } catch (error) {
      // The autosave is not started, so the unreadable data can never be overwritten.
      this.set({ data: emptyDocument(), ready: true, loadError: errorText(error) });
      return;
    }
    this.set({ data, ready: true, loadError: null });
    if (!this.autosaveStarted && this.startAutosave) {
      this.autosaveStarted = true;
      this.startAutosave(this);
    }
  }

  update(label: string, change: Change, options: UpdateOptions = {}): void {
    const { data: before, lastCoalesce, past, future } = this.state;
    const after = applyChange(before, change);
    if (after === before) return;
    const record = options.history !== false;
    const now = Date.now();
    const key = options.coalesce;
    const merge =
      key !== undefined &&
      lastCoalesce !== null &&
      lastCoalesce.key === key &&
      now - lastCoalesce.at < COALESCE_WINDOW_MS;
    this.commit({
      ...this.state,
      data: after,
      past: record && !merge ? lastOf([...past, { data: before, label }], HISTORY_LIMIT) : past,
      future: record ? [] : future,
      lastCoalesce: key !== undefined ? { key, at: now } : null,
    });
  }

  /** Installs a whole new document as one undoable step. */
  replaceData(document: WorkspaceData, label: string): void {
    const { data, past } = this.state;
    this.commit({
      ...this.state,
      data: document,
      past: lastOf([...past, { data, label }], HISTORY_LIMIT),
      future: [],
    });
  }

  undo(): void {
    const { past, future, data } = this.state;
    const entry = past[past.length - 1];
    if (!entry) return;
    this.commit({
      ...this.state,
      data: entry.data,
      past: past.slice(0, -1),
      future: [{ data, label: entry.label }, ...future],
      lastCoalesce: null,
    });
    this.toast(`Annullato: ${entry.label}`);
  }

  redo(): void {
    const { past, future, data } = this.state;
    const entry = future[0];
    if (!entry) return;
    this.commit({
      ...this.state,
      data: entry.data,
      past: lastOf([...past, { data, label: entry.label }], HISTORY_LIMIT),
      future: future.slice(1),
      lastCoalesce: null,
    });
    this.toast(`Ripristinato: ${entry.label}`);
  }

  navigate(route: Route): void {
    const { route: current, backStack } = this.state;
    if (routesEqual(route, current)) return;
    this.commit({
      ...this.state,
      route,
      backStack: lastOf([...backStack, current], BACK_STACK_LIMIT),
      openCardId: null,
    });
  }

  goBack(): void {
    const { backStack } = this.state;
    const route = backStack[backStack.length - 1];
    if (!route) return;
    this.commit({ ...this.state, route, backStack: backStack.slice(0, -1), openCardId: null });
  }

  /** Opens a card in the card panel; null closes the panel. */
  openCard(cardId: Id | null): void {
    if (this.state.openCardId === cardId) return;
    this.set({ openCardId: cardId });
  }

  toast(text: string, options: ToastOptions = {}): Id {
    const toast: Toast = { id: newId('t'), text, ...options };
    this.set({ toasts: [...this.state.toasts.slice(-(TOAST_LIMIT - 1)), toast] });
    setTimeout(() => this.dismissToast(toast.id), options.action ? ACTION_TOAST_MS : TOAST_MS);
    return toast.id;
  }

  dismissToast(id: Id): void {
    const toasts = this.state.toasts.filter((toast) => toast.id !== id);
    if (toasts.length !== this.state.toasts.length) this.set({ toasts });
  }

  /**
   * Applies a change made by another member to the document and to every history snapshot, so
   * that stepping through history never takes it back. The change must tolerate snapshots in
   * which the records it touches are missing.
   */
  applyRemotePatch(change: Change): void {
    const { data, past, future } = this.state;
    const patch = (entry: HistoryEntry): HistoryEntry => {
      const patched = applyChange(entry.data, change);
      return patched === entry.data ? entry : { ...entry, data: patched };
    };
    // Everything is computed first: a change that fails leaves the store as it was.
    const next = {
      ...this.state,
      data: applyChange(data, change),
      past: past.map(patch),
      future: future.map(patch),
    };
    this.whileApplyingRemote(() => this.commit(next));
  }

  /** Installs the document of another space: history, route and card panel start afresh. */
  replaceForSpace(document: WorkspaceData): void {
    this.whileApplyingRemote(() =>
      this.commit({
        ...this.state,
        data: document,
        past: [],
        future: [],
        lastCoalesce: null,
        route: { page: 'home' },
        backStack: [],
        openCardId: null,
      }),
    );
  }

  /** True only while a remote patch or another space's document is being installed. */
  isApplyingRemote(): boolean {
    return this.applyingRemote;
  }

  private whileApplyingRemote(run: () => void): void {
    this.applyingRemote = true;
    try {
      run();
    } finally {
      this.applyingRemote = false;
    }
  }
}

/** The page's store. */
export const store = new AppStore();

export const getData = (): WorkspaceData => store.data;
export const update = (label: string, change: Change, options?: UpdateOptions): void =>
  store.update(label, change, options);
export const navigate = (route: Route): void => store.navigate(route);
export const toast = (text: string, options?: ToastOptions): Id => store.toast(text, options);
export const openCard = (cardId: Id | null): void => store.openCard(cardId);
