// Pages read the store through selectors: a component re-renders only when what it selected
// changes identity. Selectors must return existing objects or plain values, never fresh ones.
import { useCallback, useSyncExternalStore } from 'react';
import type { WorkspaceData } from '../core/model/types';
import { store as pageStore, type AppState, type AppStore } from '../core/store/store';

export function useStore<T>(selector: (state: AppState) => T, store: AppStore = pageStore): T {
  const subscribe = useCallback((onChange: () => void) => store.subscribe(onChange), [store]);
  const read = () => selector(store.getState());
  return useSyncExternalStore(subscribe, read, read);
}

/** Selects from the current document. */
export function useData<T>(selector: (data: WorkspaceData) => T, store: AppStore = pageStore): T {
  return useStore((state) => selector(state.data), store);
}
