import { beforeEach, describe, expect, it } from 'vitest';
import type { Roadmap } from '../model/types';
import { store } from '../store/store';
import { makeBoard, resetStore } from '../testing/fixtures';
import { toggleFavorite } from './favorites';

const roadmap: Roadmap = {
  id: 'r1',
  title: 'R',
  icon: '',
  description: '',
  workstreamId: null,
  lanes: [],
  items: [],
  milestones: [],
  zoom: 'month',
  view: 'timeline',
  createdAt: 0,
  updatedAt: 0,
};

beforeEach(() => {
  resetStore({ boards: [makeBoard({ id: 'b1' })], roadmaps: [roadmap] });
});

describe('toggleFavorite', () => {
  it('flips a board back and forth without history', () => {
    toggleFavorite('board', 'b1');
    expect(store.data.boards[0]?.favorite).toBe(true);
    toggleFavorite('board', 'b1');
    expect(store.data.boards[0]?.favorite).toBe(false);
    expect(store.getState().past).toEqual([]);
  });

  it('marks a roadmap that never had the flag', () => {
    toggleFavorite('roadmap', 'r1');
    expect(store.data.roadmaps[0]?.favorite).toBe(true);
  });

  it('leaves the document as it was for a missing record', () => {
    const before = store.data;
    toggleFavorite('roadmap', 'b1');
    toggleFavorite('board', 'r1');
    expect(store.data).toBe(before);
  });
});
