import { describe, expect, it } from 'vitest';
import { emptyDocument } from '../model/document';
import type { Card, Initiative } from '../model/types';
import { makeBoard, makeCard, makeStatus } from '../testing/fixtures';
import { initiativeProgress } from './progress';

function makeInitiative(fields: Partial<Initiative> = {}): Initiative {
  return {
    id: 'i1',
    laneId: 'l1',
    title: 'Checkout',
    description: '',
    start: '2025-03-01',
    end: '2025-03-28',
    status: 'in_progress',
    horizon: 'now',
    ownerId: null,
    color: null,
    progress: 40,
    autoProgress: true,
    createdAt: 0,
    updatedAt: 0,
    ...fields,
  };
}

let seq = 0;
/** A card of board b1 linked to i1; `done` puts it in the board's done column. */
function linked(points: number | null, done: boolean, fields: Partial<Card> = {}): Card {
  seq += 1;
  return makeCard({ id: `c${seq}`, boardId: 'b1', epicId: 'i1', points, status: done ? 's-done' : 's-todo', ...fields });
}

function progressOf(initiative: Initiative, cards: Card[]) {
  const boards = [
    makeBoard({ id: 'b1' }),
    // Another board whose done column has a different id: done-ness is read on each card's own board.
    makeBoard({ id: 'b2', statuses: [makeStatus('x-open', 'doing'), makeStatus('x-closed', 'done')] }),
  ];
  return initiativeProgress({ ...emptyDocument(), boards, cards }, initiative);
}

describe('initiativeProgress', () => {
  it.each<[string, Partial<Initiative>, Card[], { pct: number; done: number; total: number }]>([
    ['manual progress wins when auto progress is off', { autoProgress: false }, [linked(3, true), linked(3, false)], { pct: 40, done: 0, total: 2 }],
    ['auto, no linked cards: the manual figure', {}, [], { pct: 40, done: 0, total: 0 }],
    ['auto, no linked cards, status done: 100', { status: 'done' }, [], { pct: 100, done: 0, total: 0 }],
    ['manual, status done: still the manual figure', { autoProgress: false, status: 'done' }, [], { pct: 40, done: 0, total: 0 }],
    ['points 5, 3 and none count one card each', {}, [linked(5, true), linked(3, false), linked(null, false)], { pct: 33, done: 1, total: 3 }],
    ['a zero estimate also falls back to counting', {}, [linked(5, true), linked(0, false)], { pct: 50, done: 1, total: 2 }],
    ['all estimated: weighed by points', {}, [linked(5, true), linked(3, false), linked(2, false)], { pct: 50, done: 1, total: 3 }],
    ['rounds to a whole percentage', {}, [linked(2, true), linked(1, false)], { pct: 67, done: 1, total: 2 }],
    ['archived cards are ignored', {}, [linked(5, false), linked(8, true, { archived: true })], { pct: 0, done: 0, total: 1 }],
    ['only archived cards: the manual figure', {}, [linked(8, true, { archived: true })], { pct: 40, done: 0, total: 0 }],
    ['cards of other initiatives are ignored', {}, [linked(1, true), linked(1, false, { epicId: 'i2' })], { pct: 100, done: 1, total: 1 }],
    [
      'done is read on the card’s own board',
      {},
      [linked(1, false, { boardId: 'b2', status: 'x-closed' }), linked(1, false, { boardId: 'b2', status: 's-done' })],
      { pct: 50, done: 1, total: 2 },
    ],
  ])('%s', (_case, fields, cards, expected) => {
    expect(progressOf(makeInitiative(fields), cards)).toEqual(expected);
  });
});
