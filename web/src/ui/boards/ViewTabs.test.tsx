// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { BoardView } from '../../core/model/types';
import { store } from '../../core/store/store';
import { makeView } from '../../core/templates/factories';
import { makeBoard, resetStore } from '../../core/testing/fixtures';
import { useData } from '../useStore';
import { ViewTabs } from './ViewTabs';

const view = (id: string, name: string, type: BoardView['type'] = 'kanban'): BoardView => ({ ...makeView(type, name), id });

/** The tabs as the page holds them: the current view as state, the board from the store. */
function Tabs({ start }: { start: string }) {
  const board = useData((d) => d.boards[0]);
  const [current, setCurrent] = useState(start);
  if (!board) return null;
  return (
    <>
      <ViewTabs board={board} currentViewId={current} onSelect={setCurrent} />
      <output aria-label="corrente">{current}</output>
    </>
  );
}

const boardViews = () => store.data.boards[0]!.views;
const current = () => screen.getByRole('status', { name: 'corrente' }).textContent;
const tab = (name: string) => screen.getByRole('tab', { name });
const labels = () => store.getState().past.map((entry) => entry.label);

function setUp(views: BoardView[], start = views[0]!.id) {
  resetStore({ boards: [makeBoard({ id: 'b1', views })] });
  render(<Tabs start={start} />);
}

function openViewMenu(name: string) {
  fireEvent.click(tab(name), { detail: 1 });
  return screen.getByRole('menu', { name: 'Opzioni della vista' });
}

beforeEach(() => resetStore());
afterEach(cleanup);

describe('ViewTabs', () => {
  it('shows one tab per view in board order; a click selects, a click on the current tab opens its menu', () => {
    setUp([view('v1', 'Kanban'), view('v2', 'Tabella', 'table'), view('v3', 'Galleria', 'gallery')]);
    expect(screen.getAllByRole('tab').map((element) => element.textContent)).toEqual(['Kanban', 'Tabella', 'Galleria']);
    expect(tab('Kanban').getAttribute('aria-selected')).toBe('true');

    fireEvent.click(tab('Galleria'), { detail: 1 });
    expect(current()).toBe('v3');
    expect(screen.queryByRole('menu')).toBeNull();

    const menu = openViewMenu('Galleria');
    expect(within(menu).getAllByRole('menuitem').map((item) => item.textContent)).toEqual([
      'Rinomina vista',
      'Duplica vista',
      'Elimina vista',
    ]);
  });

  describe('renaming in place', () => {
    it.each([
      ['saves the trimmed name on leaving', '  Sprint corrente  ', (field: HTMLElement) => fireEvent.blur(field), 'Sprint corrente', ['Rinomina vista']],
      ['saves with Enter', 'Roadmap', (field: HTMLElement) => fireEvent.keyDown(field, { key: 'Enter' }), 'Roadmap', ['Rinomina vista']],
      ['keeps the old name when left blank', '   ', (field: HTMLElement) => fireEvent.blur(field), 'Kanban', []],
      ['drops the edit with Escape', 'Altro nome', (field: HTMLElement) => fireEvent.keyDown(field, { key: 'Escape' }), 'Kanban', []],
    ])('%s', (_case, typed, leave, expected, steps) => {
      setUp([view('v1', 'Kanban'), view('v2', 'Tabella', 'table')]);
      fireEvent.doubleClick(tab('Kanban'));
      const field = screen.getByRole('textbox', { name: 'Nome della vista' }) as HTMLInputElement;
      expect(field.value).toBe('Kanban');
      expect(document.activeElement).toBe(field);
      fireEvent.change(field, { target: { value: typed } });
      act(() => leave(field));
      // jsdom does not blur on Enter or Escape by itself the way the field asks it to.
      if (document.activeElement === field) act(() => field.blur());
      expect(boardViews()[0]!.name).toBe(expected);
      expect(labels()).toEqual(steps);
      expect(screen.queryByRole('textbox')).toBeNull();
      expect(tab(expected)).toBeTruthy();
    });

    it('starts from the view menu as well, and the second click of a double click opens no menu', () => {
      setUp([view('v1', 'Kanban')]);
      fireEvent.click(tab('Kanban'), { detail: 2 });
      expect(screen.queryByRole('menu')).toBeNull();
      const menu = openViewMenu('Kanban');
      fireEvent.click(within(menu).getByRole('menuitem', { name: 'Rinomina vista' }));
      expect(screen.queryByRole('menu')).toBeNull();
      expect(screen.getByRole('textbox', { name: 'Nome della vista' })).toBeTruthy();
    });
  });

  it('adds a view of the chosen type through "Nuova vista" and makes it current', () => {
    setUp([view('v1', 'Kanban')]);
    fireEvent.click(screen.getByRole('button', { name: 'Aggiungi vista' }));
    const menu = screen.getByRole('menu', { name: 'Aggiungi vista' });
    expect(within(menu).getAllByRole('menuitem').map((item) => item.textContent)).toEqual([
      'Kanban',
      'Tabella',
      'Calendario',
      'Galleria',
    ]);
    fireEvent.click(within(menu).getByRole('menuitem', { name: 'Galleria' }));
    const added = boardViews()[1]!;
    expect(added).toMatchObject({ name: 'Galleria', type: 'gallery', groupBy: 'status' });
    expect(current()).toBe(added.id);
    expect(labels()).toEqual(['Nuova vista']);
  });

  it('duplicates the view as a separate copy with a new id and makes it current', () => {
    const source = { ...view('v1', 'Aperte'), filters: [{ id: 'f1', field: 'owner', op: 'is', values: ['u1'] }] };
    setUp([source, view('v2', 'Tabella', 'table')]);
    fireEvent.click(within(openViewMenu('Aperte')).getByRole('menuitem', { name: 'Duplica vista' }));
    const [original, , copy] = boardViews();
    expect(copy).toMatchObject({ name: 'Aperte (copia)', filters: source.filters, type: 'kanban' });
    expect(copy!.id).toMatch(/^v/);
    expect(copy!.id).not.toBe('v1');
    expect(copy!.filters).not.toBe(original!.filters);
    expect(current()).toBe(copy!.id);
    expect(labels()).toEqual(['Duplica vista']);
  });

  it('deletes the current view and shows the first remaining one, with an undo toast', () => {
    setUp([view('v1', 'Uno'), view('v2', 'Due'), view('v3', 'Tre')], 'v2');
    fireEvent.click(within(openViewMenu('Due')).getByRole('menuitem', { name: 'Elimina vista' }));
    expect(boardViews().map((v) => v.id)).toEqual(['v1', 'v3']);
    expect(current()).toBe('v1');
    expect(labels()).toEqual(['Elimina vista']);
    const toast = store.getState().toasts.at(-1)!;
    expect(toast).toMatchObject({ text: 'Vista eliminata.', actionLabel: 'Annulla' });
    act(() => toast.action!());
    expect(boardViews().map((v) => v.id)).toEqual(['v1', 'v2', 'v3']);
  });

  it('cannot delete the last view', () => {
    setUp([view('v1', 'Unica')]);
    const item = within(openViewMenu('Unica')).getByRole('menuitem', { name: /Elimina vista/ });
    expect(item.getAttribute('aria-disabled')).toBe('true');
    fireEvent.click(item);
    fireEvent.keyDown(item, { key: 'Enter' });
    expect(boardViews().map((v) => v.id)).toEqual(['v1']);
    expect(labels()).toEqual([]);
  });

  it('moves between tabs with the arrow keys and renames with F2', () => {
    setUp([view('v1', 'Uno'), view('v2', 'Due')]);
    tab('Uno').focus();
    fireEvent.keyDown(tab('Uno'), { key: 'ArrowRight' });
    expect(document.activeElement).toBe(tab('Due'));
    fireEvent.keyDown(tab('Due'), { key: 'ArrowRight' });
    expect(document.activeElement).toBe(tab('Uno'));
    fireEvent.keyDown(tab('Uno'), { key: 'F2' });
    expect((screen.getByRole('textbox', { name: 'Nome della vista' }) as HTMLInputElement).value).toBe('Uno');
  });
});
