// Roadmaps and their initiatives. Initiative operations go through the roadmap edit, so every
// change to an initiative also stamps its roadmap.
import { addDays, formatDay } from '../helpers/dates';
import { newId } from '../helpers/ids';
import type { Id, Initiative, Roadmap, WorkspaceData } from '../model/types';
import { ID_PREFIX } from '../model/vocab';
import { store, type UpdateOptions } from '../store/store';
import { removeWhere, undoToast } from './common';

/** New initiatives last four weeks: the end is the 28th day. */
const INITIATIVE_LAST_DAY = 27;

type RoadmapChange = (roadmap: Roadmap, doc: WorkspaceData) => void;

export function addRoadmap(fields: Partial<Roadmap> = {}): Id {
  const id = newId(ID_PREFIX.roadmap);
  const now = Date.now();
  const lanes = [
    { id: newId(ID_PREFIX.lane), name: 'Flusso principale', color: 'periwinkle' as const, workstreamId: null },
    { id: newId(ID_PREFIX.lane), name: 'Abilitatori', color: 'teal' as const, workstreamId: null },
  ];
  store.update('Nuova roadmap', (draft) => {
    draft.roadmaps.push({
      title: 'Nuova roadmap',
      icon: '🗺️',
      description: '',
      workstreamId: null,
      lanes,
      items: [],
      milestones: [],
      zoom: 'month',
      view: 'timeline',
      createdAt: now,
      updatedAt: now,
      ...fields,
      id,
    });
  });
  return id;
}

/** The roadmap edit with the caller's clock reading, so an initiative and its roadmap share one stamp. */
function changeRoadmap(id: Id, label: string, change: RoadmapChange, options: UpdateOptions, now: number): void {
  store.update(
    label,
    (draft) => {
      const roadmap = draft.roadmaps.find((item) => item.id === id);
      if (!roadmap) return;
      change(roadmap, draft);
      roadmap.updatedAt = now;
    },
    options,
  );
}

export function editRoadmap(id: Id, label: string, change: RoadmapChange, options: UpdateOptions = {}): void {
  changeRoadmap(id, label, change, options, Date.now());
}

export function deleteRoadmap(id: Id): void {
  const roadmap = store.data.roadmaps.find((item) => item.id === id);
  if (!roadmap) return;
  const initiativeIds = new Set(roadmap.items.map((item) => item.id));
  store.update(`Elimina roadmap “${roadmap.title}”`, (draft) => {
    removeWhere(draft.roadmaps, (item) => item.id === id);
    for (const card of draft.cards) if (card.epicId !== null && initiativeIds.has(card.epicId)) card.epicId = null;
  });
  store.navigate({ page: 'home' });
  undoToast('Roadmap eliminata.');
}

function findInitiative(roadmapId: Id, initiativeId: Id): Initiative | undefined {
  return store.data.roadmaps.find((item) => item.id === roadmapId)?.items.find((item) => item.id === initiativeId);
}

export function addInitiative(roadmapId: Id, fields: Partial<Initiative> = {}): Id {
  const id = newId(ID_PREFIX.initiative);
  const now = Date.now();
  const start = fields.start ?? formatDay(now);
  changeRoadmap(
    roadmapId,
    'Nuova iniziativa',
    (roadmap) => {
      roadmap.items.push({
        // Without a lane the initiative would have no row on the timeline.
        laneId: roadmap.lanes[0]?.id ?? '',
        title: 'Nuova iniziativa',
        description: '',
        start,
        end: addDays(start, INITIATIVE_LAST_DAY),
        status: 'planned',
        horizon: 'next',
        ownerId: null,
        color: null,
        progress: 0,
        autoProgress: true,
        createdAt: now,
        updatedAt: now,
        ...fields,
        id,
      });
    },
    {},
    now,
  );
  return id;
}

export function editInitiative(
  roadmapId: Id,
  initiativeId: Id,
  changes: Partial<Initiative>,
  coalesce = true,
): void {
  if (!findInitiative(roadmapId, initiativeId)) return;
  const now = Date.now();
  const key = `item:${initiativeId}:${Object.keys(changes).join(',')}`;
  changeRoadmap(
    roadmapId,
    'Modifica iniziativa',
    (roadmap) => {
      const initiative = roadmap.items.find((item) => item.id === initiativeId);
      if (!initiative) return;
      Object.assign(initiative, changes);
      initiative.updatedAt = now;
    },
    coalesce ? { coalesce: key } : {},
    now,
  );
}

export function deleteInitiative(roadmapId: Id, initiativeId: Id): void {
  if (!findInitiative(roadmapId, initiativeId)) return;
  editRoadmap(roadmapId, 'Elimina iniziativa', (roadmap, doc) => {
    removeWhere(roadmap.items, (item) => item.id === initiativeId);
    for (const card of doc.cards) if (card.epicId === initiativeId) card.epicId = null;
  });
}
