// The kanban in Chromium: inline creation, a mouse drag into "Completed" with its undo, a move
// with the keyboard, and the ranks a drop writes.
import type { Locator, Page } from 'playwright-core';
import { beforeEach, expect, it } from 'vitest';
import { cardDefaults, emptyDocument } from '../src/core/model/document';
import type { Card, WorkspaceData } from '../src/core/model/types';
import { buildBoardFromTemplate } from '../src/core/templates/build';
import { appSession } from './session';

const session = appSession();
let page: Page;

const board = buildBoardFromTemplate('workstream', { id: 'b1', title: 'Sviluppo' });
const statusId = (name: string) => board.statuses.find((status) => status.name === name)?.id ?? '';

function card(id: string, title: string, status: string, rank: number): Card {
  return { ...cardDefaults(0), id, boardId: 'b1', title, status: statusId(status), rank };
}

const seed: WorkspaceData = {
  ...emptyDocument(),
  boards: [board],
  cards: [
    card('c1', 'Analisi', 'New', 1000),
    card('c2', 'Bozza', 'New', 2000),
    card('c3', 'Pagamenti', 'In Progress', 1000),
    card('c4', 'Ricerca', 'In Progress', 2000),
    card('c5', 'Login', 'In Progress', 3000),
    // Ranks too close for another midpoint between them.
    card('c6', 'Uno', 'Need Info', 1),
    card('c7', 'Due', 'Need Info', 1.0004),
    card('c8', 'Tre', 'Need Info', 1.0008),
  ],
  settings: { ...emptyDocument().settings, onboarded: true, userName: 'Ada' },
};

beforeEach(async () => {
  page = await session.open(seed, { viewport: { width: 1600, height: 900 } });
  await page.getByRole('navigation', { name: 'Barra laterale' }).getByText('Sviluppo').click();
  await column('New').waitFor();
});

const stored = () => session.stored<WorkspaceData>(page);
const storedCard = async (title: string) => (await stored()).cards.find((candidate) => candidate.title === title);
const column = (name: string) => page.getByRole('region', { name, exact: true });
const tile = (columnName: string, title: string) => column(columnName).getByRole('button', { name: title, exact: true });

async function centre(locator: Locator): Promise<{ x: number; y: number }> {
  const box = await locator.boundingBox();
  if (!box) throw new Error('not on screen');
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/** Drags with the mouse from the middle of a tile to a point, in steps, as a hand would. */
async function drag(from: Locator, to: { x: number; y: number }) {
  const start = await centre(from);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(start.x + 12, start.y + 4, { steps: 4 });
  await page.mouse.move(to.x, to.y, { steps: 16 });
  // Let the columns settle around the new place before letting go.
  await page.waitForTimeout(150);
  await page.mouse.move(to.x, to.y + 1);
  await page.waitForTimeout(100);
  await page.mouse.up();
  // The dropped tile settles in 240 ms.
  await page.waitForTimeout(400);
}

it('adds cards inline at the foot of a column, keeping the form open', async () => {
  await column('Ready').getByRole('button', { name: 'Nuova card' }).click();
  const field = page.getByRole('textbox', { name: 'Titolo della nuova card' });
  await field.fill('Prima');
  await field.press('Enter');
  await field.fill('Seconda');
  await page.getByRole('button', { name: 'Aggiungi', exact: true }).click();
  await tile('Ready', 'Seconda').waitFor();
  await expect(field.evaluate((element) => element === document.activeElement)).resolves.toBe(true);
  await field.press('Escape');
  await field.waitFor({ state: 'detached' });
  await expect.poll(async () => (await stored()).cards.filter((c) => c.status === statusId('Ready')).map((c) => [c.title, c.rank])).toEqual([
    ['Prima', 1000],
    ['Seconda', 2000],
  ]);
});

it('drags a card into "Completed" as one step, which one undo takes back', async () => {
  await drag(tile('In Progress', 'Pagamenti'), await centre(column('Completed')));
  await tile('Completed', 'Pagamenti').waitFor();
  await expect.poll(() => storedCard('Pagamenti')).toMatchObject({ status: statusId('Completed'), rank: 1000 });
  const moved = await storedCard('Pagamenti');
  expect(moved?.completedAt).toEqual(expect.any(Number));
  expect(moved?.activity.map((entry) => entry.text)).toEqual(['Stato: In Progress → Completed']);

  await page.keyboard.press('Control+z');
  await page.getByText('Annullato: Sposta card').waitFor();
  await tile('In Progress', 'Pagamenti').waitFor();
  await expect.poll(() => storedCard('Pagamenti')).toMatchObject({ status: statusId('In Progress'), rank: 1000, completedAt: null, activity: [] });
});

it('moves a card to the next column with the keyboard', async () => {
  await tile('New', 'Bozza').focus();
  await page.keyboard.press('Space');
  // The arrows are heard from the moment after the card is picked up, as between a person's keys.
  await page.waitForTimeout(100);
  await page.keyboard.press('ArrowRight');
  await page.waitForTimeout(200);
  await page.keyboard.press('Space');
  await tile('Ready', 'Bozza').waitFor();
  await expect.poll(() => storedCard('Bozza')).toMatchObject({ status: statusId('Ready'), rank: 1000 });
  // The focus comes back to the moved tile, ready for the next move.
  await expect(tile('Ready', 'Bozza').evaluate((element) => element === document.activeElement)).resolves.toBe(true);
});

it('ranks a drop between its neighbours, before the first, and alone in an empty column', async () => {
  // Between "Analisi" (1000) and "Bozza" (2000): over the upper half of "Bozza".
  await drag(tile('In Progress', 'Ricerca'), await centre(tile('New', 'Bozza')));
  await expect.poll(async () => (await storedCard('Ricerca'))?.rank).toBe(1500);

  // Above "Analisi" (1000), the first card of the column.
  const first = await tile('New', 'Analisi').boundingBox();
  if (!first) throw new Error('not on screen');
  await drag(tile('In Progress', 'Login'), { x: first.x + first.width / 2, y: first.y + 4 });
  await expect.poll(async () => (await storedCard('Login'))?.rank).toBe(0);

  await drag(tile('In Progress', 'Pagamenti'), await centre(column('Ready')));
  await expect.poll(() => storedCard('Pagamenti')).toMatchObject({ status: statusId('Ready'), rank: 1000 });

  const titles = await column('New').getByRole('button').evaluateAll((buttons) =>
    buttons.filter((button) => button.classList.contains('card-tile')).map((button) => button.getAttribute('aria-label')),
  );
  expect(titles).toEqual(['Login', 'Analisi', 'Ricerca', 'Bozza']);
});

it('renumbers a crowded column before the drop, and one undo restores its old order', async () => {
  await drag(tile('Need Info', 'Tre'), await centre(tile('Need Info', 'Due')));
  const ranks = async () => {
    const cards = (await stored()).cards.filter((c) => c.status === statusId('Need Info'));
    return Object.fromEntries(cards.map((c) => [c.title, c.rank]));
  };
  await expect.poll(ranks).toEqual({ Uno: 1000, Due: 2000, Tre: 1500 });
  const order = () =>
    column('Need Info')
      .locator('.card-tile')
      .evaluateAll((tiles) => tiles.map((element) => element.getAttribute('aria-label')));
  await expect(order()).resolves.toEqual(['Uno', 'Tre', 'Due']);

  await page.keyboard.press('Control+z');
  await page.getByText('Annullato: Sposta card').waitFor();
  await expect.poll(ranks).toEqual({ Uno: 1000, Due: 2000, Tre: 3000 });
  await expect(order()).resolves.toEqual(['Uno', 'Due', 'Tre']);
});
