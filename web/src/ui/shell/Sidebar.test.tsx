// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Workstream } from '../../core/model/types';
import { store } from '../../core/store/store';
import { makeBoard, makeCard, makeStatus, resetStore } from '../../core/testing/fixtures';
import { Sidebar } from './Sidebar';

const workstream = (id: string, fields: Partial<Workstream> = {}): Workstream => ({
  id,
  name: id,
  icon: '🌊',
  color: 'sky',
  description: '',
  ownerId: null,
  role: 'owner',
  status: 'attivo',
  order: 0,
  createdAt: 0,
  ...fields,
});

const statuses = [makeStatus('s1', 'todo'), makeStatus('s2', 'done')];

beforeEach(() => {
  resetStore({
    workstreams: [workstream('Prodotto', { order: 1 }), workstream('Vuoto', { order: 0 }), workstream('Chiuso', { order: 2, collapsed: true })],
    boards: [
      makeBoard({ id: 'b1', title: 'Sviluppo', workstreamId: 'Prodotto', statuses, favorite: true }),
      makeBoard({ id: 'b2', title: 'Nascosta', workstreamId: 'Chiuso', statuses }),
      makeBoard({ id: 'b3', title: 'Orfana', workstreamId: 'sparito', statuses }),
    ],
    cards: [
      makeCard({ id: 'c1', boardId: 'b1', status: 's1' }),
      makeCard({ id: 'c2', boardId: 'b1', status: 's2' }),
      makeCard({ id: 'c3', boardId: 'b1', status: 's1', archived: true }),
    ],
  });
});
afterEach(cleanup);

const section = (name: string) => screen.getByRole('region', { name });

describe('Sidebar', () => {
  it('lists workstreams by order with their boards, hiding those of a collapsed one', () => {
    render(<Sidebar />);
    const rows = within(section('Workstream')).getAllByRole('link').map((link) => link.getAttribute('title'));
    expect(rows).toEqual(['Vuoto', 'Prodotto', 'Sviluppo', 'Chiuso']);
    expect(within(section('Workstream')).getAllByRole('button', { name: 'Aggiungi una board' })).toHaveLength(1);
    // One open card: the done and the archived ones do not count.
    expect(within(section('Workstream')).getByRole('link', { name: /Sviluppo/ }).textContent).toContain('1');
  });

  it('lists a board whose workstream is gone under "Senza workstream", and drops the section without one', () => {
    render(<Sidebar />);
    expect(within(section('Senza workstream')).getByRole('link', { name: /Orfana/ })).toBeTruthy();
    act(() => store.update('x', (d) => void d.boards.pop()));
    expect(screen.queryByRole('region', { name: 'Senza workstream' })).toBeNull();
  });

  it('removes a favourite without navigating', () => {
    render(<Sidebar />);
    const favourites = section('Preferiti');
    fireEvent.click(within(favourites).getByRole('button', { name: 'Rimuovi dai preferiti' }));
    expect(store.data.boards[0]?.favorite).toBe(false);
    expect(store.getState().route).toEqual({ page: 'home' });
    expect(screen.queryByRole('region', { name: 'Preferiti' })).toBeNull();
  });

  it('collapses a workstream without navigating and without an undo step', () => {
    render(<Sidebar />);
    fireEvent.click(within(section('Workstream')).getAllByRole('button', { name: 'Comprimi' })[1]!);
    expect(store.data.workstreams.find((w) => w.id === 'Prodotto')?.collapsed).toBe(true);
    expect(store.getState().past).toEqual([]);
    expect(store.getState().route).toEqual({ page: 'home' });
  });

  it('shows the save status, with the last error as tooltip', () => {
    render(<Sidebar />);
    const status = screen.getByRole('status');
    expect(status.textContent).toBe('Salvato');
    expect(status.getAttribute('title')).toBe('Tutto salvato in locale');
    act(() => store.set({ saveStatus: 'error', saveError: 'Disco pieno' }));
    expect(status.textContent).toBe('Errore salvataggio');
    expect(status.getAttribute('title')).toBe('Disco pieno');
  });
});
