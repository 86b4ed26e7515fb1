// Records of the workspace document. Every record may carry fields that are not listed here:
// they are kept through reading, editing and saving, so code copies records with spreads and
// never rebuilds them field by field.
import type { Tone } from '../helpers/palette';

/** Record identifier: a prefix telling the kind, then a time-and-random part. Only equality matters. */
export type Id = string;
/** A calendar day in local time, `yyyy-MM-dd`. Compares correctly as text. */
export type Day = string;
/** Milliseconds since 1970-01-01 UTC. */
export type Timestamp = number;
/** HTML fragment as the rich-text editor reads and writes it. */
export type Html = string;

export type StatusCategory = 'todo' | 'ready' | 'doing' | 'done' | 'blocked';
export type CardPriority = 'urgent' | 'high' | 'medium' | 'low';
export type CardType = 'epic' | 'feature' | 'story' | 'task' | 'bug' | 'spike';
export type WorkstreamRole = 'owner' | 'competenza' | 'supporto' | 'osservatore';
export type WorkstreamStatus = 'attivo' | 'in_pausa' | 'chiuso';
export type InitiativeStatus = 'idea' | 'planned' | 'in_progress' | 'at_risk' | 'done';
export type Horizon = 'now' | 'next' | 'later';
export type NoteKind = 'call' | 'meeting' | 'note' | 'idea';
export type TodoPriority = 'high' | 'medium' | 'low';
export type PropertyType =
  | 'text'
  | 'number'
  | 'select'
  | 'multiSelect'
  | 'date'
  | 'person'
  | 'checkbox'
  | 'url'
  | 'email'
  | 'phone';
export type CalculationName =
  | 'none'
  | 'count'
  | 'countEmpty'
  | 'countNotEmpty'
  | 'percentNotEmpty'
  | 'countUnique'
  | 'countChecked'
  | 'percentChecked'
  | 'sum'
  | 'average'
  | 'min'
  | 'max'
  | 'earliest'
  | 'latest';
export type ViewType = 'kanban' | 'table' | 'calendar' | 'gallery';
export type RoadmapZoom = 'week' | 'month' | 'quarter';
export type RoadmapView = 'timeline' | 'horizons';
export type SprintState = 'planned' | 'active' | 'closed';
export type Theme = 'system' | 'light' | 'dark';
export type Density = 'comfortable' | 'compact';

export interface Settings {
  theme: Theme;
  userName: string;
  onboarded: boolean;
  lastBackup: Day | null;
  density: Density;
}

export interface Person {
  id: Id;
  name: string;
  role: string;
  email: string;
  color: Tone;
  isMe?: boolean;
  createdAt: Timestamp;
  /** Only in cloud spaces: the server user this person stands for. */
  userId?: string;
}

export interface Workstream {
  id: Id;
  name: string;
  icon: string;
  color: Tone;
  description: string;
  ownerId: Id | null;
  role: WorkstreamRole;
  status: WorkstreamStatus;
  order: number;
  createdAt: Timestamp;
  collapsed?: boolean;
}

export interface Status {
  id: Id;
  name: string;
  color: Tone;
  category: StatusCategory;
  wipLimit: number | null;
}

/** A board tag; the options of select properties have the same shape. */
export interface Tag {
  id: Id;
  value: string;
  color: Tone;
}

export interface Property {
  id: Id;
  name: string;
  type: PropertyType;
  options: Tag[];
}

export interface FilterCondition {
  id: Id;
  field: string;
  op: string;
  values: unknown[];
}

export interface ViewSort {
  key: string;
  desc: boolean;
}

export interface BoardView {
  id: Id;
  name: string;
  type: ViewType;
  groupBy: string;
  sort: ViewSort;
  filters: FilterCondition[];
  filterMode: 'and' | 'or';
  hiddenGroups: string[];
  collapsedGroups: string[];
  visibleFields: string[];
  columnWidths: Record<string, number>;
  calculations: Record<string, CalculationName>;
  columnMetric: 'count' | 'points';
  dateField: 'dueDate' | 'startDate';
  hideDone?: boolean;
}

export interface CardTemplate {
  id: Id;
  name: string;
  icon: string;
  title: string;
  type: CardType | null;
  priority: CardPriority | null;
  description: Html;
  checklist: string[];
  tags: Id[];
}

export interface Board {
  id: Id;
  workstreamId: Id | null;
  title: string;
  icon: string;
  description: string;
  color: Tone;
  favorite: boolean;
  createdAt: Timestamp;
  updatedAt: Timestamp;
  statuses: Status[];
  tags: Tag[];
  properties: Property[];
  views: BoardView[];
  scrumEnabled: boolean;
  cardTemplates: CardTemplate[];
  archived?: boolean;
}

export interface ChecklistItem {
  id: Id;
  text: string;
  done: boolean;
}

export interface Comment {
  id: Id;
  text: string;
  createdAt: Timestamp;
}

export interface ActivityEntry {
  at: Timestamp;
  text: string;
}

/** Value of a custom property on a card: text, number, option id(s), person id, day or boolean. */
export type PropertyValue = string | number | boolean | string[] | null;

export interface Card {
  id: Id;
  boardId: Id;
  title: string;
  icon: string;
  status: Id;
  rank: number;
  ownerId: Id | null;
  priority: CardPriority | null;
  type: CardType | null;
  points: number | null;
  sprintId: Id | null;
  epicId: Id | null;
  tags: Id[];
  startDate: Day | null;
  dueDate: Day | null;
  description: Html;
  checklist: ChecklistItem[];
  comments: Comment[];
  activity: ActivityEntry[];
  props: Record<string, PropertyValue>;
  waitingFor: string;
  createdAt: Timestamp;
  updatedAt: Timestamp;
  completedAt: Timestamp | null;
  archived?: boolean;
}

export interface Sprint {
  id: Id;
  boardId: Id;
  name: string;
  goal: string;
  startDate: Day;
  endDate: Day;
  state: SprintState;
  createdAt: Timestamp;
  closedAt: Timestamp | null;
  committedPoints: number | null;
  completedPoints: number | null;
}

export interface Lane {
  id: Id;
  name: string;
  color: Tone;
  workstreamId: Id | null;
}

export interface Initiative {
  id: Id;
  laneId: Id;
  title: string;
  description: string;
  start: Day;
  end: Day;
  status: InitiativeStatus;
  horizon: Horizon;
  ownerId: Id | null;
  color: Tone | null;
  progress: number;
  autoProgress: boolean;
  createdAt: Timestamp;
  updatedAt: Timestamp;
}

export interface Milestone {
  id: Id;
  title: string;
  date: Day;
  color: Tone;
}

export interface Roadmap {
  id: Id;
  title: string;
  icon: string;
  description: string;
  workstreamId: Id | null;
  lanes: Lane[];
  items: Initiative[];
  milestones: Milestone[];
  zoom: RoadmapZoom;
  view: RoadmapView;
  favorite?: boolean;
  createdAt: Timestamp;
  updatedAt: Timestamp;
}

export interface Note {
  id: Id;
  title: string;
  content: Html;
  kind: NoteKind;
  participants: Id[];
  tags: unknown[];
  pinned: boolean;
  workstreamId: Id | null;
  boardId: Id | null;
  /** ISO 8601 text in UTC with milliseconds, or null. */
  meetingAt: string | null;
  createdAt: Timestamp;
  updatedAt: Timestamp;
  private?: boolean;
  archived?: boolean;
}

export interface TodoList {
  id: Id;
  name: string;
  icon: string;
  color: Tone;
  order: number;
  createdAt: Timestamp;
}

export interface Subtask {
  id: Id;
  text: string;
  done: boolean;
}

export interface Todo {
  id: Id;
  title: string;
  listId: Id | null;
  notes: string;
  done: boolean;
  doneAt: Timestamp | null;
  dueDate: Day | null;
  myDay: Day | null;
  priority: TodoPriority | null;
  order: number;
  createdAt: Timestamp;
  cardId: Id | null;
  noteId: Id | null;
  subtasks: Subtask[];
}

export interface WorkspaceData {
  version: 1;
  people: Person[];
  workstreams: Workstream[];
  boards: Board[];
  cards: Card[];
  sprints: Sprint[];
  roadmaps: Roadmap[];
  notes: Note[];
  todoLists: TodoList[];
  todos: Todo[];
  settings: Settings;
}
