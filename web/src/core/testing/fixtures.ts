// Test fixtures: a clean page store holding a given document, and small record builders.
import { cardDefaults, emptyDocument, noteDefaults, todoDefaults } from '../model/document';
import type { Board, Card, Note, Status, Todo, WorkspaceData } from '../model/types';
import { initialState, store } from '../store/store';

/** Resets the page store to its first state, ready, holding the given document. */
export function resetStore(doc: Partial<WorkspaceData> = {}): WorkspaceData {
  const data = { ...emptyDocument(), ...doc };
  store.set({ ...initialState(), data, ready: true });
  return data;
}

export function makeStatus(id: string, category: Status['category'], name = id): Status {
  return { id, name, color: 'stone', category, wipLimit: null };
}

export function makeBoard(fields: Partial<Board> & { id: string }): Board {
  return {
    workstreamId: null,
    title: fields.id,
    icon: '📋',
    description: '',
    color: 'periwinkle',
    favorite: false,
    createdAt: 0,
    updatedAt: 0,
    statuses: [makeStatus('s-todo', 'todo', 'Da fare'), makeStatus('s-done', 'done', 'Fatto')],
    tags: [],
    properties: [],
    views: [],
    scrumEnabled: false,
    cardTemplates: [],
    ...fields,
  };
}

export function makeCard(fields: Partial<Card> & { id: string; boardId: string }): Card {
  return { ...cardDefaults(0), title: fields.id, status: 's-todo', rank: 1000, ...fields };
}

export function makeNote(fields: Partial<Note> & { id: string }): Note {
  return { ...noteDefaults(0), ...fields };
}

export function makeTodo(fields: Partial<Todo> & { id: string }): Todo {
  return { ...todoDefaults(0), title: fields.id, ...fields };
}
