import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { NoteKind } from '../model/types';
import { store } from '../store/store';
import { makeNote, makeTodo, resetStore } from '../testing/fixtures';
import { CALL_NOTE_TEMPLATE, MEETING_NOTE_TEMPLATE } from './noteTemplates';
import { addNote, deleteNote, editNote } from './notes';

// Wednesday 5 March 2025, 09:05 local time.
const NOW = new Date(2025, 2, 5, 9, 5);
const T = NOW.getTime();



const noteOf = (id: string) => store.data.notes.find((note) => note.id === id);
const labels = () => store.getState().past.map((entry) => entry.label);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
});
afterEach(() => {
  vi.useRealTimers();
});

describe('addNote', () => {
  it.each<[NoteKind, string, string, string | null]>([
    ['call', 'Call del 5 mar, 09:05', CALL_NOTE_TEMPLATE, NOW.toISOString()],
    ['meeting', 'Meeting del 5 mar', MEETING_NOTE_TEMPLATE, NOW.toISOString()],
    ['note', '', '', null],
    ['idea', '', '', null],
  ])('a %s note starts with its title, skeleton and meeting time', (kind, title, content, meetingAt) => {
    resetStore();
    const id = addNote(kind);
    expect(id).toMatch(/^n/);
    expect(noteOf(id)).toEqual({
      id,
      title,
      content,
      kind,
      workstreamId: null,
      boardId: null,
      participants: [],
      meetingAt,
      tags: [],
      pinned: false,
      createdAt: T,
      updatedAt: T,
    });
    expect(labels()).toEqual(['Nuova nota']);
  });

  it('ends call and meeting skeletons in an empty, unticked action item list', () => {
    const actionItems =
      '<h2>Action item</h2><ul data-type="taskList"><li data-type="taskItem" data-checked="false"><p></p></li></ul>';
    expect(CALL_NOTE_TEMPLATE.startsWith('<h2>Contesto</h2><p></p><h2>Appunti</h2>')).toBe(true);
    expect(MEETING_NOTE_TEMPLATE.startsWith('<h2>Agenda</h2><ol><li><p></p></li></ol><h2>Discussione</h2>')).toBe(true);
    for (const template of [CALL_NOTE_TEMPLATE, MEETING_NOTE_TEMPLATE]) expect(template.endsWith(actionItems)).toBe(true);
  });

  it('makes a plain note by default and lays the given fields over it', () => {
    resetStore();
    const id = addNote(undefined, { title: 'Idee Q3', boardId: 'b1' });
    expect(noteOf(id)).toMatchObject({ kind: 'note', title: 'Idee Q3', boardId: 'b1', meetingAt: null });
  });
});

describe('editNote', () => {
  it('stamps the note and coalesces by the changed fields', () => {
    resetStore({ notes: [makeNote({ id: 'n1' })] });
    editNote('n1', { title: 'R' });
    vi.advanceTimersByTime(300);
    editNote('n1', { title: 'Retro' });
    expect(noteOf('n1')).toMatchObject({ title: 'Retro', updatedAt: T + 300 });
    expect(labels()).toEqual(['Modifica nota']);
    expect(store.getState().lastCoalesce?.key).toBe('note:n1:title');

    editNote('n1', { pinned: true, workstreamId: 'w1' });
    expect(labels()).toHaveLength(2);
    expect(store.getState().lastCoalesce?.key).toBe('note:n1:pinned,workstreamId');
  });

  it('uses the given key', () => {
    resetStore({ notes: [makeNote({ id: 'n1' })] });
    editNote('n1', { content: '<p>a</p>' }, 'note-body:n1');
    expect(store.getState().lastCoalesce?.key).toBe('note-body:n1');
  });

  it('records nothing for a missing note', () => {
    resetStore({ notes: [] });
    editNote('nope', { title: 'x' });
    expect(labels()).toEqual([]);
  });
});

describe('deleteNote', () => {
  it('removes it, unlinks its todos and offers undo', () => {
    resetStore({
      notes: [makeNote({ id: 'n1' }), makeNote({ id: 'n2' })],
      todos: [makeTodo({ id: 't1', noteId: 'n1' }), makeTodo({ id: 't2', noteId: 'n2' })],
    });
    const before = store.data;
    deleteNote('n1');
    expect(store.data.notes.map((note) => note.id)).toEqual(['n2']);
    expect(store.data.todos.map((todo) => todo.noteId)).toEqual([null, 'n2']);
    expect(labels()).toEqual(['Elimina nota']);

    const toast = store.getState().toasts.at(-1);
    expect(toast).toMatchObject({ text: 'Nota eliminata.', actionLabel: 'Annulla' });
    toast?.action?.();
    expect(store.data).toBe(before);
  });

  it('does nothing for a missing note', () => {
    resetStore({ todos: [makeTodo({ id: 't1', noteId: 'gone' })] });
    deleteNote('gone');
    expect(labels()).toEqual([]);
    expect(store.getState().toasts).toEqual([]);
  });
});
