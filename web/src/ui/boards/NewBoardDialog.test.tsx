// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Workstream } from '../../core/model/types';
import { store } from '../../core/store/store';
import { buildBoardFromTemplate } from '../../core/templates/build';
import { BOARD_TEMPLATES } from '../../core/templates/templates';
import { resetStore } from '../../core/testing/fixtures';
import { NewBoardDialog } from './NewBoardDialog';

const workstream = (id: string, fields: Partial<Workstream> = {}): Workstream => ({
  id,
  name: id,
  icon: '🌊',
  color: 'teal',
  description: '',
  ownerId: null,
  role: 'owner',
  status: 'attivo',
  order: 0,
  createdAt: 0,
  ...fields,
});

beforeEach(() => {
  resetStore({ workstreams: [workstream('Prodotto'), workstream('Vendite', { icon: '💼', color: 'rose' })] });
});
afterEach(cleanup);

/** Renders the dialog as the frame does: shown while `newBoardFor` is set. */
function open(workstreamId: string | null) {
  store.set({ newBoardFor: { workstreamId } });
  render(<NewBoardDialog workstreamId={workstreamId} />);
}

const created = () => {
  const boards = store.data.boards;
  return boards[boards.length - 1];
};
const columns = (statuses: readonly { name: string; category: string }[]) => statuses.map((s) => `${s.name}:${s.category}`);

describe('NewBoardDialog', () => {
  it.each(BOARD_TEMPLATES.map((t) => [t.id, t.name] as const))(
    'creates a "%s" board in the chosen workstream, closes and opens it',
    (id, name) => {
      open('Vendite');
      fireEvent.click(screen.getByRole('radio', { name }));
      fireEvent.click(screen.getByRole('button', { name: 'Crea board' }));

      const board = created();
      expect(board).toMatchObject({ title: name, workstreamId: 'Vendite', color: 'rose' });
      expect(columns(board.statuses)).toEqual(columns(buildBoardFromTemplate(id).statuses));
      expect(store.getState().newBoardFor).toBeNull();
      expect(store.getState().route).toEqual({ page: 'board', boardId: board.id });
      expect(store.getState().past.map((entry) => entry.label)).toEqual([`Nuova board “${name}”`]);
    },
  );

  it('starts on the first template and the given workstream, and uses the typed name, trimmed, on Enter', () => {
    open('Prodotto');
    expect(screen.getByRole('radio', { name: 'Workstream Kanban' }).getAttribute('aria-checked')).toBe('true');
    expect(screen.getByRole('button', { name: 'Workstream: 🌊 Prodotto' })).toBeTruthy();
    const field = screen.getByRole('textbox', { name: 'Nome' });
    expect(document.activeElement).toBe(field);
    expect(field.getAttribute('placeholder')).toBe('Workstream Kanban');

    fireEvent.change(field, { target: { value: '  Piattaforma  ' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(created()).toMatchObject({ title: 'Piattaforma', workstreamId: 'Prodotto', color: 'teal', icon: '🌊' });
  });

  it('creates without a workstream in periwinkle, and a double click creates with that template', () => {
    open('Prodotto');
    fireEvent.click(screen.getByRole('button', { name: 'Workstream: 🌊 Prodotto' }));
    fireEvent.click(screen.getByRole('menuitemcheckbox', { name: 'Senza workstream' }));
    fireEvent.doubleClick(screen.getByRole('radio', { name: 'Goals & OKR' }));
    expect(created()).toMatchObject({ title: 'Goals & OKR', icon: '⛳', workstreamId: null, color: 'periwinkle' });
  });

  it('reads a workstream that no longer exists as none', () => {
    open('sparito');
    expect(screen.getByRole('button', { name: 'Workstream: Senza workstream' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Crea board' }));
    expect(created()).toMatchObject({ workstreamId: null, color: 'periwinkle' });
  });

  it('moves the choice with the arrows and creates with Enter on a template', () => {
    open(null);
    const first = screen.getByRole('radio', { name: 'Workstream Kanban' });
    fireEvent.keyDown(first, { key: 'ArrowDown' });
    const project = screen.getByRole('radio', { name: 'Project Tasks' });
    expect(project.getAttribute('aria-checked')).toBe('true');
    expect(document.activeElement).toBe(project);
    fireEvent.keyDown(project, { key: 'Enter' });
    expect(created().title).toBe('Project Tasks');
  });

  it('closes without creating on "Annulla"', () => {
    open(null);
    fireEvent.click(screen.getByRole('button', { name: 'Annulla' }));
    expect(store.getState().newBoardFor).toBeNull();
    expect(store.data.boards).toEqual([]);
  });
});
