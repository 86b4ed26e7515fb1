// Factories of fresh board parts, each with a new id.
import { newId } from '../helpers/ids';
import type { Tone } from '../helpers/palette';
import type {
  BoardView,
  CardPriority,
  CardTemplate,
  CardType,
  Property,
  PropertyType,
  Status,
  StatusCategory,
  Tag,
  ViewType,
} from '../model/types';

export function newStatus(name: string, color: Tone, category: StatusCategory): Status {
  return { id: newId('s'), name, color, category, wipLimit: null };
}

/** A board tag, or an option of a select property: both have this shape. */
export function newTag(value: string, color: Tone): Tag {
  return { id: newId('o'), value, color };
}

export function newProperty(name: string, type: PropertyType, options: Tag[] = []): Property {
  return { id: newId('p'), name, type, options };
}

export interface CardTemplateFields {
  name: string;
  icon: string;
  title?: string;
  type?: CardType | null;
  priority?: CardPriority | null;
  description?: string;
  checklist?: string[];
  tags?: string[];
}

export function newCardTemplate(fields: CardTemplateFields): CardTemplate {
  return {
    id: newId('ct'),
    title: '',
    type: null,
    priority: null,
    description: '',
    checklist: [],
    tags: [],
    ...fields,
  };
}

const TABLE_FIELDS = ['status', 'owner', 'priority', 'type', 'points', 'sprint', 'dueDate', 'tags'];
const TILE_FIELDS = ['type', 'priority', 'owner', 'dueDate', 'points', 'tags', 'checklist', 'epic'];

/** A new view of the given type, grouped by status, in manual order; overrides win. */
export function makeView(type: ViewType, name: string, overrides: Partial<BoardView> = {}): BoardView {
  return {
    id: newId('v'),
    name,
    type,
    groupBy: 'status',
    sort: { key: 'manual', desc: false },
    filters: [],
    filterMode: 'and',
    hiddenGroups: [],
    collapsedGroups: [],
    visibleFields: [...(type === 'table' ? TABLE_FIELDS : TILE_FIELDS)],
    columnWidths: {},
    calculations: type === 'table' ? { title: 'count', points: 'sum' } : {},
    columnMetric: 'count',
    dateField: 'dueDate',
    ...overrides,
  };
}

/** Kanban, table and calendar with their defaults: the views most templates start with. */
export function standardViews(): BoardView[] {
  return [makeView('kanban', 'Kanban'), makeView('table', 'Tabella'), makeView('calendar', 'Calendario')];
}
