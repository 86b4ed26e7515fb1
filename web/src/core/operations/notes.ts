// Notes and call notes.
import { formatDate } from '../helpers/dates';
import { newId } from '../helpers/ids';
import { noteDefaults } from '../model/document';
import type { Id, Note, NoteKind } from '../model/types';
import { ID_PREFIX } from '../model/vocab';
import { store } from '../store/store';
import { removeWhere, undoToast } from './common';
import { CALL_NOTE_TEMPLATE, MEETING_NOTE_TEMPLATE } from './noteTemplates';

export function addNote(kind: NoteKind = 'note', fields: Partial<Note> = {}): Id {
  const id = newId(ID_PREFIX.note);
  const now = Date.now();
  let title = '';
  let content = '';
  let meetingAt: string | null = null;
  if (kind === 'call') {
    title = `Call del ${formatDate(now, 'd MMM, HH:mm')}`;
    content = CALL_NOTE_TEMPLATE;
    meetingAt = new Date(now).toISOString();
  } else if (kind === 'meeting') {
    title = `Meeting del ${formatDate(now, 'd MMM')}`;
    content = MEETING_NOTE_TEMPLATE;
    meetingAt = new Date(now).toISOString();
  }
  store.update('Nuova nota', (draft) => {
    draft.notes.push({ ...noteDefaults(now), title, content, kind, meetingAt, ...fields, id });
  });
  return id;
}

/** Always coalesced: the editor writes on every keystroke. */
export function editNote(id: Id, changes: Partial<Note>, coalesce?: string): void {
  const now = Date.now();
  store.update(
    'Modifica nota',
    (draft) => {
      const note = draft.notes.find((item) => item.id === id);
      if (!note) return;
      Object.assign(note, changes);
      note.updatedAt = now;
    },
    { coalesce: coalesce ?? `note:${id}:${Object.keys(changes).join(',')}` },
  );
}

export function deleteNote(id: Id): void {
  if (!store.data.notes.some((note) => note.id === id)) return;
  store.update('Elimina nota', (draft) => {
    removeWhere(draft.notes, (note) => note.id === id);
    for (const todo of draft.todos) if (todo.noteId === id) todo.noteId = null;
  });
  undoToast('Nota eliminata.');
}
