// Pieces shared by the operations.
import { store } from '../store/store';

/** A toast whose "Annulla" undoes the most recent step; it stays 6 s. */
export function undoToast(text: string): void {
  store.toast(text, { actionLabel: 'Annulla', action: () => store.undo() });
}

/** Removes, in place, the entries of a draft list that match; keeps the list's identity when none does. */
export function removeWhere<T>(list: T[], matches: (item: T) => boolean): void {
  for (let index = list.length - 1; index >= 0; index -= 1) {
    if (matches(list[index] as T)) list.splice(index, 1);
  }
}
