// Value vocabularies with their Italian labels. The order of each table is the order of every
// picker and list that shows it.
import type { Tone } from '../helpers/palette';
import type {
  CalculationName,
  CardPriority,
  CardType,
  Horizon,
  InitiativeStatus,
  NoteKind,
  PropertyType,
  RoadmapZoom,
  StatusCategory,
  TodoPriority,
  ViewType,
  WorkstreamRole,
  WorkstreamStatus,
} from './types';

export interface VocabEntry<V extends string> {
  value: V;
  label: string;
}

export interface TonedEntry<V extends string> extends VocabEntry<V> {
  tone: Tone;
}

/** Finds the entry of a vocabulary value; an unknown or missing value gives nothing. */
export function vocabEntry<V extends string, E extends VocabEntry<V>>(
  table: readonly E[],
  value: string | null | undefined,
): E | undefined {
  return value == null ? undefined : table.find((entry) => entry.value === value);
}

/** The label of a vocabulary value, or the empty text for an unknown one. */
export function vocabLabel<V extends string>(
  table: readonly VocabEntry<V>[],
  value: string | null | undefined,
): string {
  return vocabEntry(table, value)?.label ?? '';
}

export const STATUS_CATEGORIES: readonly (VocabEntry<StatusCategory> & { hint: string })[] = [
  { value: 'todo', label: 'Da fare', hint: 'Appena arrivato, da valutare' },
  { value: 'ready', label: 'Pronto', hint: 'Chiaro e pronto per essere preso' },
  { value: 'doing', label: 'In corso', hint: 'Qualcuno ci sta lavorando' },
  { value: 'done', label: 'Completato', hint: 'Chiuso: conta nel burndown' },
  { value: 'blocked', label: 'Bloccato', hint: 'Serve un’informazione o una decisione' },
];

/** Card priorities, most urgent first; the weight orders them (higher is more urgent). */
export const CARD_PRIORITIES: readonly (TonedEntry<CardPriority> & { weight: number })[] = [
  { value: 'urgent', label: 'Urgente', tone: 'rose', weight: 4 },
  { value: 'high', label: 'Alta', tone: 'blush', weight: 3 },
  { value: 'medium', label: 'Media', tone: 'cream', weight: 2 },
  { value: 'low', label: 'Bassa', tone: 'stone', weight: 1 },
];

/** Weight of a card priority; no priority (or an unknown one) weighs 0. */
export function priorityWeight(priority: string | null | undefined): number {
  return vocabEntry(CARD_PRIORITIES, priority)?.weight ?? 0;
}

export const CARD_TYPES: readonly (TonedEntry<CardType> & { icon: string })[] = [
  { value: 'epic', label: 'Epic', icon: '⛰️', tone: 'periwinkle' },
  { value: 'feature', label: 'Feature', icon: '🏗️', tone: 'sky' },
  { value: 'story', label: 'User story', icon: '📖', tone: 'teal' },
  { value: 'task', label: 'Task', icon: '✅', tone: 'mint' },
  { value: 'bug', label: 'Bug', icon: '🐞', tone: 'rose' },
  { value: 'spike', label: 'Spike', icon: '🔬', tone: 'lilac' },
];

export const STORY_POINTS: readonly number[] = [0, 0.5, 1, 2, 3, 5, 8, 13, 21];

export const WORKSTREAM_ROLES: readonly VocabEntry<WorkstreamRole>[] = [
  { value: 'owner', label: 'Owner' },
  { value: 'competenza', label: 'Di competenza' },
  { value: 'supporto', label: 'Supporto' },
  { value: 'osservatore', label: 'Osservatore' },
];

export const WORKSTREAM_STATUSES: readonly TonedEntry<WorkstreamStatus>[] = [
  { value: 'attivo', label: 'Attivo', tone: 'mint' },
  { value: 'in_pausa', label: 'In pausa', tone: 'cream' },
  { value: 'chiuso', label: 'Chiuso', tone: 'stone' },
];

export const INITIATIVE_STATUSES: readonly TonedEntry<InitiativeStatus>[] = [
  { value: 'idea', label: 'Idea', tone: 'lilac' },
  { value: 'planned', label: 'Pianificato', tone: 'sky' },
  { value: 'in_progress', label: 'In corso', tone: 'cream' },
  { value: 'at_risk', label: 'A rischio', tone: 'rose' },
  { value: 'done', label: 'Completato', tone: 'mint' },
];

export const HORIZONS: readonly (TonedEntry<Horizon> & { hint: string })[] = [
  { value: 'now', label: 'Ora', hint: 'In lavorazione questo trimestre', tone: 'teal' },
  { value: 'next', label: 'Prossimo', hint: 'Il prossimo passo, già chiaro', tone: 'periwinkle' },
  { value: 'later', label: 'Più avanti', hint: 'Esplorazione e idee', tone: 'lilac' },
];

export const NOTE_KINDS: readonly (TonedEntry<NoteKind> & { icon: string })[] = [
  { value: 'call', label: 'Call', icon: '📞', tone: 'teal' },
  { value: 'meeting', label: 'Meeting', icon: '👥', tone: 'periwinkle' },
  { value: 'note', label: 'Nota', icon: '📝', tone: 'cream' },
  { value: 'idea', label: 'Idea', icon: '💡', tone: 'rose' },
];

export const TODO_PRIORITIES: readonly TonedEntry<TodoPriority>[] = [
  { value: 'high', label: 'Alta', tone: 'rose' },
  { value: 'medium', label: 'Media', tone: 'cream' },
  { value: 'low', label: 'Bassa', tone: 'sky' },
];

export const PROPERTY_TYPES: readonly VocabEntry<PropertyType>[] = [
  { value: 'text', label: 'Testo' },
  { value: 'number', label: 'Numero' },
  { value: 'select', label: 'Selezione' },
  { value: 'multiSelect', label: 'Selezione multipla' },
  { value: 'date', label: 'Data' },
  { value: 'person', label: 'Persona' },
  { value: 'checkbox', label: 'Casella di spunta' },
  { value: 'url', label: 'URL' },
  { value: 'email', label: 'Email' },
  { value: 'phone', label: 'Telefono' },
];

export const CALCULATIONS: readonly VocabEntry<CalculationName>[] = [
  { value: 'none', label: 'Nessuno' },
  { value: 'count', label: 'Conteggio' },
  { value: 'countEmpty', label: 'Vuoti' },
  { value: 'countNotEmpty', label: 'Non vuoti' },
  { value: 'percentNotEmpty', label: '% compilati' },
  { value: 'countUnique', label: 'Valori unici' },
  { value: 'countChecked', label: 'Spuntati' },
  { value: 'percentChecked', label: '% spuntati' },
  { value: 'sum', label: 'Somma' },
  { value: 'average', label: 'Media' },
  { value: 'min', label: 'Minimo' },
  { value: 'max', label: 'Massimo' },
  { value: 'earliest', label: 'Più vecchio' },
  { value: 'latest', label: 'Più recente' },
];

export const VIEW_TYPES: readonly VocabEntry<ViewType>[] = [
  { value: 'kanban', label: 'Kanban' },
  { value: 'table', label: 'Tabella' },
  { value: 'calendar', label: 'Calendario' },
  { value: 'gallery', label: 'Galleria' },
];

export const ROADMAP_ZOOMS: readonly VocabEntry<RoadmapZoom>[] = [
  { value: 'week', label: 'Settimane' },
  { value: 'month', label: 'Mesi' },
  { value: 'quarter', label: 'Trimestri' },
];

/** Prefix of the identifiers of each kind of record. */
export const ID_PREFIX = {
  person: 'u',
  workstream: 'w',
  board: 'b',
  status: 's',
  tag: 'o',
  option: 'o',
  property: 'p',
  view: 'v',
  filter: 'f',
  cardTemplate: 'ct',
  card: 'c',
  sprint: 'sp',
  roadmap: 'r',
  lane: 'l',
  initiative: 'i',
  milestone: 'm',
  comment: 'm',
  note: 'n',
  todoList: 'tl',
  todo: 't',
  toast: 't',
  checklistItem: 'k',
  subtask: 'k',
} as const;

/** Id of the person that stands for a member of a cloud space. */
export function memberPersonId(userId: string): string {
  return `p_${userId}`;
}
