// A board with one of everything a tile or a cell can show: people, a sprint, an initiative,
// tags, a blocked column and custom properties.
import { emptyDocument } from '../../../core/model/document';
import type { Board, Card, WorkspaceData } from '../../../core/model/types';
import { boardFieldDefs, type FieldDef } from '../../../core/query';
import { makeBoard, makeCard, makeStatus } from '../../../core/testing/fixtures';

export function cardWorld(): { doc: WorkspaceData; board: Board; fields: FieldDef[]; card: Card } {
  const board = makeBoard({
    id: 'b1',
    statuses: [makeStatus('s1', 'todo', 'Da fare'), makeStatus('s2', 'done', 'Fatto'), makeStatus('s3', 'blocked', 'In attesa')],
    tags: [
      { id: 'o1', value: 'Analisi', color: 'periwinkle' },
      { id: 'o2', value: 'Doc', color: 'cream' },
    ],
    properties: [
      { id: 'p1', name: 'Cliente', type: 'text', options: [] },
      { id: 'p2', name: 'Sito', type: 'url', options: [] },
      { id: 'p3', name: 'Fase', type: 'select', options: [{ id: 'o9', value: 'Pilota', color: 'teal' }] },
    ],
  });
  const doc: WorkspaceData = {
    ...emptyDocument(),
    people: [{ id: 'u1', name: 'Ada Rossi', role: '', email: '', color: 'mint', createdAt: 0, isMe: true }],
    boards: [board, makeBoard({ id: 'b2', title: 'Altra' }), makeBoard({ id: 'b3', title: 'Vecchia', archived: true })],
    sprints: [
      {
        id: 'sp1',
        boardId: 'b1',
        name: 'Sprint 4',
        goal: '',
        startDate: '2025-01-01',
        endDate: '2025-01-14',
        state: 'active',
        createdAt: 0,
        closedAt: null,
        committedPoints: null,
        completedPoints: null,
      },
    ],
    roadmaps: [
      {
        id: 'r1',
        title: 'Roadmap',
        icon: '🗺️',
        description: '',
        workstreamId: null,
        lanes: [{ id: 'l1', name: 'Prodotto', color: 'rose', workstreamId: null }],
        items: [
          {
            id: 'i1',
            laneId: 'l1',
            title: 'Nuovo checkout',
            description: '',
            start: '2025-01-01',
            end: '2025-02-01',
            status: 'planned',
            horizon: 'now',
            ownerId: null,
            color: null,
            progress: 0,
            autoProgress: false,
            createdAt: 0,
            updatedAt: 0,
          },
        ],
        milestones: [],
        zoom: 'month',
        view: 'timeline',
        createdAt: 0,
        updatedAt: 0,
      },
    ],
  };
  const card = makeCard({
    id: 'c1',
    boardId: 'b1',
    title: 'Pagamenti',
    status: 's1',
    type: 'bug',
    priority: 'high',
    sprintId: 'sp1',
    epicId: 'i1',
    ownerId: 'u1',
    tags: ['o1', 'gone', 'o2'],
    points: 5,
    dueDate: '2099-05-01',
    checklist: [
      { id: 'k1', text: 'uno', done: true },
      { id: 'k2', text: 'due', done: false },
    ],
    comments: [{ id: 'm1', text: 'ok', createdAt: 0 }],
    description: '<p>Il pagamento fallisce</p>',
    props: { p1: 'ACME', p2: 'https://acme.example/pay', p3: 'o9' },
    waitingFor: 'Risposta del fornitore',
  });
  doc.cards = [card];
  return { doc, board, fields: boardFieldDefs(board, doc), card };
}
