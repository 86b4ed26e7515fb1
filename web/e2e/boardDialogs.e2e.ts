// The board dialogs in Chromium: a board from each template through the sidebar, and a column
// deleted with its cards moved to a chosen column, read back from the stored document.
import type { Page } from 'playwright-core';
import { expect, it } from 'vitest';
import { appSession } from './session';

interface StoredBoard {
  id: string;
  title: string;
  workstreamId: string | null;
  color: string;
  statuses: { id: string; name: string }[];
}
interface StoredDocument {
  workstreams: { id: string; color: string }[];
  boards: StoredBoard[];
  cards: { id: string; status: string }[];
}

const session = appSession();
let page: Page;

async function openWith(document: object): Promise<void> {
  page = await session.open(document);
}

const stored = () => session.stored<StoredDocument>(page);

/** The stored document once the autosave has written what the check asks for. */
async function storedWhen(check: (doc: StoredDocument) => boolean): Promise<StoredDocument> {
  await expect.poll(async () => check(await stored()), { timeout: 5000 }).toBe(true);
  return stored();
}

const TEMPLATE_COLUMNS: [string, string[]][] = [
  ['Workstream Kanban', ['New', 'Ready', 'In Progress', 'Completed', 'Need Info']],
  ['Sprint Planner', ['New', 'Ready', 'In Progress', 'In Review', 'Completed', 'Need Info']],
  ['Project Tasks', ['Not Started', 'In Progress', 'Blocked', 'Completed', 'Archived']],
  ['Meeting Agenda', ['Da discutere', 'Rivisitare', 'Discusso']],
  ['Team Retrospective', ['Da discutere 📣', 'È andata bene 👍', 'Non è andata bene 🚫', 'Action item ✅']],
  ['Goals & OKR', ['Non iniziato', 'In corso', 'A rischio', 'Mancato', 'Raggiunto 🙌']],
  ['Content Calendar', ['Idea', 'Bozza', 'In revisione', 'Pubblicato']],
  ['Vuota', ['Da fare', 'In corso', 'Fatto']],
];

it('creates a board from each of the eight templates in the workstream it was asked from', async () => {
  await openWith({ version: 1, settings: { onboarded: true, userName: 'Ada' } });
  await page.getByRole('button', { name: 'Crea il primo workstream' }).click();
  const { workstreams } = await storedWhen((doc) => doc.workstreams?.length === 1);
  const workstream = workstreams[0];

  for (const [index, [name, columns]] of TEMPLATE_COLUMNS.entries()) {
    // The plus shows on hovering the row.
    await page.getByRole('link', { name: 'Nuovo workstream' }).hover();
    await page.getByRole('button', { name: 'Nuova board nel workstream' }).click();
    const dialog = page.getByRole('dialog', { name: 'Nuova board' });
    await dialog.getByRole('radio', { name }).click();
    await dialog.getByRole('button', { name: 'Crea board' }).click();
    await dialog.waitFor({ state: 'detached' });
    // The new board is open.
    await expect(page.getByRole('textbox', { name: 'Titolo della board' }).inputValue()).resolves.toBe(name);

    const doc = await storedWhen((d) => d.boards?.length === index + 1);
    const board = doc.boards[index];
    expect(board).toMatchObject({ title: name, workstreamId: workstream.id, color: workstream.color });
    expect(board.statuses.map((s) => s.name)).toEqual(columns);
  }
}, 60_000);

const status = (id: string, name: string, category: string) => ({ id, name, color: 'sky', category, wipLimit: null });
const card = (id: string, statusId: string) => ({ id, boardId: 'b1', title: id, status: statusId, rank: 1 });

const SEEDED = {
  version: 1,
  settings: { onboarded: true, userName: 'Ada' },
  boards: [
    {
      id: 'b1',
      workstreamId: null,
      title: 'Sviluppo',
      icon: '🛠️',
      description: '',
      color: 'teal',
      favorite: false,
      createdAt: 0,
      updatedAt: 0,
      statuses: [status('s1', 'Da fare', 'todo'), status('s2', 'In corso', 'doing'), status('s3', 'Fatto', 'done')],
      tags: [],
      properties: [],
      views: [{ id: 'v1', name: 'Kanban', type: 'kanban', groupBy: 'status', visibleFields: [] }],
      scrumEnabled: false,
      cardTemplates: [],
    },
  ],
  cards: [card('c1', 's1'), card('c2', 's1'), card('c3', 's2')],
};

async function openColumnSettings() {
  await openWith(SEEDED);
  await page.getByRole('link', { name: /Sviluppo/ }).click();
  await page.getByRole('button', { name: 'Configura board' }).click();
  const dialog = page.getByRole('dialog', { name: 'Configura board' });
  await dialog.getByRole('tab', { name: 'Colonne', selected: true }).waitFor();
  return dialog;
}

it('deletes a column and moves its cards to the column chosen for them', async () => {
  const dialog = await openColumnSettings();
  const firstRow = dialog.getByRole('list', { name: 'Colonne' }).getByRole('listitem').first();
  await firstRow.getByRole('button', { name: 'Elimina colonna' }).click();

  const question = page.getByRole('dialog', { name: 'Eliminare “Da fare”?' });
  await question.getByText('Le 2 card della colonna verranno spostate in “In corso”.').waitFor();
  await question.getByRole('button', { name: 'Sposta le card in: In corso' }).click();
  await page.getByRole('menuitemcheckbox', { name: 'Fatto' }).click();
  await question.getByText('Le 2 card della colonna verranno spostate in “Fatto”.').waitFor();
  await question.getByRole('button', { name: 'Elimina colonna' }).click();
  await question.waitFor({ state: 'detached' });

  const doc = await storedWhen((d) => d.boards[0].statuses.length === 2);
  expect(doc.boards[0].statuses.map((s) => s.id)).toEqual(['s2', 's3']);
  expect(doc.cards.map((c) => [c.id, c.status])).toEqual([
    ['c1', 's3'],
    ['c2', 's3'],
    ['c3', 's2'],
  ]);
  // The settings stay open on the remaining columns.
  await expect(dialog.getByRole('list', { name: 'Colonne' }).getByRole('listitem').count()).resolves.toBe(2);
});

it('reorders columns by keyboard dragging, and Escape cancels the drag without closing the dialog', async () => {
  const dialog = await openColumnSettings();
  const handle = dialog.getByRole('button', { name: 'Trascina “Da fare”' });
  const carried = () => handle.getAttribute('aria-pressed');
  // Space picks the column up; the arrows only move it once it is carried.
  const pickUp = async () => {
    await handle.focus();
    await page.keyboard.press('Space');
    await expect.poll(carried).toBe('true');
    // The sensor starts listening for the arrows a moment after the pick-up; under load that
    // moment can stretch, so give it room, and let the move settle before the next key.
    await page.waitForTimeout(200);
    await page.keyboard.press('ArrowDown');
    await page.waitForTimeout(100);
  };

  await pickUp();
  await page.keyboard.press('Escape');
  await expect.poll(carried).toBe(null);
  await expect(dialog.isVisible()).resolves.toBe(true);

  await pickUp();
  await page.keyboard.press('Space');
  const doc = await storedWhen((d) => d.boards[0].statuses[0].id !== 's1');
  expect(doc.boards[0].statuses.map((s) => s.id)).toEqual(['s2', 's1', 's3']);
});
