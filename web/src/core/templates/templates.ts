// The eight built-in board templates. Each build makes its parts afresh, with new ids.
import type { Board } from '../model/types';
import { makeView, newCardTemplate, newProperty, newStatus, newTag, standardViews } from './factories';

export type BoardTemplateId =
  | 'workstream'
  | 'sprint'
  | 'project'
  | 'meeting'
  | 'retro'
  | 'okr'
  | 'content'
  | 'empty';

export type BoardParts = Pick<
  Board,
  'statuses' | 'tags' | 'properties' | 'views' | 'scrumEnabled' | 'cardTemplates'
>;

export interface BoardTemplate {
  id: BoardTemplateId;
  name: string;
  icon: string;
  description: string;
  /** `focalboard` marks a layout taken from that product. */
  origin: 'vorlin' | 'focalboard';
  build: () => BoardParts;
}

const BUG_DESCRIPTION =
  '<h3>Cosa succede</h3><p></p><h3>Passi per riprodurre</h3><ol><li><p></p></li></ol>' +
  '<h3>Comportamento atteso</h3><p></p>';

const STORY_DESCRIPTION =
  '<h3>Contesto</h3><p></p><h3>Criteri di accettazione</h3>' +
  '<ul data-type="taskList"><li data-type="taskItem" data-checked="false"><p></p></li></ul>';

function workTags() {
  return [
    newTag('Analisi', 'periwinkle'),
    newTag('Sviluppo', 'teal'),
    newTag('Decisione', 'rose'),
    newTag('Doc', 'cream'),
  ];
}

function parts(fields: Partial<BoardParts> & Pick<BoardParts, 'statuses'>): BoardParts {
  return {
    tags: [],
    properties: [],
    views: standardViews(),
    scrumEnabled: false,
    cardTemplates: [],
    ...fields,
  };
}

export const BOARD_TEMPLATES: readonly BoardTemplate[] = [
  {
    id: 'workstream',
    name: 'Workstream Kanban',
    icon: '🌊',
    origin: 'vorlin',
    description: 'Il flusso standard: New, Ready, In Progress, Completed, Need Info. Sprint attivabili.',
    build: () =>
      parts({
        statuses: [
          newStatus('New', 'sky', 'todo'),
          newStatus('Ready', 'teal', 'ready'),
          newStatus('In Progress', 'cream', 'doing'),
          newStatus('Completed', 'mint', 'done'),
          newStatus('Need Info', 'rose', 'blocked'),
        ],
        tags: workTags(),
        scrumEnabled: true,
        cardTemplates: [
          newCardTemplate({
            name: 'Bug',
            icon: '🐞',
            type: 'bug',
            priority: 'high',
            description: BUG_DESCRIPTION,
            checklist: ['Riprodotto', 'Fix verificato'],
          }),
          newCardTemplate({
            name: 'User story',
            icon: '📖',
            title: 'Come … voglio … per …',
            type: 'story',
            priority: 'medium',
            description: STORY_DESCRIPTION,
          }),
        ],
      }),
  },
  {
    id: 'sprint',
    name: 'Sprint Planner',
    icon: '🗓️',
    origin: 'focalboard',
    description: 'Pianifica sprint e release: tipo, priorità, story point e review.',
    build: () =>
      parts({
        statuses: [
          newStatus('New', 'sky', 'todo'),
          newStatus('Ready', 'teal', 'ready'),
          newStatus('In Progress', 'cream', 'doing'),
          newStatus('In Review', 'periwinkle', 'doing'),
          newStatus('Completed', 'mint', 'done'),
          newStatus('Need Info', 'rose', 'blocked'),
        ],
        tags: [
          newTag('Frontend', 'sky'),
          newTag('Backend', 'teal'),
          newTag('Design', 'rose'),
          newTag('Infra', 'lilac'),
        ],
        properties: [newProperty('Design link', 'url')],
        views: [
          makeView('kanban', 'Kanban'),
          makeView('kanban', 'Per tipo', { groupBy: 'type' }),
          makeView('table', 'Tabella'),
          makeView('calendar', 'Calendario'),
        ],
        scrumEnabled: true,
      }),
  },
  {
    id: 'project',
    name: 'Project Tasks',
    icon: '🎯',
    origin: 'focalboard',
    description: 'Attività di progetto con assegnatario, ore stimate e scadenze.',
    build: () =>
      parts({
        statuses: [
          newStatus('Not Started', 'stone', 'todo'),
          newStatus('In Progress', 'cream', 'doing'),
          newStatus('Blocked', 'rose', 'blocked'),
          newStatus('Completed', 'mint', 'done'),
          newStatus('Archived', 'lilac', 'done'),
        ],
        tags: workTags(),
        properties: [newProperty('Ore stimate', 'number')],
      }),
  },
  {
    id: 'meeting',
    name: 'Meeting Agenda',
    icon: '🍩',
    origin: 'focalboard',
    description: 'Argomenti da discutere nei meeting ricorrenti, con priorità.',
    build: () =>
      parts({
        statuses: [
          newStatus('Da discutere', 'sky', 'todo'),
          newStatus('Rivisitare', 'cream', 'blocked'),
          newStatus('Discusso', 'mint', 'done'),
        ],
        tags: [newTag('Decisione', 'rose'), newTag('Info', 'teal'), newTag('Follow-up', 'periwinkle')],
        views: [makeView('kanban', 'Agenda'), makeView('table', 'Elenco')],
      }),
  },
  {
    id: 'retro',
    name: 'Team Retrospective',
    icon: '🧭',
    origin: 'focalboard',
    description: 'A fine sprint: cosa è andato bene, cosa no e le azioni da portare avanti.',
    build: () =>
      parts({
        statuses: [
          newStatus('Da discutere 📣', 'sky', 'todo'),
          newStatus('È andata bene 👍', 'mint', 'done'),
          newStatus('Non è andata bene 🚫', 'rose', 'blocked'),
          newStatus('Action item ✅', 'cream', 'doing'),
        ],
        properties: [newProperty('Dettagli', 'text')],
        views: [makeView('kanban', 'Retro', { visibleFields: ['owner', 'tags'] })],
      }),
  },
  {
    id: 'okr',
    name: 'Goals & OKR',
    icon: '⛳',
    origin: 'focalboard',
    description: 'Obiettivi e key result per trimestre, con target e valore attuale.',
    build: () =>
      parts({
        statuses: [
          newStatus('Non iniziato', 'stone', 'todo'),
          newStatus('In corso', 'cream', 'doing'),
          newStatus('A rischio', 'rose', 'blocked'),
          newStatus('Mancato', 'lilac', 'done'),
          newStatus('Raggiunto 🙌', 'mint', 'done'),
        ],
        properties: [
          newProperty('Obiettivo', 'select', [
            newTag('Crescita', 'teal'),
            newTag('Clienti felici', 'rose'),
            newTag('Adozione prodotto', 'periwinkle'),
          ]),
          newProperty('Trimestre', 'select', [
            newTag('Q1', 'sky'),
            newTag('Q2', 'mint'),
            newTag('Q3', 'cream'),
            newTag('Q4', 'blush'),
          ]),
          newProperty('Target', 'number'),
          newProperty('Attuale', 'number'),
        ],
        views: [
          makeView('kanban', 'Per stato'),
          // The empty grouping becomes the first property when the board is built.
          makeView('kanban', 'Per obiettivo', { groupBy: '' }),
          makeView('table', 'Tabella'),
        ],
      }),
  },
  {
    id: 'content',
    name: 'Content Calendar',
    icon: '📅',
    origin: 'focalboard',
    description: 'Contenuti da produrre e pubblicare, con canali e date di uscita.',
    build: () =>
      parts({
        statuses: [
          newStatus('Idea', 'lilac', 'todo'),
          newStatus('Bozza', 'cream', 'doing'),
          newStatus('In revisione', 'periwinkle', 'doing'),
          newStatus('Pubblicato', 'mint', 'done'),
        ],
        tags: [newTag('Blog', 'teal'), newTag('LinkedIn', 'sky'), newTag('Newsletter', 'rose')],
        properties: [newProperty('Link', 'url')],
        views: [makeView('calendar', 'Calendario'), makeView('kanban', 'Pipeline'), makeView('table', 'Tabella')],
      }),
  },
  {
    id: 'empty',
    name: 'Vuota',
    icon: '📋',
    origin: 'vorlin',
    description: 'Tre colonne semplici: Da fare, In corso, Fatto.',
    build: () =>
      parts({
        statuses: [
          newStatus('Da fare', 'sky', 'todo'),
          newStatus('In corso', 'cream', 'doing'),
          newStatus('Fatto', 'mint', 'done'),
        ],
      }),
  },
];

/** The template with that id; an unknown id gives the first template. */
export function findTemplate(id: string): BoardTemplate {
  return BOARD_TEMPLATES.find((template) => template.id === id) ?? (BOARD_TEMPLATES[0] as BoardTemplate);
}
