// Kanban timings on a board of 5,000 cards, in Chromium on the built page: the first render of
// the board, a filter through the search field and the hide-done toggle, and a finished drop.
// Each is timed inside the page, from the user's action to the frame painted after it.
//
//   cd web && npm run bench            (VORLIN_CHROMIUM picks another Chromium; BENCH_RUNS the repetitions)
import { mkdtemp, rm } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const webRoot = fileURLToPath(new URL('../web/', import.meta.url));
// The tools live in the page's own modules; this folder has none.
const requireFromWeb = createRequire(join(webRoot, 'package.json'));
const load = (name) => import(pathToFileURL(requireFromWeb.resolve(name)).href);
const { build, preview } = await load('vite');
const { chromium } = requireFromWeb('playwright-core');

const CARDS = 5000;
const RUNS = Number(process.env.BENCH_RUNS ?? 5);
const CHROMIUM = process.env.VORLIN_CHROMIUM ?? '/usr/bin/chromium';

// ---------------------------------------------------------------- the document

const STATUSES = [
  ['s1', 'New', 'sky', 'todo'],
  ['s2', 'Ready', 'teal', 'ready'],
  ['s3', 'In Progress', 'cream', 'doing'],
  ['s4', 'Completed', 'mint', 'done'],
  ['s5', 'Need Info', 'rose', 'blocked'],
];
const PRIORITIES = [null, 'urgent', 'high', 'medium', 'low'];
const TYPES = [null, 'story', 'task', 'bug', 'feature'];

function benchDocument() {
  const now = Date.now();
  const board = {
    id: 'bbench',
    workstreamId: null,
    title: 'Bench 5000',
    icon: '🏎️',
    description: '',
    color: 'periwinkle',
    favorite: false,
    createdAt: now,
    updatedAt: now,
    statuses: STATUSES.map(([id, name, color, category]) => ({ id, name, color, category, wipLimit: null })),
    tags: [
      { id: 'o1', value: 'Analisi', color: 'periwinkle' },
      { id: 'o2', value: 'Sviluppo', color: 'teal' },
      { id: 'o3', value: 'Doc', color: 'cream' },
    ],
    properties: [],
    views: [
      {
        id: 'vbench',
        name: 'Kanban',
        type: 'kanban',
        groupBy: 'status',
        sort: { key: 'manual', desc: false },
        filters: [],
        filterMode: 'and',
        hiddenGroups: [],
        collapsedGroups: [],
        visibleFields: ['type', 'priority', 'owner', 'dueDate', 'points', 'tags', 'checklist', 'epic'],
        columnWidths: {},
        calculations: {},
        columnMetric: 'count',
        dateField: 'dueDate',
      },
    ],
    scrumEnabled: false,
    cardTemplates: [],
  };
  const cards = [];
  for (let n = 0; n < CARDS; n += 1) {
    const status = STATUSES[n % STATUSES.length];
    cards.push({
      id: `c${n}`,
      boardId: board.id,
      title: `Card ${n}`,
      icon: '',
      status: status[0],
      rank: (Math.floor(n / STATUSES.length) + 1) * 1000,
      ownerId: n % 3 === 0 ? 'u1' : null,
      priority: PRIORITIES[n % PRIORITIES.length],
      type: TYPES[n % TYPES.length],
      points: n % 4 === 0 ? null : (n % 8) + 1,
      sprintId: null,
      epicId: null,
      tags: n % 2 === 0 ? ['o1'] : ['o2', 'o3'],
      startDate: null,
      dueDate: n % 5 === 0 ? '2030-06-01' : null,
      description: n % 3 === 0 ? '<p>Dettagli</p>' : '',
      checklist: n % 4 === 0 ? [{ id: `k${n}`, text: 'Verifica', done: n % 8 === 0 }] : [],
      comments: [],
      activity: [],
      props: {},
      waitingFor: status[3] === 'blocked' ? 'Risposta del cliente' : '',
      createdAt: now,
      updatedAt: now,
      completedAt: status[3] === 'done' ? now : null,
    });
  }
  return {
    version: 1,
    people: [{ id: 'u1', name: 'Ada Rossi', role: '', email: '', color: 'mint', createdAt: now, isMe: true }],
    workstreams: [],
    boards: [board],
    cards,
    sprints: [],
    roadmaps: [],
    notes: [],
    todoLists: [],
    todos: [],
    settings: { theme: 'light', userName: 'Ada', onboarded: true, lastBackup: null, density: 'comfortable' },
  };
}

// ---------------------------------------------------------------- timing inside the page

/** Runs in the page: acts, then resolves with the milliseconds until the frame after `done()` holds. */
function timeInPage(page, act, done, arg) {
  return page.evaluate(
    ([actText, doneText, value]) =>
      new Promise((resolve, reject) => {
        const actFn = new Function('value', actText);
        const doneFn = new Function('value', doneText);
        const started = window.__benchStart ?? performance.now();
        delete window.__benchStart;
        const limit = started + 20000;
        try {
          actFn(value);
        } catch (error) {
          reject(error);
          return;
        }
        const check = () => {
          if (doneFn(value)) {
            requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - started)));
          } else if (performance.now() > limit) {
            reject(new Error('timed out'));
          } else {
            requestAnimationFrame(check);
          }
        };
        check();
      }),
    [act, done, arg],
  );
}

const byLabel = (root, label) => `${root}[aria-label="${label}"]`;

async function openBoard(page) {
  return timeInPage(
    page,
    `[...document.querySelectorAll('[role="link"]')].find((item) => item.title === 'Bench 5000').click();`,
    `return document.querySelectorAll('.kanban .card-tile').length > 0;`,
  );
}

async function goHome(page) {
  await page.locator('[role="link"][title="Oggi"]').click();
  await page.locator('.kanban').waitFor({ state: 'detached' });
}

/** Types a search through the field's own input event, as React hears it, and waits for the count. */
async function search(page, text) {
  return timeInPage(
    page,
    `const field = document.querySelector('input[aria-label="Cerca nelle card"]');
     const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
     window.__benchCount = document.querySelector('.kanban').textContent;
     setter.call(field, value);
     field.dispatchEvent(new Event('input', { bubbles: true }));`,
    `return document.querySelector('.kanban').textContent !== window.__benchCount;`,
    text,
  );
}

async function toggleHideDone(page) {
  return timeInPage(
    page,
    `window.__benchCount = document.querySelectorAll('.kanban-column').length + ':' + document.querySelector('.kanban').textContent.length;
     [...document.querySelectorAll('button')].find((b) => /Mostra completate|Completate nascoste/.test(b.textContent)).click();`,
    `return document.querySelectorAll('.kanban-column').length + ':' + document.querySelector('.kanban').textContent.length !== window.__benchCount;`,
  );
}

/** Drags the first tile of "New" into the middle of "Ready" and times from the release. */
async function drop(page) {
  const source = page.locator(`${byLabel('section', 'New')} .card-tile`).first();
  const title = await source.getAttribute('aria-label');
  const from = await source.boundingBox();
  const to = await page.locator(byLabel('section', 'Ready')).boundingBox();
  if (!from || !to || !title) throw new Error('the board is not on screen');
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(from.x + from.width / 2 + 12, from.y + from.height / 2 + 4, { steps: 3 });
  await page.mouse.move(to.x + to.width / 2, to.y + to.height / 3, { steps: 12 });
  await page.waitForTimeout(120);
  await page.evaluate(() => {
    window.addEventListener('pointerup', () => (window.__benchStart = performance.now()), { capture: true, once: true });
  });
  await page.mouse.up();
  return timeInPage(
    page,
    '',
    `return document.querySelector('section[aria-label="Ready"] .card-tile[aria-label="' + value + '"]') !== null;`,
    title,
  );
}

// ---------------------------------------------------------------- run

function summary(name, samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  const median = sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
  const fixed = (value) => value.toFixed(1);
  return { name, runs: samples.length, min: fixed(sorted[0]), median: fixed(median), max: fixed(sorted[sorted.length - 1]) };
}

function printTable(rows) {
  const head = { name: 'measure', runs: 'runs', min: 'min ms', median: 'median ms', max: 'max ms' };
  const keys = Object.keys(head);
  const widths = keys.map((key) => Math.max(...[head, ...rows].map((row) => String(row[key]).length)));
  const line = (row) => keys.map((key, i) => (i === 0 ? String(row[key]).padEnd(widths[i]) : String(row[key]).padStart(widths[i]))).join(' │ ');
  console.log(`\nKanban, ${CARDS} cards in 5 columns, Chromium (${RUNS} runs each)\n`);
  console.log(line(head));
  console.log(widths.map((width) => '─'.repeat(width)).join('─┼─'));
  for (const row of rows) console.log(line(row));
  console.log('');
}

const outDir = await mkdtemp(join(tmpdir(), 'vorlin-bench-'));
let server;
let browser;
try {
  await build({ root: webRoot, logLevel: 'warn', build: { outDir, emptyOutDir: true } });
  server = await preview({ root: webRoot, logLevel: 'warn', build: { outDir }, preview: { host: '127.0.0.1', port: 0 } });
  const address = server.httpServer.address();
  const url = `http://127.0.0.1:${address.port}/`;

  browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const context = await browser.newContext({ viewport: { width: 1600, height: 900 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const seed = JSON.stringify(benchDocument());
  await page.addInitScript((text) => {
    if (!localStorage.getItem('vorlin-data-v1')) localStorage.setItem('vorlin-data-v1', text);
  }, seed);
  await page.goto(url);
  await page.locator('[role="link"][title="Bench 5000"]').waitFor();

  const render = [];
  for (let run = 0; run < RUNS; run += 1) {
    render.push(await openBoard(page));
    if (run < RUNS - 1) await goHome(page);
  }

  const searching = [];
  const hiding = [];
  for (let run = 0; run < RUNS; run += 1) {
    searching.push(await search(page, `Card ${run + 1}`));
    await search(page, '');
    hiding.push(await toggleHideDone(page));
    await toggleHideDone(page);
  }

  const drops = [];
  for (let run = 0; run < RUNS; run += 1) {
    drops.push(await drop(page));
    await page.waitForTimeout(400);
  }

  if (errors.length > 0) throw new Error(`page errors:\n${errors.join('\n')}`);
  printTable([
    summary('kanban render', render),
    summary('filter: search', searching),
    summary('filter: hide done', hiding),
    summary('drop', drops),
  ]);
} finally {
  await browser?.close();
  await new Promise((resolve) => (server ? server.httpServer.close(resolve) : resolve()));
  await rm(outDir, { recursive: true, force: true });
}
