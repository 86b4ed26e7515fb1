// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Board } from '../../../core/model/types';
import { store } from '../../../core/store/store';
import { makeView } from '../../../core/templates/factories';
import { makeBoard, makeCard, makeStatus, resetStore } from '../../../core/testing/fixtures';
import { ConfirmHost } from '../../kit/ConfirmHost';
import { BoardSettingsDialog, type BoardSettingsSection } from './BoardSettingsDialog';

const statuses = [makeStatus('s-new', 'todo', 'New'), makeStatus('s-doing', 'doing', 'In corso'), makeStatus('s-done', 'done', 'Fatto')];

function seed(fields: Partial<Board> = {}) {
  resetStore({
    boards: [makeBoard({ id: 'b1', statuses, views: [makeView('kanban', 'Kanban', { hiddenGroups: ['s-new'] })], ...fields })],
    cards: [
      makeCard({ id: 'c1', boardId: 'b1', status: 's-new' }),
      makeCard({ id: 'c2', boardId: 'b1', status: 's-new', archived: true }),
      makeCard({ id: 'c3', boardId: 'b1', status: 's-doing' }),
      makeCard({ id: 'other', boardId: 'b2', status: 's-new' }),
    ],
  });
}

function show(section: BoardSettingsSection = 'columns') {
  const onClose = vi.fn();
  render(
    <>
      <BoardSettingsDialog boardId="b1" section={section} onClose={onClose} />
      <ConfirmHost />
    </>,
  );
  return onClose;
}

const board = () => store.data.boards.find((b) => b.id === 'b1')!;
const labels = () => store.getState().past.map((entry) => entry.label);
const rows = () => within(screen.getByRole('list', { name: 'Colonne' })).getAllByRole('listitem');
const row = (index: number) => within(rows()[index]);
const statusOf = (id: string) => store.data.cards.find((c) => c.id === id)?.status;

beforeEach(() => seed());
afterEach(cleanup);

describe('BoardSettingsDialog, columns', () => {
  it('lists the columns with their open card counts', () => {
    show();
    expect(rows().map((r) => within(r).getByRole<HTMLInputElement>('textbox', { name: 'Nome colonna' }).value)).toEqual([
      'New',
      'In corso',
      'Fatto',
    ]);
    // The archived card is left out of the count.
    expect(row(0).getByText('1 card')).toBeTruthy();
    expect(row(2).getByText('0 card')).toBeTruthy();
  });

  it('deletes a column with cards into the chosen column, in one undoable step', () => {
    show();
    fireEvent.click(row(0).getByRole('button', { name: 'Elimina colonna' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Eliminare “New”?' }));
    // Archived cards move too, so they count here.
    dialog.getByText('Le 2 card della colonna verranno spostate in “In corso”.');

    fireEvent.click(dialog.getByRole('button', { name: 'Sposta le card in: In corso' }));
    const targets = screen.getAllByRole('menuitemcheckbox').map((item) => item.textContent);
    expect(targets).toEqual(['In corso', 'Fatto']);
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: 'Fatto' }));
    dialog.getByText('Le 2 card della colonna verranno spostate in “Fatto”.');
    fireEvent.click(dialog.getByRole('button', { name: 'Elimina colonna' }));

    expect(screen.queryByRole('dialog', { name: 'Eliminare “New”?' })).toBeNull();
    expect(board().statuses.map((s) => s.id)).toEqual(['s-doing', 's-done']);
    expect([statusOf('c1'), statusOf('c2'), statusOf('c3'), statusOf('other')]).toEqual(['s-done', 's-done', 's-doing', 's-new']);
    expect(board().views[0].hiddenGroups).toEqual([]);
    expect(labels()).toEqual(['Elimina colonna']);

    act(() => store.undo());
    expect(board().statuses.map((s) => s.id)).toEqual(['s-new', 's-doing', 's-done']);
    expect([statusOf('c1'), statusOf('c2')]).toEqual(['s-new', 's-new']);
  });

  it('keeps the column when the question is cancelled', () => {
    show();
    fireEvent.click(row(0).getByRole('button', { name: 'Elimina colonna' }));
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Eliminare “New”?' })).getByRole('button', { name: 'Annulla' }));
    expect(board().statuses).toHaveLength(3);
    expect(labels()).toEqual([]);
  });

  it('deletes an empty column at once, and never the last one', () => {
    resetStore({ boards: [makeBoard({ id: 'b1', statuses: [statuses[2], statuses[0]] })] });
    show();
    fireEvent.click(row(0).getByRole('button', { name: 'Elimina colonna' }));
    expect(screen.queryByRole('dialog', { name: /Eliminare/ })).toBeNull();
    expect(board().statuses.map((s) => s.id)).toEqual(['s-new']);
    expect(labels()).toEqual(['Elimina colonna']);
    expect(row(0).getByRole<HTMLButtonElement>('button', { name: 'Elimina colonna' }).disabled).toBe(true);
  });

  it('makes one undo step of a burst of renaming, and a new one for another column', () => {
    show();
    const name = row(1).getByRole('textbox', { name: 'Nome colonna' });
    for (const text of ['I', 'In', 'In lav', 'In lavorazione']) fireEvent.change(name, { target: { value: text } });
    expect(board().statuses[1].name).toBe('In lavorazione');
    expect(labels()).toEqual(['Rinomina colonna']);

    fireEvent.change(row(2).getByRole('textbox', { name: 'Nome colonna' }), { target: { value: 'Chiuso' } });
    expect(labels()).toEqual(['Rinomina colonna', 'Rinomina colonna']);
    act(() => store.undo());
    act(() => store.undo());
    expect(board().statuses.map((s) => s.name)).toEqual(['New', 'In corso', 'Fatto']);
  });

  it.each([
    ['', null],
    ['4', 4],
    [' 12 ', 12],
  ])('writes the WIP limit %j as %j', (text, stored) => {
    seed({ statuses: [{ ...statuses[0], wipLimit: 7 }, statuses[1]] });
    show();
    const field = row(0).getByRole('textbox', { name: 'Limite WIP' });
    fireEvent.change(field, { target: { value: text } });
    expect(board().statuses[0].wipLimit).toBe(stored);
    expect(labels()).toEqual(['Limite WIP']);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it.each(['0', '-2', 'abc', '2.5', '3e2'])('refuses the WIP limit %j and keeps what was typed', (text) => {
    seed({ statuses: [{ ...statuses[0], wipLimit: 7 }, statuses[1]] });
    show();
    const field = row(0).getByRole<HTMLInputElement>('textbox', { name: 'Limite WIP' });
    fireEvent.change(field, { target: { value: text } });
    expect(field.value).toBe(text);
    expect(field.getAttribute('aria-invalid')).toBe('true');
    expect(screen.getByRole('alert').textContent).toContain('numero intero maggiore di zero');
    expect(board().statuses[0].wipLimit).toBe(7);
    expect(labels()).toEqual([]);

    // Mending the text writes it and clears the error.
    fireEvent.change(field, { target: { value: '5' } });
    expect(board().statuses[0].wipLimit).toBe(5);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('types a WIP limit as one step and follows an undo', () => {
    show();
    const field = row(0).getByRole<HTMLInputElement>('textbox', { name: 'Limite WIP' });
    fireEvent.change(field, { target: { value: '1' } });
    fireEvent.change(field, { target: { value: '12' } });
    expect(labels()).toEqual(['Limite WIP']);
    act(() => store.undo());
    expect(field.value).toBe('');
  });

  it('reorders with the arrows, one "Riordina colonne" step each, and not past either end', () => {
    show();
    expect(row(0).getByRole<HTMLButtonElement>('button', { name: 'Sposta su' }).disabled).toBe(true);
    expect(row(2).getByRole<HTMLButtonElement>('button', { name: 'Sposta giù' }).disabled).toBe(true);
    fireEvent.click(row(0).getByRole('button', { name: 'Sposta giù' }));
    expect(board().statuses.map((s) => s.id)).toEqual(['s-doing', 's-new', 's-done']);
    expect(labels()).toEqual(['Riordina colonne']);
    fireEvent.click(row(2).getByRole('button', { name: 'Sposta su' }));
    expect(board().statuses.map((s) => s.id)).toEqual(['s-doing', 's-done', 's-new']);
    expect(labels()).toEqual(['Riordina colonne', 'Riordina colonne']);
  });

  it('adds "Nuova colonna" in the doing category without a limit, with the caret in its name', () => {
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Aggiungi colonna' }));
    expect(board().statuses[3]).toMatchObject({ name: 'Nuova colonna', category: 'doing', wipLimit: null });
    expect(document.activeElement).toBe(row(3).getByRole('textbox', { name: 'Nome colonna' }));
    expect(labels()).toEqual(['Nuova colonna']);
  });

  it('changes the category and the colour, each as its own step', () => {
    show();
    fireEvent.click(row(0).getByRole('button', { name: 'Categoria: Da fare' }));
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: /Bloccato/ }));
    fireEvent.click(row(0).getByRole('button', { name: /^Colore/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Menta' }));
    expect(board().statuses[0]).toMatchObject({ category: 'blocked', color: 'mint' });
    expect(labels()).toEqual(['Categoria colonna', 'Colore colonna']);
    // A pick closes the swatches.
    expect(screen.queryByRole('button', { name: 'Menta' })).toBeNull();
  });
});

describe('BoardSettingsDialog, other tabs', () => {
  it('opens on the given tab and switches with the arrow keys', () => {
    show('general');
    const general = screen.getByRole('tab', { name: 'Generale' });
    expect(general.getAttribute('aria-selected')).toBe('true');
    fireEvent.keyDown(general, { key: 'ArrowLeft' });
    expect(screen.getByRole('tab', { name: 'Template card' }).getAttribute('aria-selected')).toBe('true');
    screen.getByText('Nessun template.');
  });

  it('writes the general settings with their labels, coalescing the title', () => {
    resetStore({
      workstreams: [{ id: 'w1', name: 'Prodotto', icon: '🚀', color: 'sky', description: '', ownerId: null, role: 'owner', status: 'attivo', order: 0, createdAt: 0 }],
      boards: [makeBoard({ id: 'b1', statuses })],
    });
    show('general');
    const title = screen.getByRole('textbox', { name: 'Titolo' });
    fireEvent.change(title, { target: { value: 'S' } });
    fireEvent.change(title, { target: { value: 'Sviluppo' } });
    fireEvent.change(screen.getByRole('textbox', { name: 'Descrizione' }), { target: { value: 'Il lavoro' } });
    fireEvent.click(screen.getByRole('button', { name: 'Workstream: Senza workstream' }));
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: '🚀 Prodotto' }));
    fireEvent.click(screen.getByRole('button', { name: 'Cielo' }));
    fireEvent.click(screen.getByRole('checkbox', { name: /Scrum attivo/ }));
    expect(board()).toMatchObject({ title: 'Sviluppo', description: 'Il lavoro', workstreamId: 'w1', color: 'sky', scrumEnabled: true });
    expect(labels()).toEqual(['Titolo', 'Descrizione', 'Workstream', 'Colore', 'Scrum']);
  });

  it('deletes a property after confirmation, with its values and its place in the views, undoably', async () => {
    const view = makeView('table', 'Tabella', {
      visibleFields: ['status', 'p:p1', 'tags'],
      groupBy: 'p:p1',
      sort: { key: 'p:p1', desc: true },
      filters: [{ id: 'f1', field: 'p:p1', op: 'is', values: ['o1'] }],
    });
    resetStore({
      boards: [
        makeBoard({
          id: 'b1',
          statuses,
          views: [view],
          properties: [
            { id: 'p0', name: 'Stima', type: 'number', options: [] },
            { id: 'p1', name: 'Obiettivo', type: 'select', options: [{ id: 'o1', value: 'Crescita', color: 'teal' }] },
          ],
        }),
      ],
      cards: [makeCard({ id: 'c1', boardId: 'b1', props: { p0: 3, p1: 'o1' } })],
    });
    show('properties');
    const rowsOf = () => within(screen.getByRole('list', { name: 'Proprietà' })).getAllByRole('listitem');
    fireEvent.click(within(rowsOf()[1]).getByRole('button', { name: 'Elimina proprietà' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Eliminare “Obiettivo”?' }));
    dialog.getByText('Il valore verrà rimosso da tutte le card della board.');
    await act(async () => fireEvent.click(dialog.getByRole('button', { name: 'Elimina' })));

    expect(board().properties.map((p) => p.id)).toEqual(['p0']);
    expect(board().views[0]).toMatchObject({ visibleFields: ['status', 'tags'], groupBy: 'status', sort: { key: 'manual' }, filters: [] });
    expect(store.data.cards[0].props).toEqual({ p0: 3 });
    expect(labels()).toEqual(['Elimina proprietà']);

    act(() => store.undo());
    expect(board().views[0].visibleFields).toEqual(['status', 'p:p1', 'tags']);
    expect(store.data.cards[0].props).toEqual({ p0: 3, p1: 'o1' });
  });

  it('edits property options and order', () => {
    resetStore({
      boards: [
        makeBoard({
          id: 'b1',
          statuses,
          properties: [
            { id: 'p0', name: 'Link', type: 'url', options: [] },
            { id: 'p1', name: 'Fase', type: 'text', options: [] },
          ],
        }),
      ],
    });
    show('properties');
    const rowsOf = () => within(screen.getByRole('list', { name: 'Proprietà' })).getAllByRole('listitem');
    expect(within(rowsOf()[0]).getByRole<HTMLButtonElement>('button', { name: 'Sposta su' }).disabled).toBe(true);
    fireEvent.click(within(rowsOf()[1]).getByRole('button', { name: 'Tipo: Testo' }));
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: 'Selezione' }));
    fireEvent.click(within(rowsOf()[1]).getByRole('button', { name: 'Opzione' }));
    const option = within(rowsOf()[1]).getByRole('textbox', { name: 'Opzione' });
    expect(document.activeElement).toBe(option);
    fireEvent.change(option, { target: { value: 'Alfa' } });
    fireEvent.click(within(rowsOf()[1]).getByRole('button', { name: 'Sposta su' }));
    expect(board().properties.map((p) => [p.name, p.type, p.options.map((o) => o.value)])).toEqual([
      ['Fase', 'select', ['Alfa']],
      ['Link', 'url', []],
    ]);
    expect(labels()).toEqual(['Tipo proprietà', 'Nuova opzione', 'Opzione', 'Riordina proprietà']);
    fireEvent.click(within(rowsOf()[0]).getByRole('button', { name: 'Elimina opzione “Alfa”' }));
    expect(board().properties[0].options).toEqual([]);
  });

  it('edits and deletes tags and card templates without asking', () => {
    resetStore({
      boards: [
        makeBoard({
          id: 'b1',
          statuses,
          tags: [{ id: 't1', value: 'Doc', color: 'cream' }],
          cardTemplates: [
            { id: 'ct1', name: 'Bug', icon: '🐞', title: '', type: 'bug', priority: 'high', description: '', checklist: ['Riprodotto', 'Fix verificato'], tags: [] },
          ],
        }),
      ],
    });
    show('tags');
    fireEvent.change(screen.getByRole('textbox', { name: 'Nome etichetta' }), { target: { value: 'Docs' } });
    fireEvent.click(screen.getByRole('button', { name: 'Elimina etichetta' }));
    screen.getByText('Nessuna etichetta. Puoi crearle anche direttamente dalla card.');
    fireEvent.click(screen.getByRole('tab', { name: 'Template card' }));
    screen.getByText('2 elementi checklist');
    fireEvent.change(screen.getByRole('textbox', { name: 'Nome template' }), { target: { value: 'Difetto' } });
    fireEvent.click(screen.getByRole('button', { name: 'Elimina template' }));
    expect(labels()).toEqual(['Rinomina etichetta', 'Elimina etichetta', 'Nome template', 'Elimina template']);
    expect(board()).toMatchObject({ tags: [], cardTemplates: [] });
  });

  it('closes itself when the board goes away', () => {
    const onClose = show();
    act(() => store.update('x', (d) => void d.boards.splice(0, 1)));
    expect(onClose).toHaveBeenCalled();
  });
});
