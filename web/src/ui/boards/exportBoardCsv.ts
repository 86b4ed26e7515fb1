// "Esporta CSV" of the board menu: what the current view shows, or the whole board when the view
// shows nothing (an empty export would only hold the header line).
import { exportFileName } from '../../core/helpers/text';
import type { Board, Card } from '../../core/model/types';
import { store } from '../../core/store/store';
import { cardsToCsv, type FieldDef } from '../../core/query';

export function csvCardsToExport(viewCards: readonly Card[] | null, boardCards: readonly Card[]): readonly Card[] {
  return viewCards && viewCards.length > 0 ? viewCards : boardCards;
}

function failureText(error: unknown): string {
  if (error instanceof Error && error.message) return error.message;
  return typeof error === 'string' && error ? error : 'Esportazione non riuscita.';
}

/** Writes the file through the storage adapter; a host failure is shown with its own text. */
export async function exportBoardCsv(board: Board, cards: readonly Card[], fields: readonly FieldDef[]): Promise<void> {
  try {
    const path = await store
      .getStorage()
      .exportFile(exportFileName(board.title, 'csv'), cardsToCsv(cards, fields), 'text/csv');
    store.toast(path ? `CSV salvato in ${path}` : 'CSV esportato');
  } catch (error) {
    store.toast(failureText(error));
  }
}
