// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BoardView } from '../../core/model/types';
import { memoryStorage } from '../../core/storage/adapter';
import { store } from '../../core/store/store';
import { makeView } from '../../core/templates/factories';
import { makeBoard, makeCard, makeStatus, resetStore } from '../../core/testing/fixtures';
import { BoardPage } from './BoardPage';
import { forgetTabs } from './boardTabs';

const view = (id: string, name: string, type: BoardView['type'], fields: Partial<BoardView> = {}): BoardView => ({
  ...makeView(type, name),
  id,
  ...fields,
});

const exportFile = vi.fn<(fileName: string, content: string, mediaType?: string) => Promise<string | null>>();

function seed(views: BoardView[]) {
  resetStore({
    boards: [
      makeBoard({
        id: 'b1',
        title: 'Sito web',
        views,
        statuses: [makeStatus('s1', 'todo', 'Da fare'), makeStatus('s2', 'done', 'Fatto')],
      }),
    ],
    cards: [
      makeCard({ id: 'c1', boardId: 'b1', title: 'Home page', status: 's1', rank: 2000 }),
      makeCard({ id: 'c2', boardId: 'b1', title: 'Contatti', status: 's2', rank: 1000 }),
      makeCard({ id: 'c3', boardId: 'b1', title: 'Archiviata', status: 's1', archived: true }),
      makeCard({ id: 'c4', boardId: 'b2', title: 'Altrove', status: 's1' }),
    ],
  });
}

const GALLERIES = [
  view('v1', 'Tutte', 'gallery'),
  view('v2', 'Da fare', 'gallery', { filters: [{ id: 'f1', field: 'status', op: 'is', values: ['s1'] }] }),
  view('v3', 'Nessuna', 'gallery', { filters: [{ id: 'f2', field: 'title', op: 'contains', values: ['zzz'] }] }),
  view('v4', 'Tabella', 'table'),
];

const selectedTab = () => screen.getByRole('tab', { selected: true }).textContent;
/** The first cell of every line: the titles below the header. */
const exportedTitles = () => (exportFile.mock.calls.at(-1)?.[1] ?? '').split('\n').map((line) => line.split(',')[0]);

async function exportCsv() {
  fireEvent.click(screen.getByRole('button', { name: 'Altro' }));
  await act(async () => fireEvent.click(screen.getByRole('menuitem', { name: 'Esporta CSV' })));
}

beforeEach(() => {
  forgetTabs();
  exportFile.mockReset();
  exportFile.mockResolvedValue(null);
  store.configure({ storage: { ...memoryStorage(), exportFile } });
  seed(GALLERIES);
});
afterEach(cleanup);

describe('BoardPage', () => {
  it('shows "Board non trovata" for a missing board', () => {
    render(<BoardPage boardId="sparita" />);
    expect(screen.getByRole('heading', { name: 'Board non trovata' })).toBeTruthy();
  });

  describe('choosing the tab', () => {
    it.each([
      ['the first view without a tab', undefined, 'Tutte'],
      ['the routed view', 'v2', 'Da fare'],
      ['the first view for an unknown tab', 'sparita', 'Tutte'],
      ['the first view for a scrum tab, until the sprint screens exist', 'sprint', 'Tutte'],
    ])('starts on %s', (_case, tab, expected) => {
      render(<BoardPage boardId="b1" tab={tab} />);
      expect(selectedTab()).toBe(expected);
    });

    it('comes back to the last tab chosen on the board, and follows a new routed tab', () => {
      const { unmount } = render(<BoardPage boardId="b1" />);
      fireEvent.click(screen.getByRole('tab', { name: 'Nessuna' }));
      unmount();

      const { rerender } = render(<BoardPage boardId="b1" />);
      expect(selectedTab()).toBe('Nessuna');
      rerender(<BoardPage boardId="b1" tab="v2" />);
      expect(selectedTab()).toBe('Da fare');
    });

    it('falls back to the first view when the current one is deleted elsewhere', () => {
      render(<BoardPage boardId="b1" tab="v2" />);
      act(() => store.update('x', (d) => void d.boards[0]!.views.splice(1, 1)));
      expect(selectedTab()).toBe('Tutte');
    });
  });

  it('shows the gallery of the view’s cards, leaving out archived cards and other boards', () => {
    render(<BoardPage boardId="b1" />);
    const gallery = screen.getByRole('list', { name: 'Card' });
    // Manual order: by rank.
    expect(within(gallery).getAllByRole('button', { name: /Home page|Contatti|Archiviata|Altrove/ }).map((b) => b.getAttribute('aria-label'))).toEqual([
      'Contatti',
      'Home page',
    ]);
  });

  it('keeps the search text across view switches, and counts what passes the view and the search', () => {
    render(<BoardPage boardId="b1" />);
    const searchField = () => screen.getByRole('textbox', { name: 'Cerca nelle card' }) as HTMLInputElement;
    expect(screen.getByText('2 card')).toBeTruthy();
    fireEvent.change(searchField(), { target: { value: 'HOME' } });
    expect(screen.getByText('1 card')).toBeTruthy();

    fireEvent.click(screen.getByRole('tab', { name: 'Da fare' }));
    expect(searchField().value).toBe('HOME');
    expect(screen.getByText('1 card')).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: 'Nessuna' }));
    expect(screen.getByText('0 card')).toBeTruthy();
  });

  it('shows a placeholder for the table view', () => {
    render(<BoardPage boardId="b1" tab="v4" />);
    expect(screen.getByRole('heading', { name: 'Vista tabella' })).toBeTruthy();
  });

  it('creates a card from the gallery in the first column, at the bottom, and opens it', () => {
    render(<BoardPage boardId="b1" />);
    fireEvent.click(screen.getByRole('button', { name: 'Nuova card' }));
    const card = store.data.cards.at(-1)!;
    expect(card).toMatchObject({ boardId: 'b1', status: 's1', rank: 3000 });
    expect(store.getState().openCardId).toBe(card.id);
  });

  describe('"Esporta CSV"', () => {
    it.each([
      ['the current view’s cards in its order', 'v1', ['Titolo', 'Contatti', 'Home page']],
      ['only what the view’s filters let through', 'v2', ['Titolo', 'Home page']],
      ['every open card of the board when the view shows none', 'v3', ['Titolo', 'Home page', 'Contatti']],
    ])('writes %s', async (_case, tab, titles) => {
      render(<BoardPage boardId="b1" tab={tab} />);
      await exportCsv();
      expect(exportFile).toHaveBeenCalledTimes(1);
      const [fileName, , mediaType] = exportFile.mock.calls[0]!;
      expect(fileName).toMatch(/^sito-web-\d{4}-\d{2}-\d{2}-\d{4}\.csv$/);
      expect(mediaType).toBe('text/csv');
      expect(exportedTitles()).toEqual(titles);
    });

    it.each([
      ['names the written path', async () => '/home/ada/Scaricati/sito-web.csv', 'CSV salvato in /home/ada/Scaricati/sito-web.csv'],
      ['says it is exported when no path comes back (a browser download)', async () => null, 'CSV esportato'],
      [
        'shows the host’s failure text unchanged',
        async () => {
          throw new Error('Cartella Download non scrivibile');
        },
        'Cartella Download non scrivibile',
      ],
    ])('%s', async (_case, result, toast) => {
      exportFile.mockImplementation(result);
      render(<BoardPage boardId="b1" />);
      await exportCsv();
      expect(store.getState().toasts.at(-1)?.text).toBe(toast);
    });
  });
});
