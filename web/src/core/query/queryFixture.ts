// A small board for the query engine's tests: every kind of field, two people, sprints and a
// roadmap, so each rule can be shown on a handful of cards.
import { emptyDocument } from '../model/document';
import type { Board, BoardView, Card, WorkspaceData } from '../model/types';
import { makeBoard, makeCard, makeStatus } from '../testing/fixtures';
import { makeView } from '../templates/factories';
import { boardFieldDefs, type FieldDef } from './fields';

export const board: Board = makeBoard({
  id: 'b1',
  statuses: [
    { ...makeStatus('s-todo', 'todo', 'Da fare'), color: 'sky' },
    { ...makeStatus('s-doing', 'doing', 'In corso'), wipLimit: 3 },
    makeStatus('s-done', 'done', 'Fatto'),
  ],
  tags: [
    { id: 'o-ux', value: 'UX', color: 'rose' },
    { id: 'o-api', value: 'API', color: 'teal' },
  ],
  properties: [
    {
      id: 'p-risk',
      name: 'Rischio',
      type: 'select',
      options: [
        { id: 'o-hi', value: 'Alto', color: 'rose' },
        { id: 'o-lo', value: 'Basso', color: 'mint' },
      ],
    },
    { id: 'p-rev', name: 'Revisore', type: 'person', options: [] },
    { id: 'p-ok', name: 'Approvata', type: 'checkbox', options: [] },
    { id: 'p-cost', name: 'Costo', type: 'number', options: [] },
    { id: 'p-area', name: 'Aree', type: 'multiSelect', options: [{ id: 'o-fe', value: 'Front-end', color: 'sky' }] },
    { id: 'p-link', name: 'Link', type: 'url', options: [] },
  ],
});

export const doc: WorkspaceData = {
  ...emptyDocument(),
  people: [
    { id: 'u-ada', name: 'Ada', role: '', email: '', color: 'lilac', createdAt: 0 },
    { id: 'u-bo', name: 'Bo', role: '', email: '', color: 'mint', createdAt: 0 },
  ],
  boards: [board],
  sprints: [
    { id: 'sp-1', boardId: 'b1', name: 'Sprint 1', goal: '', startDate: '2025-01-01', endDate: '2025-01-14', state: 'closed', createdAt: 0, closedAt: 1, committedPoints: null, completedPoints: null },
    { id: 'sp-2', boardId: 'b1', name: 'Sprint 2', goal: '', startDate: '2025-01-15', endDate: '2025-01-28', state: 'active', createdAt: 0, closedAt: null, committedPoints: null, completedPoints: null },
    { id: 'sp-x', boardId: 'b-other', name: 'Altrove', goal: '', startDate: '2025-01-15', endDate: '2025-01-28', state: 'planned', createdAt: 0, closedAt: null, committedPoints: null, completedPoints: null },
  ],
  roadmaps: [
    {
      id: 'r1',
      title: 'Roadmap',
      icon: '🗺️',
      description: '',
      workstreamId: null,
      lanes: [{ id: 'l1', name: 'Corsia', color: 'cream', workstreamId: null }],
      items: [
        { id: 'i-own', laneId: 'l1', title: 'Con colore', description: '', start: '2025-01-01', end: '2025-02-01', status: 'idea', horizon: 'now', ownerId: null, color: 'mint', progress: 0, autoProgress: true, createdAt: 0, updatedAt: 0 },
        { id: 'i-lane', laneId: 'l1', title: 'Dalla corsia', description: '', start: '2025-01-01', end: '2025-02-01', status: 'idea', horizon: 'now', ownerId: null, color: null, progress: 0, autoProgress: true, createdAt: 0, updatedAt: 0 },
        { id: 'i-none', laneId: 'l-gone', title: 'Senza corsia', description: '', start: '2025-01-01', end: '2025-02-01', status: 'idea', horizon: 'now', ownerId: null, color: null, progress: 0, autoProgress: true, createdAt: 0, updatedAt: 0 },
      ],
      milestones: [],
      zoom: 'month',
      view: 'timeline',
      createdAt: 0,
      updatedAt: 0,
    },
  ],
};

export const fields: FieldDef[] = boardFieldDefs(board, doc);

export function field(key: string): FieldDef {
  const found = fields.find((candidate) => candidate.key === key);
  if (!found) throw new Error(`no field ${key}`);
  return found;
}

export function card(id: string, fields: Partial<Card> = {}): Card {
  return makeCard({ id, boardId: 'b1', ...fields });
}

export function view(overrides: Partial<BoardView> = {}): BoardView {
  return makeView('kanban', 'Vista', overrides);
}

export const ids = (cards: readonly Card[]): string[] => cards.map((c) => c.id);
