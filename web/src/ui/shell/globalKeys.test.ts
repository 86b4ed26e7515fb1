// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { store } from '../../core/store/store';
import { makeBoard, resetStore } from '../../core/testing/fixtures';
import { handleGlobalKey } from './globalKeys';

const press = (key: string, options: { shift?: boolean; target?: EventTarget | null; meta?: boolean } = {}) =>
  handleGlobalKey(
    { key, ctrlKey: !options.meta, metaKey: Boolean(options.meta), shiftKey: Boolean(options.shift), target: options.target ?? document.body },
    store,
  );

beforeEach(() => {
  resetStore({ boards: [makeBoard({ id: 'b1' })] });
});

describe('global keys', () => {
  it('toggles the palette, also from inside a text field', () => {
    const input = document.createElement('input');
    expect(press('k', { target: input })).toBe(true);
    expect(store.getState().paletteOpen).toBe(true);
    press('K', { meta: true });
    expect(store.getState().paletteOpen).toBe(false);
  });

  it('leaves undo and redo to typing targets', () => {
    store.update('Tema', (d) => void (d.settings.theme = 'dark'));
    const editable = document.createElement('div');
    editable.contentEditable = 'true';
    for (const target of [document.createElement('input'), document.createElement('textarea'), document.createElement('select')]) {
      expect(press('z', { target })).toBe(false);
    }
    expect(store.data.settings.theme).toBe('dark');
    const checkbox = Object.assign(document.createElement('input'), { type: 'checkbox' });
    expect(press('z', { target: checkbox })).toBe(true);
    expect(store.data.settings.theme).toBe('system');
    press('z', { shift: true });
    expect(store.data.settings.theme).toBe('dark');
    press('z');
    press('y');
    expect(store.data.settings.theme).toBe('dark');
  });

  it('makes a card on a board page, a note on the notes page, a todo elsewhere', () => {
    store.navigate({ page: 'board', boardId: 'b1' });
    press('n');
    const card = store.data.cards[0];
    expect(card).toMatchObject({ boardId: 'b1', status: 's-todo', title: '' });
    expect(store.getState().openCardId).toBe(card?.id);

    store.navigate({ page: 'notes' });
    press('n');
    const note = store.data.notes[0];
    expect(note?.kind).toBe('note');
    expect(store.getState().route).toEqual({ page: 'notes', noteId: note?.id });

    store.navigate({ page: 'todo' });
    press('n');
    expect(store.getState().quickTodoOpen).toBe(true);
  });

  it.each([
    ['1', { page: 'home' }],
    ['2', { page: 'todo' }],
    ['3', { page: 'notes' }],
    [',', { page: 'settings' }],
  ])('mod+%s navigates', (key, route) => {
    store.navigate({ page: 'board', boardId: 'b1' });
    press(key);
    expect(store.getState().route).toEqual(route);
  });

  it('makes a call note with mod+Shift+N and leaves other keys alone', () => {
    press('N', { shift: true });
    expect(store.data.notes[0]?.kind).toBe('call');
    expect(press('q')).toBe(false);
    expect(handleGlobalKey({ key: 'k', ctrlKey: false, metaKey: false, shiftKey: false, target: null }, store)).toBe(false);
  });
});
