import { describe, expect, it } from 'vitest';
import type { Card } from '../model/types';
import { makeBoard, makeCard, makeStatus } from '../testing/fixtures';
import { applyStatusChange } from './statusChange';

const NOW = 5_000;
const EARLIER = 1_000;

const board = makeBoard({
  id: 'b1',
  statuses: [
    makeStatus('todo', 'todo', 'Da fare'),
    makeStatus('done', 'done', 'Fatto'),
    makeStatus('done2', 'done', 'Rilasciato'),
    makeStatus('wait', 'blocked', 'In attesa'),
    makeStatus('wait2', 'blocked', 'Bloccato esterno'),
  ],
});

function moved(from: string, to: string, fields: Partial<Card> = {}): Card {
  const card = makeCard({ id: 'c1', boardId: 'b1', status: to, ...fields });
  applyStatusChange(card, from, board, NOW);
  return card;
}

describe('applyStatusChange', () => {
  it('does nothing when the status did not change', () => {
    const card = moved('wait', 'wait', { waitingFor: 'Legal', completedAt: EARLIER });
    expect(card).toMatchObject({ activity: [], waitingFor: 'Legal', completedAt: EARLIER });
  });

  it.each<[string, string, string, number | null, number | null]>([
    ['done', 'todo', 'Stato: Fatto → Da fare', EARLIER, null],
    ['todo', 'done', 'Stato: Da fare → Fatto', null, NOW],
    ['done', 'done2', 'Stato: Fatto → Rilasciato', EARLIER, EARLIER],
    ['missing', 'todo', 'Stato: — → Da fare', null, null],
    ['todo', 'missing', 'Stato: Da fare → —', EARLIER, null],
  ])('%s → %s logs “%s” and sets completedAt from %s to %s', (from, to, text, completedBefore, completedAfter) => {
    const card = moved(from, to, { completedAt: completedBefore });
    expect(card.activity).toEqual([{ at: NOW, text }]);
    expect(card.completedAt).toBe(completedAfter);
  });

  it.each([
    ['wait', 'todo', ''],
    ['wait', 'wait2', 'Legal'],
    ['todo', 'wait', 'Legal'],
  ])('%s → %s leaves the waiting text “%s”', (from, to, waitingFor) => {
    expect(moved(from, to, { waitingFor: 'Legal' }).waitingFor).toBe(waitingFor);
  });

  it('reads both statuses as missing when the board is missing', () => {
    const card = makeCard({ id: 'c1', boardId: 'gone', status: 'done', completedAt: EARLIER });
    applyStatusChange(card, 'todo', undefined, NOW);
    expect(card.activity).toEqual([{ at: NOW, text: 'Stato: — → —' }]);
    expect(card.completedAt).toBeNull();
  });
});
