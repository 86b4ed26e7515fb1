// The uniform field list of a board (built-in card fields, then its custom properties), how any
// field reads on any card, and the plain text of a value.
import { dayToDate, shortDate } from '../helpers/dates';
import type { Tone } from '../helpers/palette';
import type { Board, Card, Property, SprintState, Tag, WorkspaceData } from '../model/types';
import { CARD_PRIORITIES, CARD_TYPES } from '../model/vocab';

export type FieldKind =
  | 'title'
  | 'text'
  | 'number'
  | 'select'
  | 'multi'
  | 'person'
  | 'date'
  | 'timestamp'
  | 'checkbox'
  | 'progress'
  | 'url'
  | 'email'
  | 'phone';

export interface FieldOption {
  id: string;
  label: string;
  color: Tone;
  icon?: string;
  /** Status options only: the column's work-in-progress limit. */
  wipLimit?: number | null;
}

export interface FieldDef {
  /** A built-in key, or `p:` + property id. */
  key: string;
  label: string;
  kind: FieldKind;
  /** Whether the kanban can make its columns from it. */
  groupable: boolean;
  /** Choice fields: the options in their fixed order. */
  options?: FieldOption[];
  /** Custom properties: the property itself. */
  prop?: Property;
}

/** Prefix of the keys of custom-property fields. */
export const PROPERTY_FIELD_PREFIX = 'p:';

export function propertyFieldKey(propertyId: string): string {
  return PROPERTY_FIELD_PREFIX + propertyId;
}

const SPRINT_TONES: Readonly<Record<SprintState, Tone>> = { active: 'teal', closed: 'stone', planned: 'sky' };

function tagOptions(tags: unknown): FieldOption[] {
  // Imported documents may carry a property without an option list.
  if (!Array.isArray(tags)) return [];
  return (tags as Tag[]).map((tag) => ({ id: tag.id, label: tag.value, color: tag.color }));
}

function propertyKind(property: Property): FieldKind {
  if (property.type === 'multiSelect') return 'multi';
  return property.type;
}

export function boardFieldDefs(board: Board, doc: WorkspaceData): FieldDef[] {
  const people: FieldOption[] = doc.people.map((person) => ({ id: person.id, label: person.name, color: person.color }));

  const sprints: FieldOption[] = [];
  for (const sprint of doc.sprints) {
    if (sprint.boardId !== board.id) continue;
    sprints.push({ id: sprint.id, label: sprint.name, color: SPRINT_TONES[sprint.state] ?? 'sky' });
  }

  const initiatives: FieldOption[] = [];
  for (const roadmap of doc.roadmaps) {
    const laneTones = new Map<string, Tone>(roadmap.lanes.map((lane) => [lane.id, lane.color]));
    for (const item of roadmap.items) {
      initiatives.push({ id: item.id, label: item.title, color: item.color ?? laneTones.get(item.laneId) ?? 'periwinkle' });
    }
  }

  const fields: FieldDef[] = [
    { key: 'title', label: 'Titolo', kind: 'title', groupable: false },
    {
      key: 'status',
      label: 'Stato',
      kind: 'select',
      groupable: true,
      options: board.statuses.map((status) => ({
        id: status.id,
        label: status.name,
        color: status.color,
        wipLimit: status.wipLimit,
      })),
    },
    { key: 'owner', label: 'Owner', kind: 'person', groupable: true, options: people },
    {
      key: 'priority',
      label: 'Priorità',
      kind: 'select',
      groupable: true,
      options: CARD_PRIORITIES.map((entry) => ({ id: entry.value, label: entry.label, color: entry.tone })),
    },
    {
      key: 'type',
      label: 'Tipo',
      kind: 'select',
      groupable: true,
      options: CARD_TYPES.map((entry) => ({ id: entry.value, label: entry.label, color: entry.tone, icon: entry.icon })),
    },
    { key: 'points', label: 'Story point', kind: 'number', groupable: false },
    { key: 'sprint', label: 'Sprint', kind: 'select', groupable: true, options: sprints },
    { key: 'epic', label: 'Iniziativa', kind: 'select', groupable: true, options: initiatives },
    { key: 'tags', label: 'Etichette', kind: 'multi', groupable: false, options: tagOptions(board.tags) },
    { key: 'startDate', label: 'Inizio', kind: 'date', groupable: false },
    { key: 'dueDate', label: 'Scadenza', kind: 'date', groupable: false },
    { key: 'checklist', label: 'Checklist', kind: 'progress', groupable: false },
    { key: 'createdAt', label: 'Creata', kind: 'timestamp', groupable: false },
    { key: 'updatedAt', label: 'Modificata', kind: 'timestamp', groupable: false },
  ];

  for (const property of board.properties) {
    const kind = propertyKind(property);
    const field: FieldDef = {
      key: propertyFieldKey(property.id),
      label: property.name,
      kind,
      groupable: kind === 'select' || kind === 'person',
      prop: property,
    };
    if (kind === 'person') field.options = people;
    else if (kind === 'select' || kind === 'multi') field.options = tagOptions(property.options);
    fields.push(field);
  }
  return fields;
}

/** The card field behind each built-in key whose raw value is the field itself. */
const DIRECT_KEYS: Readonly<Record<string, keyof Card>> = {
  title: 'title',
  status: 'status',
  owner: 'ownerId',
  priority: 'priority',
  type: 'type',
  points: 'points',
  sprint: 'sprintId',
  epic: 'epicId',
  tags: 'tags',
  startDate: 'startDate',
  dueDate: 'dueDate',
  createdAt: 'createdAt',
  updatedAt: 'updatedAt',
};

/** The raw value of a field on a card; an unknown key reads as null. */
export function cardFieldValue(card: Card, key: string): unknown {
  if (key.startsWith(PROPERTY_FIELD_PREFIX)) {
    const value: unknown = card.props?.[key.slice(PROPERTY_FIELD_PREFIX.length)];
    return value === undefined ? null : value;
  }
  if (key === 'checklist') {
    const items = card.checklist;
    if (!Array.isArray(items) || items.length === 0) return null;
    return items.filter((item) => item.done).length / items.length;
  }
  const cardKey = Object.hasOwn(DIRECT_KEYS, key) ? DIRECT_KEYS[key] : undefined;
  if (cardKey === undefined) return null;
  const value: unknown = card[cardKey];
  return value === undefined ? null : value;
}

/** Null or absent, the empty text, or an empty list. `false` and 0 are values. */
export function isEmptyValue(value: unknown): boolean {
  return value === null || value === undefined || value === '' || (Array.isArray(value) && value.length === 0);
}

/** Whether a check-box value counts as ticked: any value set, except `false`, 0 and "false". */
export function isChecked(value: unknown): boolean {
  return !isEmptyValue(value) && value !== false && value !== 0 && value !== 'false';
}

/**
 * A value read as a number: numbers, and texts that hold one. Anything else is NaN, so that a
 * text that is not a number never equals a number.
 */
export function numericValue(value: unknown): number {
  if (typeof value === 'number') return value;
  if (typeof value === 'string' && value.trim() !== '') return Number(value);
  return Number.NaN;
}

/**
 * The calendar day of a date or time value: a millisecond time gives its UTC day, a text is
 * taken as a day already. Null for what reads as neither.
 */
export function valueDay(value: unknown): string | null {
  if (typeof value === 'number') {
    // Beyond ±8.64e15 ms a Date is invalid and would throw when formatted.
    if (!Number.isFinite(value) || Math.abs(value) > 8.64e15) return null;
    return new Date(value).toISOString().slice(0, 10);
  }
  if (typeof value === 'string' && value !== '') return value;
  return null;
}

const optionIndexes = new WeakMap<readonly FieldOption[], Map<string, number>>();

/**
 * Position of each option id in a field's list. Cached per list, so per-card readers (tiles,
 * CSV cells) never rebuild it; field lists are rebuilt, never edited, when the board changes.
 */
export function optionIndex(field: FieldDef): Map<string, number> {
  const options = field.options ?? [];
  let index = optionIndexes.get(options);
  if (!index) {
    index = new Map();
    for (let i = 0; i < options.length; i++) if (!index.has(options[i].id)) index.set(options[i].id, i);
    optionIndexes.set(options, index);
  }
  return index;
}

/** The option a value names, or nothing when it names none. */
export function findOption(field: FieldDef, value: unknown): FieldOption | undefined {
  if (isEmptyValue(value) || !field.options) return undefined;
  const at = optionIndex(field).get(String(value));
  return at === undefined ? undefined : field.options[at];
}

/** Shortest decimal form, so 2.50 reads 2.5; lists read as their items. */
function plainText(value: unknown): string {
  if (Array.isArray(value)) return value.filter((item) => !isEmptyValue(item)).map(plainText).join(', ');
  return String(value);
}

export function fieldDisplayText(card: Card, field: FieldDef): string {
  const value = cardFieldValue(card, field.key);
  if (isEmptyValue(value)) return '';
  switch (field.kind) {
    case 'select':
    case 'person':
      return findOption(field, value)?.label ?? '';
    case 'multi': {
      const ids = Array.isArray(value) ? value : [value];
      const labels: string[] = [];
      for (const id of ids) {
        const option = findOption(field, id);
        if (option) labels.push(option.label);
      }
      return labels.join(', ');
    }
    case 'date':
      // A text that is no day would otherwise read as today's date.
      return typeof value === 'string' && dayToDate(value) ? shortDate(value, true) : plainText(value);
    case 'timestamp': {
      const time = numericValue(value);
      if (!Number.isFinite(time) || Math.abs(time) > 8.64e15) return plainText(value);
      const date = new Date(time);
      return `${date.getDate()}/${date.getMonth() + 1}/${date.getFullYear()}`;
    }
    case 'checkbox':
      return isChecked(value) ? 'Sì' : 'No';
    case 'progress': {
      const fraction = numericValue(value);
      return Number.isFinite(fraction) ? `${Math.round(fraction * 100)}%` : '';
    }
    default:
      return plainText(value);
  }
}
