// The application frame in Chromium: palette key, undo keys inside fields, the sidebar's
// workstream menu with confirmation and undo toast, the save status, the system theme.
import type { Page } from 'playwright-core';
import { beforeEach, expect, it } from 'vitest';
import { appSession } from './session';

const session = appSession();
let page: Page;

beforeEach(async () => {
  // Onboarded, so that no first-run overlay sits over the frame.
  page = await session.open({ version: 1, settings: { onboarded: true, userName: 'Ada' } });
});

const stored = () => session.stored(page);

it('opens and closes the palette with mod+K, and keeps undo away from its field', async () => {
  await page.getByRole('button', { name: 'Crea il primo workstream' }).click();
  const row = page.getByRole('link', { name: 'Nuovo workstream' });
  await row.waitFor();

  await page.keyboard.press('Control+k');
  const input = page.getByRole('textbox', { name: 'Cerca o esegui' });
  await input.waitFor();
  await expect(input.evaluate((el) => el === document.activeElement)).resolves.toBe(true);
  await input.fill('nuo');
  await page.keyboard.press('Control+z');
  // The field's own undo, not a document step: the workstream is still there.
  await expect(row.count()).resolves.toBe(1);

  await page.keyboard.press('Control+k');
  await input.waitFor({ state: 'detached' });
  // Outside a field the same key undoes the step.
  await page.keyboard.press('Control+z');
  await row.waitFor({ state: 'detached' });
  await page.getByText('Annullato: Nuovo workstream').waitFor();
});

it('deletes a workstream from its menu after confirmation, and "Annulla" brings it back with its boards', async () => {
  await page.getByRole('button', { name: 'Crea il primo workstream' }).click();
  await page.getByRole('button', { name: 'Nuova board nel workstream' }).click({ force: true });
  await page.getByRole('radio', { name: 'Vuota' }).click();
  await page.getByRole('button', { name: 'Crea board' }).click();
  await page.getByRole('link', { name: 'Vuota' }).waitFor();

  const sidebar = page.getByRole('region', { name: 'Workstream' });
  await sidebar.getByRole('link', { name: 'Nuovo workstream' }).hover();
  await sidebar.getByRole('button', { name: 'Altro' }).click();
  await page.getByRole('menuitem', { name: 'Elimina workstream' }).click();
  const dialog = page.getByRole('dialog', { name: 'Eliminare “Nuovo workstream”?' });
  await dialog.getByText('Le board del workstream non vengono eliminate: finiscono in “Senza workstream”.').waitFor();
  await dialog.getByRole('button', { name: 'Elimina' }).click();

  await page.getByText('Workstream eliminato. Le board restano in “Senza workstream”.').waitFor();
  await page.getByRole('region', { name: 'Senza workstream' }).getByRole('link', { name: 'Vuota' }).waitFor();

  await page.getByRole('button', { name: 'Annulla', exact: true }).click();
  const workstreams = page.getByRole('region', { name: 'Workstream' });
  await workstreams.getByRole('link', { name: 'Nuovo workstream' }).waitFor();
  await workstreams.getByRole('link', { name: 'Vuota' }).waitFor();
  await expect(page.getByRole('region', { name: 'Senza workstream' }).count()).resolves.toBe(0);
});

it('shows "Salvato" once an edit is written', async () => {
  await page.getByRole('button', { name: 'Crea una roadmap' }).click();
  await page.getByText('Salvataggio…').waitFor();
  await page.getByText('Salvato').waitFor();
  await expect(stored()).resolves.toMatchObject({ roadmaps: [{ title: 'Nuova roadmap' }] });
  await expect(page.getByRole('status').filter({ hasText: 'Salvato' }).getAttribute('title')).resolves.toBe(
    'Tutto salvato in locale',
  );
});

it('follows the system theme until one is chosen', async () => {
  const background = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  await page.emulateMedia({ colorScheme: 'dark' });
  await expect(background()).resolves.toBe('rgb(17, 19, 20)');
  await page.emulateMedia({ colorScheme: 'light' });
  await expect(background()).resolves.toBe('rgb(248, 250, 252)');
  // light → dark → system: "dark" is forced even though the system is light.
  await page.getByRole('button', { name: 'Tema: automatico' }).click();
  await page.getByRole('button', { name: 'Tema: chiaro' }).click();
  await page.getByRole('button', { name: 'Tema: scuro' }).waitFor();
  await expect(background()).resolves.toBe('rgb(17, 19, 20)');
  await expect(page.evaluate(() => document.documentElement.className)).resolves.toContain('dark');
});
