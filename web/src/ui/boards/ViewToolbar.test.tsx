// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { emptyDocument } from '../../core/model/document';
import type { Board, BoardView, Card } from '../../core/model/types';
import { boardFieldDefs } from '../../core/query';
import { store } from '../../core/store/store';
import { makeView, newCardTemplate } from '../../core/templates/factories';
import { makeBoard, makeCard, makeStatus, resetStore } from '../../core/testing/fixtures';
import { useData } from '../useStore';
import { ViewToolbar } from './ViewToolbar';

const kanban: BoardView = { ...makeView('kanban', 'Kanban'), id: 'v1', visibleFields: ['type', 'owner'] };
const table: BoardView = { ...makeView('table', 'Tabella'), id: 'v2' };
const calendar: BoardView = { ...makeView('calendar', 'Calendario'), id: 'v3' };

const template = {
  ...newCardTemplate({
    name: 'Bug report',
    icon: '🐞',
    title: 'Bug: ',
    type: 'bug',
    priority: 'high',
    description: '<p>Passi</p>',
    checklist: ['Riprodurre', 'Correggere'],
    tags: ['o-ux'],
  }),
  id: 'ct1',
};

function boardWith(fields: Partial<Board> = {}): Board {
  return makeBoard({
    id: 'b1',
    statuses: [makeStatus('s-todo', 'todo', 'Da fare'), makeStatus('s-done', 'done', 'Fatto')],
    tags: [{ id: 'o-ux', value: 'UX', color: 'rose' }],
    properties: [
      { id: 'p-ok', name: 'Approvata', type: 'checkbox', options: [] },
      { id: 'p-area', name: 'Aree', type: 'multiSelect', options: [{ id: 'o-fe', value: 'Front-end', color: 'sky' }] },
    ],
    views: [kanban, table, calendar],
    ...fields,
  });
}

/** The toolbar as the board page holds it: the board from the store, the search in state. */
function Toolbar({ viewId, onNewCard }: { viewId: string; onNewCard: () => void }) {
  const board = useData((d) => d.boards[0]);
  const data = useData((d) => d);
  const [search, setSearch] = useState('');
  const view = board?.views.find((candidate) => candidate.id === viewId);
  if (!board || !view) return null;
  return (
    <>
      <ViewToolbar
        board={board}
        view={view}
        fields={boardFieldDefs(board, data)}
        search={search}
        onSearch={setSearch}
        count={7}
        onNewCard={onNewCard}
      />
      <output aria-label="ricerca">{search}</output>
    </>
  );
}

const currentView = (id = 'v1') => store.data.boards[0]!.views.find((v) => v.id === id)!;
const button = (name: string | RegExp) => screen.getByRole('button', { name });
const menu = (name: string) => screen.getByRole('menu', { name });
const item = (scope: HTMLElement, name: string) => within(scope).getByRole('menuitemcheckbox', { name });

function setUp(viewId = 'v1', board: Partial<Board> = {}, cards: Card[] = []) {
  resetStore({
    ...emptyDocument(),
    people: [{ id: 'u-ada', name: 'Ada', role: '', email: '', color: 'lilac', createdAt: 0 }],
    boards: [boardWith(board)],
    cards,
  });
  const onNewCard = vi.fn();
  render(<Toolbar viewId={viewId} onNewCard={onNewCard} />);
  return onNewCard;
}

beforeEach(() => resetStore());
afterEach(cleanup);

describe('ViewToolbar', () => {
  it('shows the controls of a kanban view in order, and fewer on a calendar', () => {
    const onNewCard = setUp();
    const texts = screen.getAllByRole('button').map((b) => b.getAttribute('aria-label') ?? b.textContent);
    expect(texts).toEqual(['Filtri', 'Ordina', 'Raggruppa: Stato', 'Proprietà', 'Mostra completate', 'Nuova']);
    expect(screen.getByText('7 card')).toBeTruthy();
    expect(screen.getByPlaceholderText('Cerca nelle card…')).toBeTruthy();
    fireEvent.click(button('Nuova'));
    expect(onNewCard).toHaveBeenCalledTimes(1);
    cleanup();

    setUp('v3');
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Filtri', 'Mostra completate', 'Nuova']);
    cleanup();

    setUp('v2');
    expect(screen.queryByRole('button', { name: /Raggruppa/ })).toBeNull();
    expect(button('Colonne')).toBeTruthy();
  });

  it('reads the view: filter count, sort field and direction, grouping label', () => {
    setUp('v1', {
      views: [
        {
          ...kanban,
          groupBy: 'p:p-gone',
          sort: { key: 'dueDate', desc: true },
          filters: [
            { id: 'f1', field: 'owner', op: 'is', values: [] },
            { id: 'f2', field: 'title', op: 'contains', values: ['x'] },
          ],
        },
      ],
    });
    expect(button('Filtri: 2 attivi').className).toContain('is-active');
    expect(button('Scadenza ↓').className).toContain('is-active');
    // A grouping on a deleted property shows, and uses, the status.
    expect(button('Raggruppa: Stato')).toBeTruthy();
  });

  it('toggles hiding done cards without an undo step', () => {
    setUp();
    const toggle = button('Mostra completate');
    expect(toggle.title).toBe('Nascondi card completate');
    fireEvent.click(toggle);
    expect(currentView().hideDone).toBe(true);
    expect(button('Completate nascoste').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(button('Completate nascoste'));
    expect(currentView().hideDone).toBe(false);
    expect(store.getState().past).toHaveLength(0);
  });

  it('keeps the search in the page and clears it with Escape', () => {
    setUp();
    const field = screen.getByRole('textbox', { name: 'Cerca nelle card' });
    fireEvent.change(field, { target: { value: 'login' } });
    expect(screen.getByRole('status', { name: 'ricerca' }).textContent).toBe('login');
    fireEvent.keyDown(field, { key: 'Escape' });
    expect(screen.getByRole('status', { name: 'ricerca' }).textContent).toBe('');
  });

  it('sort menu: manual closes, a field sorts ascending and stays open, the same field flips', () => {
    setUp();
    fireEvent.click(button('Ordina'));
    const sortMenu = menu('Ordina');
    const names = within(sortMenu).getAllByRole('menuitemcheckbox').map((element) => element.textContent);
    // Sortable kinds only: no tags, no multi-select, no link fields.
    expect(names).toEqual([
      'Manuale (trascina)',
      'Titolo',
      'Stato',
      'Owner',
      'Priorità',
      'Tipo',
      'Story point',
      'Sprint',
      'Iniziativa',
      'Inizio',
      'Scadenza',
      'Checklist',
      'Creata',
      'Modificata',
      'Approvata',
    ]);
    fireEvent.click(item(sortMenu, 'Priorità'));
    expect(currentView().sort).toEqual({ key: 'priority', desc: false });
    expect(item(menu('Ordina'), 'Priorità↑').getAttribute('aria-checked')).toBe('true');
    fireEvent.click(item(menu('Ordina'), 'Priorità↑'));
    expect(currentView().sort).toEqual({ key: 'priority', desc: true });
    fireEvent.click(item(menu('Ordina'), 'Scadenza'));
    expect(currentView().sort).toEqual({ key: 'dueDate', desc: false });
    fireEvent.click(item(menu('Ordina'), 'Manuale (trascina)'));
    expect(currentView().sort).toEqual({ key: 'manual', desc: false });
    expect(screen.queryByRole('menu', { name: 'Ordina' })).toBeNull();
    expect(store.getState().past).toHaveLength(0);
  });

  it('group menu lists groupable fields, and a choice resets hidden and collapsed columns', () => {
    setUp('v1', { views: [{ ...kanban, hiddenGroups: ['s-done'], collapsedGroups: ['s-todo'] }] });
    fireEvent.click(button('Raggruppa: Stato'));
    const groupMenu = menu('Colonne della kanban');
    expect(within(groupMenu).getAllByRole('menuitemcheckbox').map((element) => element.textContent)).toEqual([
      'Stato',
      'Owner',
      'Priorità',
      'Tipo',
      'Sprint',
      'Iniziativa',
    ]);
    expect(item(groupMenu, 'Stato').getAttribute('aria-checked')).toBe('true');
    fireEvent.click(item(groupMenu, 'Owner'));
    expect(currentView()).toMatchObject({ groupBy: 'owner', hiddenGroups: [], collapsedGroups: [] });
    expect(screen.queryByRole('menu')).toBeNull();
    expect(button('Raggruppa: Owner')).toBeTruthy();
  });

  it('visible-fields menu removes a field or appends it at the end', () => {
    setUp();
    fireEvent.click(button('Proprietà'));
    const fieldsMenu = menu('Mostra sulle card');
    expect(within(fieldsMenu).queryByRole('menuitemcheckbox', { name: 'Titolo' })).toBeNull();
    expect(item(fieldsMenu, 'Tipo').getAttribute('aria-checked')).toBe('true');
    fireEvent.click(item(fieldsMenu, 'Scadenza'));
    expect(currentView().visibleFields).toEqual(['type', 'owner', 'dueDate']);
    fireEvent.click(item(menu('Mostra sulle card'), 'Tipo'));
    expect(currentView().visibleFields).toEqual(['owner', 'dueDate']);
    fireEvent.click(item(menu('Mostra sulle card'), 'Tipo'));
    expect(currentView().visibleFields).toEqual(['owner', 'dueDate', 'type']);
    cleanup();

    setUp('v2');
    fireEvent.click(button('Colonne'));
    expect(menu('Colonne visibili')).toBeTruthy();
  });

  it('offers templates only when the board has some, and makes an opened card from one', () => {
    setUp();
    expect(screen.queryByRole('button', { name: 'Nuova da template' })).toBeNull();
    cleanup();

    setUp('v1', { cardTemplates: [template] }, [makeCard({ id: 'c-old', boardId: 'b1', status: 's-todo', rank: 4000 })]);
    fireEvent.click(button('Nuova da template'));
    const templateMenu = menu('Nuova card da template');
    expect(within(templateMenu).getByText('Nuova card da template')).toBeTruthy();
    fireEvent.click(within(templateMenu).getByRole('menuitem', { name: /Bug report/ }));

    const created = store.data.cards.find((card) => card.id !== 'c-old')!;
    expect(created).toMatchObject({
      boardId: 'b1',
      status: 's-todo',
      rank: 5000,
      title: 'Bug: ',
      type: 'bug',
      priority: 'high',
      description: '<p>Passi</p>',
      tags: ['o-ux'],
    });
    expect(created.tags).not.toBe(store.data.boards[0]!.cardTemplates[0]!.tags);
    expect(created.checklist.map(({ text, done }) => ({ text, done }))).toEqual([
      { text: 'Riprodurre', done: false },
      { text: 'Correggere', done: false },
    ]);
    expect(created.checklist.every((entry) => /^k/.test(entry.id))).toBe(true);
    expect(new Set(created.checklist.map((entry) => entry.id)).size).toBe(2);
    expect(store.getState().openCardId).toBe(created.id);
    expect(store.getState().past.at(-1)?.label).toBe('Nuova card');
  });
});
