// Sprints of a board: planning, start, close with frozen figures, removal.
import { addDays, formatDay, parseDay } from '../helpers/dates';
import { newId } from '../helpers/ids';
import { findBoard, isDoneStatus } from '../model/lookups';
import type { Card, Id, Sprint } from '../model/types';
import { ID_PREFIX } from '../model/vocab';
import { store } from '../store/store';
import { removeWhere } from './common';
import { requestCelebration } from './celebration';

const DAY_MS = 86_400_000;
/** New sprints last two weeks: the end is the 14th day. */
const SPRINT_LAST_DAY = 13;

export function addSprint(boardId: Id, fields: Partial<Sprint> = {}): Id {
  const id = newId(ID_PREFIX.sprint);
  const now = Date.now();
  store.update('Nuovo sprint', (draft) => {
    if (!findBoard(draft, boardId)) return;
    const own = draft.sprints.filter((sprint) => sprint.boardId === boardId);
    let latest: Sprint | undefined;
    for (const sprint of own) if (!latest || sprint.endDate >= latest.endDate) latest = sprint;
    const planned = latest && latest.state !== 'closed' ? addDays(latest.endDate, 1) : formatDay(now);
    // A caller that fixes the start alone still gets a two-week sprint from that start.
    const startDate = fields.startDate ?? planned;
    draft.sprints.push({
      boardId,
      name: `Sprint ${own.length + 1}`,
      goal: '',
      startDate,
      endDate: addDays(startDate, SPRINT_LAST_DAY),
      state: 'planned',
      createdAt: now,
      closedAt: null,
      committedPoints: null,
      completedPoints: null,
      ...fields,
      id,
    });
  });
  return id;
}

export function editSprint(id: Id, changes: Partial<Sprint>): void {
  store.update(
    'Modifica sprint',
    (draft) => {
      const sprint = draft.sprints.find((item) => item.id === id);
      if (sprint) Object.assign(sprint, changes);
    },
    { coalesce: `sprint:${id}` },
  );
}

export function startSprint(id: Id): void {
  const now = Date.now();
  store.update('Avvia sprint', (draft) => {
    const sprint = draft.sprints.find((item) => item.id === id);
    if (!sprint) return;
    sprint.state = 'active';
    const start = parseDay(sprint.startDate).getTime();
    if (start <= now) return;
    // Day starts in local time: rounding absorbs the hour a DST change adds or removes.
    const length = Math.round((parseDay(sprint.endDate).getTime() - start) / DAY_MS);
    const today = formatDay(now);
    sprint.startDate = today;
    sprint.endDate = addDays(today, length);
  });
}

/**
 * Closes a sprint, freezing its committed and completed points, and carries its open cards to
 * the backlog or to `destination`, another sprint of the same board.
 */
export function closeSprint(id: Id, destination: 'backlog' | Id): void {
  const current = store.data.sprints.find((item) => item.id === id);
  if (!current) return;
  // Anything but another sprint of the same board would leave the open cards in a closed sprint
  // or pointing at nothing, so they go to the backlog instead.
  const target =
    destination === 'backlog'
      ? undefined
      : store.data.sprints.find((item) => item.id === destination && item.id !== id && item.boardId === current.boardId);
  const now = Date.now();
  store.update('Chiudi sprint', (draft) => {
    const sprint = draft.sprints.find((item) => item.id === id);
    if (!sprint) return;
    const board = findBoard(draft, sprint.boardId);
    const committed = draft.cards.filter((card) => card.sprintId === id && !card.archived);
    let committedPoints = 0;
    let completedPoints = 0;
    const open: Card[] = [];
    for (const card of committed) {
      const points = card.points ?? 0;
      committedPoints += points;
      if (isDoneStatus(board, card.status)) completedPoints += points;
      else open.push(card);
    }
    sprint.committedPoints = committedPoints;
    sprint.completedPoints = completedPoints;
    sprint.state = 'closed';
    sprint.closedAt = now;
    const where = target ? 'nello sprint successivo' : 'nel backlog';
    const text = `Riportata ${where} alla chiusura di “${sprint.name}”`;
    for (const card of open) {
      card.sprintId = target ? target.id : null;
      card.activity.push({ at: now, text });
    }
  });
  requestCelebration('sprint');
}

export function deleteSprint(id: Id): void {
  store.update('Elimina sprint', (draft) => {
    if (!draft.sprints.some((sprint) => sprint.id === id)) return;
    removeWhere(draft.sprints, (sprint) => sprint.id === id);
    for (const card of draft.cards) if (card.sprintId === id) card.sprintId = null;
  });
}
