import { describe, expect, it } from 'vitest';
import type { Board } from '../model/types';
import { buildBoardFromTemplate } from './build';
import { makeView } from './factories';
import { BOARD_TEMPLATES } from './templates';

/** Every id a board carries: its own and those of its parts, options included. */
function allIds(board: Board): string[] {
  return [
    board.id,
    ...board.statuses.map((s) => s.id),
    ...board.tags.map((t) => t.id),
    ...board.properties.flatMap((p) => [p.id, ...p.options.map((o) => o.id)]),
    ...board.views.map((v) => v.id),
    ...board.cardTemplates.map((t) => t.id),
  ];
}

const columns = (board: Board) => board.statuses.map((s) => `${s.name}:${s.category}`);

describe('buildBoardFromTemplate', () => {
  it.each([
    ['workstream', ['New:todo', 'Ready:ready', 'In Progress:doing', 'Completed:done', 'Need Info:blocked'], ['Kanban', 'Tabella', 'Calendario'], true],
    ['sprint', ['New:todo', 'Ready:ready', 'In Progress:doing', 'In Review:doing', 'Completed:done', 'Need Info:blocked'], ['Kanban', 'Per tipo', 'Tabella', 'Calendario'], true],
    ['project', ['Not Started:todo', 'In Progress:doing', 'Blocked:blocked', 'Completed:done', 'Archived:done'], ['Kanban', 'Tabella', 'Calendario'], false],
    ['meeting', ['Da discutere:todo', 'Rivisitare:blocked', 'Discusso:done'], ['Agenda', 'Elenco'], false],
    ['retro', ['Da discutere 📣:todo', 'È andata bene 👍:done', 'Non è andata bene 🚫:blocked', 'Action item ✅:doing'], ['Retro'], false],
    ['okr', ['Non iniziato:todo', 'In corso:doing', 'A rischio:blocked', 'Mancato:done', 'Raggiunto 🙌:done'], ['Per stato', 'Per obiettivo', 'Tabella'], false],
    ['content', ['Idea:todo', 'Bozza:doing', 'In revisione:doing', 'Pubblicato:done'], ['Calendario', 'Pipeline', 'Tabella'], false],
    ['empty', ['Da fare:todo', 'In corso:doing', 'Fatto:done'], ['Kanban', 'Tabella', 'Calendario'], false],
  ])('%s builds its columns, views and scrum flag', (id, statuses, views, scrum) => {
    const template = BOARD_TEMPLATES.find((t) => t.id === id);
    const board = buildBoardFromTemplate(id);
    expect(columns(board)).toEqual(statuses);
    expect(board.views.map((v) => v.name)).toEqual(views);
    expect(board.scrumEnabled).toBe(scrum);
    expect(board).toMatchObject({ title: template?.name, icon: template?.icon, color: 'periwinkle', favorite: false, workstreamId: null, description: '' });
  });

  it('groups the okr "Per obiettivo" view by the first property', () => {
    const board = buildBoardFromTemplate('okr');
    const objective = board.properties[0];
    expect(objective?.name).toBe('Obiettivo');
    expect(objective?.options.map((o) => o.value)).toEqual(['Crescita', 'Clienti felici', 'Adozione prodotto']);
    expect(board.views.map((v) => v.groupBy)).toEqual(['status', `p:${objective?.id}`, 'status']);
  });

  it('makes fresh ids on every build, so two boards of one template share none', () => {
    const first = allIds(buildBoardFromTemplate('okr'));
    const second = allIds(buildBoardFromTemplate('okr'));
    expect(new Set([...first, ...second]).size).toBe(first.length + second.length);
  });

  it('falls back to the first template for an unknown id and lets overrides win', () => {
    const board = buildBoardFromTemplate('nope', { title: 'Mia', workstreamId: 'w1' });
    expect(board.statuses.map((s) => s.name)[0]).toBe('New');
    expect(board.cardTemplates.map((t) => t.name)).toEqual(['Bug', 'User story']);
    expect(board).toMatchObject({ title: 'Mia', workstreamId: 'w1', icon: '🌊' });
  });

  it('gives the workstream card templates their skeletons', () => {
    const [bug, story] = buildBoardFromTemplate('workstream').cardTemplates;
    expect(bug).toMatchObject({ type: 'bug', priority: 'high', title: '', checklist: ['Riprodotto', 'Fix verificato'], tags: [] });
    expect(bug?.description).toContain('<h3>Passi per riprodurre</h3><ol><li><p></p></li></ol>');
    expect(story).toMatchObject({ type: 'story', priority: 'medium', title: 'Come … voglio … per …', checklist: [] });
    expect(story?.description).toContain('<li data-type="taskItem" data-checked="false"><p></p></li>');
  });
});

describe('makeView', () => {
  it('gives tables their columns and footer, other views the tile fields', () => {
    const table = makeView('table', 'T');
    expect(table.visibleFields).toEqual(['status', 'owner', 'priority', 'type', 'points', 'sprint', 'dueDate', 'tags']);
    expect(table.calculations).toEqual({ title: 'count', points: 'sum' });
    const gallery = makeView('gallery', 'G', { columnMetric: 'points' });
    expect(gallery.visibleFields).toEqual(['type', 'priority', 'owner', 'dueDate', 'points', 'tags', 'checklist', 'epic']);
    expect(gallery).toMatchObject({ groupBy: 'status', sort: { key: 'manual', desc: false }, calculations: {}, columnMetric: 'points', dateField: 'dueDate', filterMode: 'and' });
  });
});
