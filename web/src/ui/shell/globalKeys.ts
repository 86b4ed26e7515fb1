// The global keyboard shortcuts, tested in a fixed order; a handled key does not reach the page.
import { addCard } from '../../core/operations/cards';
import { addNote } from '../../core/operations/notes';
import type { AppStore } from '../../core/store/store';

/** Targets that keep their own undo: editable text, text fields, text areas and drop-downs. */
export function isTypingTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable) return true;
  if (target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement) return true;
  if (target instanceof HTMLInputElement) {
    return !['button', 'checkbox', 'radio', 'range', 'color', 'file', 'submit', 'reset', 'image'].includes(target.type);
  }
  return false;
}

type KeyEvent = Pick<KeyboardEvent, 'key' | 'metaKey' | 'ctrlKey' | 'shiftKey' | 'target'>;

/** Runs the shortcut of a key press; true when it was one (the caller then stops the event). */
export function handleGlobalKey(event: KeyEvent, store: AppStore): boolean {
  if (!event.metaKey && !event.ctrlKey) return false;
  const key = event.key.toLowerCase();
  const state = store.getState();
  const shift = event.shiftKey;

  if (key === 'k') {
    store.set({ paletteOpen: !state.paletteOpen });
  } else if (key === 'n' && shift) {
    const noteId = addNote('call');
    store.navigate({ page: 'notes', noteId });
  } else if (key === 't' && shift) {
    store.set({ quickTodoOpen: true });
  } else if (key === 'n') {
    const { route } = state;
    if (route.page === 'board') {
      addCard(route.boardId, {}, { open: true });
    } else if (route.page === 'notes') {
      const noteId = addNote('note');
      store.navigate({ page: 'notes', noteId });
    } else {
      store.set({ quickTodoOpen: true });
    }
  } else if (key === '/' || key === '?') {
    store.set({ shortcutsOpen: !state.shortcutsOpen });
  } else if (key === ',') {
    store.navigate({ page: 'settings' });
  } else if (key === '1' || key === '2' || key === '3') {
    store.navigate({ page: key === '1' ? 'home' : key === '2' ? 'todo' : 'notes' });
  } else if (key === '[') {
    store.goBack();
  } else if (key === 'z' || key === 'y') {
    // Fields keep their own undo.
    if (isTypingTarget(event.target)) return false;
    if (key === 'z' && !shift) store.undo();
    else store.redo();
  } else {
    return false;
  }
  return true;
}
