// The empty document, normalisation of whatever was read from storage, and serialisation with
// the top-level keys in their fixed order.
import type {
  Board,
  BoardView,
  Card,
  Note,
  Roadmap,
  Settings,
  Todo,
  WorkspaceData,
} from './types';

type Json = Record<string, unknown>;

/** True for a JSON object: not null, not a list. */
export function isRecord(value: unknown): value is Json {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function asList(value: unknown): unknown[] {
  return Array.isArray(value) ? value : [];
}

/**
 * A list of records. Entries that are not objects (null, numbers, texts, lists) are dropped:
 * every reader dereferences records, and such an entry carries no data worth keeping.
 */
function recordList(value: unknown): Json[] {
  return asList(value).filter(isRecord);
}

/** Fields missing from the record take the default; present ones win, even when null. */
function withDefaults<T>(defaults: Partial<T>, record: Json): T {
  return { ...defaults, ...record } as T;
}

export const DOCUMENT_KEYS = [
  'version',
  'people',
  'workstreams',
  'boards',
  'cards',
  'sprints',
  'roadmaps',
  'notes',
  'todoLists',
  'todos',
  'settings',
] as const satisfies readonly (keyof WorkspaceData)[];

export function defaultSettings(): Settings {
  return { theme: 'system', userName: '', onboarded: false, lastBackup: null, density: 'comfortable' };
}

export function emptyDocument(): WorkspaceData {
  return {
    version: 1,
    people: [],
    workstreams: [],
    boards: [],
    cards: [],
    sprints: [],
    roadmaps: [],
    notes: [],
    todoLists: [],
    todos: [],
    settings: defaultSettings(),
  };
}

const VIEW_DEFAULTS = {
  sort: { key: 'manual', desc: false },
  filters: [],
  filterMode: 'and',
  hiddenGroups: [],
  collapsedGroups: [],
  visibleFields: [],
  columnWidths: {},
  calculations: {},
  columnMetric: 'count',
  dateField: 'dueDate',
} satisfies Partial<BoardView>;

function normalizeView(view: Json): BoardView {
  // Defaults are copied per view so that no two views share a list or map.
  return withDefaults<BoardView>(structuredClone(VIEW_DEFAULTS) as Partial<BoardView>, view);
}

function normalizeBoard(board: Json): Board {
  return {
    ...board,
    statuses: recordList(board.statuses),
    tags: recordList(board.tags),
    properties: recordList(board.properties),
    cardTemplates: recordList(board.cardTemplates),
    views: recordList(board.views).map(normalizeView),
  } as unknown as Board;
}

/**
 * What a card holds when a field is not given: the fields a stored card that lacks them reads
 * as, and the start of every new card.
 */
export function cardDefaults(now: number): Omit<Card, 'id' | 'boardId' | 'status'> {
  return {
    title: '',
    icon: '',
    rank: 0,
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
    createdAt: now,
    updatedAt: now,
    completedAt: null,
  };
}

function normalizeCard(card: Json, now: number): Card {
  return {
    ...withDefaults<Card>(cardDefaults(now), card),
    tags: asList(card.tags) as Card['tags'],
    checklist: recordList(card.checklist) as unknown as Card['checklist'],
    comments: recordList(card.comments) as unknown as Card['comments'],
    activity: recordList(card.activity) as unknown as Card['activity'],
    props: isRecord(card.props) ? (card.props as Card['props']) : {},
  };
}

function normalizeRoadmap(roadmap: Json): Roadmap {
  const withDefault = withDefaults<Roadmap>({ view: 'timeline', zoom: 'month' }, roadmap);
  return {
    ...withDefault,
    lanes: recordList(roadmap.lanes) as unknown as Roadmap['lanes'],
    items: recordList(roadmap.items) as unknown as Roadmap['items'],
    milestones: recordList(roadmap.milestones) as unknown as Roadmap['milestones'],
  };
}

/** What a note holds when a field is not given, stored or new. */
export function noteDefaults(now: number): Omit<Note, 'id'> {
  return {
    title: '',
    content: '',
    kind: 'note',
    participants: [],
    tags: [],
    pinned: false,
    workstreamId: null,
    boardId: null,
    meetingAt: null,
    createdAt: now,
    updatedAt: now,
  };
}

/** What a todo holds when a field is not given, stored or new. */
export function todoDefaults(now: number): Omit<Todo, 'id'> {
  return {
    title: '',
    listId: null,
    notes: '',
    done: false,
    doneAt: null,
    dueDate: null,
    myDay: null,
    priority: null,
    order: 0,
    createdAt: now,
    cardId: null,
    noteId: null,
    subtasks: [],
  };
}

/**
 * Turns any parsed JSON value into a workspace document; never fails. Unknown top-level keys
 * and unknown record fields are kept. References, orders and enumerations are not repaired.
 */
export function normalizeDocument(value: unknown): WorkspaceData {
  const input = isRecord(value) ? value : {};
  const now = Date.now();
  const doc = { ...emptyDocument(), ...input, version: 1 } as WorkspaceData;
  doc.people = recordList(input.people) as unknown as WorkspaceData['people'];
  doc.workstreams = recordList(input.workstreams) as unknown as WorkspaceData['workstreams'];
  doc.sprints = recordList(input.sprints) as unknown as WorkspaceData['sprints'];
  doc.todoLists = recordList(input.todoLists) as unknown as WorkspaceData['todoLists'];
  doc.boards = recordList(input.boards).map(normalizeBoard);
  doc.cards = recordList(input.cards).map((card) => normalizeCard(card, now));
  doc.roadmaps = recordList(input.roadmaps).map(normalizeRoadmap);
  doc.notes = recordList(input.notes).map((note) => withDefaults<Note>(noteDefaults(now), note));
  doc.todos = recordList(input.todos).map((todo) => withDefaults<Todo>(todoDefaults(now), todo));
  doc.settings = { ...defaultSettings(), ...(isRecord(input.settings) ? input.settings : {}) };
  return doc;
}

/** The document with its listed top-level keys first, in their order, and any other keys after. */
export function orderDocumentKeys(doc: WorkspaceData): WorkspaceData {
  const listed: ReadonlySet<string> = new Set(DOCUMENT_KEYS);
  // fromEntries defines plain properties, so even a stored "__proto__" key stays data.
  return Object.fromEntries([
    ...DOCUMENT_KEYS.map((key) => [key, doc[key]]),
    ...Object.entries(doc).filter(([key]) => !listed.has(key)),
  ]) as WorkspaceData;
}

/** Compact JSON text of the document, as it is stored. */
export function documentToJson(doc: WorkspaceData, indent?: number): string {
  return JSON.stringify(orderDocumentKeys(doc), null, indent);
}
