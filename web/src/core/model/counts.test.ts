import { describe, expect, it } from 'vitest';
import { emptyDocument } from './document';
import { makeBoard, makeCard, makeStatus, makeTodo } from '../testing/fixtures';
import { boardsWithoutWorkstream, openCardCounts, todayTodoCount } from './counts';

describe('sidebar figures', () => {
  it('counts open todos due by today or in today’s list', () => {
    const todos = [
      makeTodo({ id: 'overdue', dueDate: '2025-03-01' }),
      makeTodo({ id: 'today', dueDate: '2025-03-05' }),
      makeTodo({ id: 'my-day', myDay: '2025-03-05' }),
      makeTodo({ id: 'yesterday-my-day', myDay: '2025-03-04' }),
      makeTodo({ id: 'later', dueDate: '2025-03-06' }),
      makeTodo({ id: 'done', dueDate: '2025-03-01', done: true }),
    ];
    expect(todayTodoCount(todos, '2025-03-05')).toBe(3);
  });

  it('leaves done columns and archived cards out of a board’s count', () => {
    const board = makeBoard({ id: 'b1', statuses: [makeStatus('s1', 'todo'), makeStatus('s2', 'done'), makeStatus('s3', 'done')] });
    const cards = [
      makeCard({ id: 'a', boardId: 'b1', status: 's1' }),
      makeCard({ id: 'b', boardId: 'b1', status: 's2' }),
      makeCard({ id: 'c', boardId: 'b1', status: 's3' }),
      makeCard({ id: 'd', boardId: 'b1', status: 's1', archived: true }),
      makeCard({ id: 'e', boardId: 'gone', status: 's1' }),
    ];
    expect([...openCardCounts([board], cards)]).toEqual([['b1', 1]]);
  });

  it('lists boards whose workstream is missing or gone, but not archived ones', () => {
    const doc = {
      ...emptyDocument(),
      workstreams: [{ id: 'w1', name: 'W', icon: '', color: 'sky' as const, description: '', ownerId: null, role: 'owner' as const, status: 'attivo' as const, order: 0, createdAt: 0 }],
      boards: [
        makeBoard({ id: 'in', workstreamId: 'w1' }),
        makeBoard({ id: 'none' }),
        makeBoard({ id: 'deleted', workstreamId: 'w-gone' }),
        makeBoard({ id: 'archived', archived: true }),
      ],
    };
    expect(boardsWithoutWorkstream(doc.workstreams, doc.boards).map((b) => b.id)).toEqual(['none', 'deleted']);
  });
});
