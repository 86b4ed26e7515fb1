// Test fixtures: a clean page store holding a given document, and small record builders.
import { emptyDocument } from '../model/document';
import type { Board, Card, Status, WorkspaceData } from '../model/types';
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
  return {
    title: fields.id,
    icon: '',
    status: 's-todo',
    rank: 1000,
    ownerId: null,
    priority: null,
    type: null,
    points: null,
    sprintId: null,
    epicId: null,
    tags: [],
    startDate: null,
    dueDate: null,
    description: '',
    checklist: [],
    comments: [],
    activity: [],
    props: {},
    waitingFor: '',
    createdAt: 0,
    updatedAt: 0,
    completedAt: null,
    ...fields,
  };
}
