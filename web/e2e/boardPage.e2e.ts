// The board page in Chromium: opened from the sidebar, the card count narrowed by a filter, the
// hide-done toggle and the search (which outlives a switch of view), the CSV export of the
// current view as a browser download, and renaming a view by double click.
import { readFile } from 'node:fs/promises';
import type { Page } from 'playwright-core';
import { beforeEach, expect, it } from 'vitest';
import { cardDefaults } from '../src/core/model/document';
import type { Card } from '../src/core/model/types';
import { appSession } from './session';

// Noon UTC falls on the same calendar day in every time zone the tests may run in.
const CREATED = Date.UTC(2025, 2, 3, 12);

const view = (id: string, name: string, type: string) => ({
  id,
  name,
  type,
  groupBy: 'status',
  sort: { key: 'manual', desc: false },
  filters: [],
  filterMode: 'and',
  hiddenGroups: [],
  collapsedGroups: [],
  visibleFields: ['type', 'priority', 'owner', 'dueDate', 'points', 'tags'],
  columnWidths: {},
  calculations: {},
  columnMetric: 'count',
  dateField: 'dueDate',
});

const card = (id: string, rank: number, fields: Partial<Card>) => ({
  ...cardDefaults(CREATED),
  id,
  boardId: 'b1',
  status: 's1',
  rank,
  ...fields,
});

const DOCUMENT = {
  version: 1,
  settings: { onboarded: true, userName: 'Ada' },
  people: [
    { id: 'u1', name: 'Ada Lovelace', role: '', email: '', color: 'lilac', isMe: true, createdAt: CREATED },
    { id: 'u2', name: 'Bruno Rossi', role: '', email: '', color: 'teal', createdAt: CREATED },
  ],
  workstreams: [
    {
      id: 'w1',
      name: 'Prodotto',
      icon: '🚀',
      color: 'sky',
      description: '',
      ownerId: 'u1',
      role: 'owner',
      status: 'attivo',
      order: 0,
      createdAt: CREATED,
    },
  ],
  boards: [
    {
      id: 'b1',
      workstreamId: 'w1',
      title: 'Sito web',
      icon: '🌐',
      description: '',
      color: 'periwinkle',
      favorite: false,
      createdAt: CREATED,
      updatedAt: CREATED,
      statuses: [
        { id: 's1', name: 'Da fare', color: 'stone', category: 'todo', wipLimit: null },
        { id: 's2', name: 'In corso', color: 'cream', category: 'doing', wipLimit: null },
        { id: 's3', name: 'Fatto', color: 'mint', category: 'done', wipLimit: null },
      ],
      tags: [{ id: 'o1', value: 'Frontend', color: 'sky' }],
      properties: [],
      views: [view('v1', 'Kanban', 'kanban'), view('v2', 'Galleria', 'gallery')],
      scrumEnabled: false,
      cardTemplates: [],
    },
  ],
  cards: [
    card('c3', 3000, {
      title: 'Rilascio, fase 1',
      status: 's3',
      completedAt: CREATED,
      description: '<p>Note di rilascio; changelog</p>',
    }),
    card('c1', 1000, {
      title: 'Preparare la demo',
      ownerId: 'u1',
      priority: 'high',
      type: 'task',
      points: 3,
      tags: ['o1'],
      dueDate: '2025-03-14',
    }),
    card('c2', 2000, {
      title: 'Scrivere i test',
      status: 's2',
      ownerId: 'u2',
      description: '<p>Copertura del <strong>parser</strong></p>',
    }),
  ],
};

const HEADER = 'Titolo,Stato,Owner,Priorità,Tipo,Story point,Sprint,Iniziativa,Etichette,Inizio,Scadenza,Creata,Modificata,Descrizione';
const ROWS = {
  demo: 'Preparare la demo,Da fare,Ada Lovelace,Alta,Task,3,,,Frontend,,14 mar 2025,3/3/2025,3/3/2025,',
  tests: 'Scrivere i test,In corso,Bruno Rossi,,,,,,,,,3/3/2025,3/3/2025,Copertura del parser',
  release: '"Rilascio, fase 1",Fatto,,,,,,,,,,3/3/2025,3/3/2025,"Note di rilascio; changelog"',
};

const session = appSession();
let page: Page;

beforeEach(async () => {
  page = await session.open(DOCUMENT, { acceptDownloads: true });
  await page.getByRole('navigation', { name: 'Barra laterale' }).getByRole('link', { name: /Sito web/ }).click();
  await page.getByRole('textbox', { name: 'Titolo della board' }).waitFor();
});

const count = (n: number) => page.getByText(`${n} card`, { exact: true });
const search = () => page.getByPlaceholder('Cerca nelle card…');

async function exportCsv(): Promise<{ name: string; text: string }> {
  await page.getByRole('button', { name: 'Altro', exact: true }).click();
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('menuitem', { name: 'Esporta CSV' }).click(),
  ]);
  const path = await download.path();
  return { name: download.suggestedFilename(), text: await readFile(path, 'utf8') };
}

it('narrows the card count with a filter, the hide-done toggle and the search, which outlives a view switch', async () => {
  await expect(page.getByRole('tab', { selected: true }).textContent()).resolves.toBe('Kanban');
  await count(3).waitFor();

  await page.getByRole('button', { name: 'Mostra completate' }).click();
  await count(2).waitFor();
  await page.getByRole('button', { name: 'Completate nascoste' }).click();
  await count(3).waitFor();

  await page.getByRole('button', { name: /^Filtri/ }).click();
  await page.getByRole('button', { name: 'Aggiungi filtro' }).click();
  // A new condition reads "Owner è …" and lets every card through until a value is chosen.
  await count(3).waitFor();
  await page.getByRole('combobox', { name: 'Valore' }).selectOption({ label: 'Bruno Rossi' });
  await count(1).waitFor();
  await page.getByRole('button', { name: 'Rimuovi tutti' }).click();
  await page.keyboard.press('Escape');
  await count(3).waitFor();

  // The search reads the description as well as the title, folded.
  await search().fill('PARSER');
  await count(1).waitFor();
  await page.getByRole('tab', { name: 'Galleria' }).click();
  await expect(search().inputValue()).resolves.toBe('PARSER');
  await count(1).waitFor();
  await expect(page.getByRole('list', { name: 'Card' }).getByRole('button', { name: 'Scrivere i test' }).count()).resolves.toBe(1);
  await expect(page.getByRole('list', { name: 'Card' }).getByRole('button', { name: 'Preparare la demo' }).count()).resolves.toBe(0);

  await search().fill('');
  await count(3).waitFor();
});

it('downloads the current view as CSV, and the whole board when the view shows no card', async () => {
  const all = await exportCsv();
  expect(all.name).toMatch(/^sito-web-\d{4}-\d{2}-\d{2}-\d{4}\.csv$/);
  expect(all.text).toBe([HEADER, ROWS.demo, ROWS.tests, ROWS.release].join('\n'));
  await page.getByText('CSV esportato').waitFor();

  await search().fill('rilascio');
  await count(1).waitFor();
  await expect(exportCsv().then((file) => file.text)).resolves.toBe([HEADER, ROWS.release].join('\n'));

  // Nothing matches: the export falls back to the board's cards in document order.
  await search().fill('nessuna card così');
  await count(0).waitFor();
  await expect(exportCsv().then((file) => file.text)).resolves.toBe([HEADER, ROWS.release, ROWS.demo, ROWS.tests].join('\n'));
});

it('renames a view with a double click on its tab, current or not, leaving no menu open', async () => {
  for (const [name, renamed] of [
    ['Kanban', 'Flusso'],
    ['Galleria', 'Vetrina'],
  ] as const) {
    await page.getByRole('tab', { name }).dblclick();
    const field = page.getByRole('textbox', { name: 'Nome della vista' });
    await expect(field.evaluate((element) => element === document.activeElement)).resolves.toBe(true);
    await expect(page.getByRole('menu').count()).resolves.toBe(0);
    await field.fill(renamed);
    await page.keyboard.press('Enter');
    await page.getByRole('tab', { name: renamed }).waitFor();
  }
  await expect(page.getByRole('tab', { selected: true }).textContent()).resolves.toBe('Vetrina');
});
