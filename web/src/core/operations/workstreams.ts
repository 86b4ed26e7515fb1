// Workstreams: the areas of responsibility that group boards, roadmaps and notes.
import { newId } from '../helpers/ids';
import { randomTone } from '../helpers/palette';
import { findMe } from '../model/lookups';
import type { Id, Workstream } from '../model/types';
import { ID_PREFIX } from '../model/vocab';
import { store } from '../store/store';
import { undoToast } from './common';

/** Adds a workstream; the caller navigates to it. */
export function addWorkstream(fields: Partial<Workstream> = {}): Id {
  const id = newId(ID_PREFIX.workstream);
  const now = Date.now();
  store.update('Nuovo workstream', (draft) => {
    draft.workstreams.push({
      name: 'Nuovo workstream',
      icon: '🌊',
      color: randomTone(),
      description: '',
      ownerId: findMe(draft)?.id ?? null,
      role: 'owner',
      status: 'attivo',
      order: draft.workstreams.length,
      createdAt: now,
      ...fields,
      id,
    });
  });
  return id;
}

/** Typing coalesces (the default); picks pass `coalesce` false so each is a step of its own. */
export function editWorkstream(id: Id, changes: Partial<Workstream>, coalesce = true): void {
  store.update(
    'Modifica workstream',
    (draft) => {
      const workstream = draft.workstreams.find((candidate) => candidate.id === id);
      if (workstream) Object.assign(workstream, changes, { id });
    },
    coalesce ? { coalesce: `ws:${id}` } : {},
  );
}

/** Removes a workstream; what it grouped stays, under "Senza workstream". */
export function deleteWorkstream(id: Id): void {
  const workstream = store.data.workstreams.find((candidate) => candidate.id === id);
  if (!workstream) return;
  store.update(`Elimina workstream “${workstream.name ?? ''}”`, (draft) => {
    const index = draft.workstreams.findIndex((candidate) => candidate.id === id);
    if (index >= 0) draft.workstreams.splice(index, 1);
    for (const board of draft.boards) if (board.workstreamId === id) board.workstreamId = null;
    for (const roadmap of draft.roadmaps) {
      if (roadmap.workstreamId === id) roadmap.workstreamId = null;
      for (const lane of roadmap.lanes) if (lane.workstreamId === id) lane.workstreamId = null;
    }
    for (const note of draft.notes) if (note.workstreamId === id) note.workstreamId = null;
  });
  store.navigate({ page: 'home' });
  undoToast('Workstream eliminato. Le board restano in “Senza workstream”.');
}

/** Moves a workstream one place up (−1) or down (+1) in the sidebar order. */
export function moveWorkstream(id: Id, step: number): void {
  store.update('Riordina workstream', (draft) => {
    const sorted = [...draft.workstreams].sort((a, b) => a.order - b.order);
    const from = sorted.findIndex((workstream) => workstream.id === id);
    const to = from + step;
    if (from < 0 || to < 0 || to >= sorted.length) return;
    [sorted[from], sorted[to]] = [sorted[to], sorted[from]];
    // Every order is rewritten, which also repairs gaps and duplicates left by older data.
    sorted.forEach((workstream, position) => {
      workstream.order = position;
    });
  });
}
