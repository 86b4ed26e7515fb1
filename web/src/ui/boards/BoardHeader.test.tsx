// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Workstream } from '../../core/model/types';
import { store } from '../../core/store/store';
import { makeBoard, makeCard, resetStore } from '../../core/testing/fixtures';
import { answerConfirm, currentConfirm } from '../kit/confirm';
import { useData } from '../useStore';
import { BoardHeader } from './BoardHeader';

const workstream: Workstream = {
  id: 'w1',
  name: 'Prodotto',
  icon: '🚀',
  color: 'sky',
  description: '',
  ownerId: null,
  role: 'owner',
  status: 'attivo',
  order: 0,
  createdAt: 0,
};

const onExportCsv = vi.fn();

function Header() {
  const board = useData((d) => d.boards.find((b) => b.id === 'b1'));
  return board ? <BoardHeader board={board} onExportCsv={onExportCsv} /> : null;
}

const board = () => store.data.boards.find((b) => b.id === 'b1');
const labels = () => store.getState().past.map((entry) => entry.label);

function openMenu() {
  fireEvent.click(screen.getByRole('button', { name: 'Altro' }));
  return screen.getByRole('menu', { name: 'Menu della board' });
}

function choose(item: string) {
  fireEvent.click(within(openMenu()).getByRole('menuitem', { name: item }));
}

beforeEach(() => {
  onExportCsv.mockClear();
  resetStore({
    workstreams: [workstream],
    boards: [makeBoard({ id: 'b1', title: 'Sviluppo', workstreamId: 'w1' })],
    cards: [
      makeCard({ id: 'c1', boardId: 'b1' }),
      makeCard({ id: 'c2', boardId: 'b1' }),
      makeCard({ id: 'c3', boardId: 'b1', archived: true }),
      makeCard({ id: 'c4', boardId: 'altra' }),
    ],
  });
  store.navigate({ page: 'board', boardId: 'b1' });
});
afterEach(() => {
  const pending = currentConfirm();
  if (pending) answerConfirm(pending.id, false);
  cleanup();
});

describe('BoardHeader', () => {
  it('renames the board on every keystroke as one coalescing step', () => {
    render(<Header />);
    const title = screen.getByRole('textbox', { name: 'Titolo della board' });
    fireEvent.change(title, { target: { value: 'Sviluppo ' } });
    fireEvent.change(title, { target: { value: 'Sviluppo web' } });
    expect(board()?.title).toBe('Sviluppo web');
    expect(labels()).toEqual(['Rinomina board']);
    expect(store.getState().lastCoalesce?.key).toBe('board-title:b1');
  });

  it('leads back to the workstream, and shows no breadcrumb without one', () => {
    render(<Header />);
    fireEvent.click(screen.getByRole('button', { name: /Prodotto/ }));
    expect(store.getState().route).toEqual({ page: 'workstream', workstreamId: 'w1' });

    act(() => store.update('x', (d) => void (d.boards[0]!.workstreamId = 'sparito')));
    expect(screen.queryByRole('button', { name: /Prodotto/ })).toBeNull();
  });

  it('toggles the favourite without an undo step', () => {
    render(<Header />);
    fireEvent.click(screen.getByRole('button', { name: 'Aggiungi ai preferiti' }));
    expect(board()?.favorite).toBe(true);
    expect(screen.getByRole('button', { name: 'Rimuovi dai preferiti' }).getAttribute('aria-pressed')).toBe('true');
    expect(labels()).toEqual([]);
  });

  it('lists the board menu in order and hands the export to the page', () => {
    render(<Header />);
    expect(within(openMenu()).getAllByRole('menuitem').map((item) => item.textContent)).toEqual([
      'Impostazioni board',
      'Esporta CSV',
      'Duplica board',
      'Elimina board',
    ]);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Esporta CSV' }));
    expect(onExportCsv).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('duplicates the board and opens the copy', () => {
    render(<Header />);
    choose('Duplica board');
    const copy = store.data.boards[1]!;
    expect(copy.title).toBe('Sviluppo (copia)');
    expect(store.getState().route).toEqual({ page: 'board', boardId: copy.id });
    expect(labels()).toEqual(['Duplica board “Sviluppo”']);
  });

  describe('"Elimina board"', () => {
    it('asks first, counting the open cards, and deletes nothing when cancelled', async () => {
      render(<Header />);
      choose('Elimina board');
      expect(currentConfirm()).toMatchObject({
        title: 'Eliminare “Sviluppo”?',
        message: 'Verranno eliminate anche 2 card e gli sprint della board. Puoi annullare con CtrlZ.',
        confirmLabel: 'Elimina board',
        danger: true,
      });
      await act(async () => answerConfirm(currentConfirm()!.id, false));
      expect(board()).toBeDefined();
      expect(labels()).toEqual([]);
    });

    it('deletes on confirmation, goes home and offers undo', async () => {
      render(<Header />);
      choose('Elimina board');
      expect(board()).toBeDefined();
      await act(async () => answerConfirm(currentConfirm()!.id, true));
      expect(board()).toBeUndefined();
      expect(store.getState().route).toEqual({ page: 'home' });
      expect(labels()).toEqual(['Elimina board “Sviluppo”']);
      expect(store.getState().toasts.at(-1)).toMatchObject({ actionLabel: 'Annulla' });
    });
  });

  it.each([
    ['"Configura board" on the columns', () => fireEvent.click(screen.getByRole('button', { name: 'Configura board' })), 'Colonne'],
    ['"Impostazioni board" on the general settings', () => choose('Impostazioni board'), 'Generale'],
  ])('opens the settings dialog from %s', (_case, open, section) => {
    render(<Header />);
    open();
    const dialog = screen.getByRole('dialog', { name: 'Configura board' });
    expect(within(dialog).getByRole('tab', { selected: true }).textContent).toBe(section);
  });
});
