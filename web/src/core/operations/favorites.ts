// Favourites shown at the top of the sidebar. Not an undo step: it is a display choice.
import type { Id } from '../model/types';
import { store } from '../store/store';

export function toggleFavorite(kind: 'board' | 'roadmap', id: Id): void {
  store.update(
    'Preferiti',
    (draft) => {
      const record =
        kind === 'board'
          ? draft.boards.find((board) => board.id === id)
          : draft.roadmaps.find((roadmap) => roadmap.id === id);
      if (record) record.favorite = !record.favorite;
    },
    { history: false },
  );
}
