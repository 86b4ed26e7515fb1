import type { Browser } from 'playwright-core';
import { afterAll, beforeAll, expect, inject, it } from 'vitest';
import { collectErrors, launchBrowser } from './browser';

let browser: Browser;

beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

it('starts in a plain browser on local storage, without errors', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const errors = collectErrors(page);
  await page.goto(inject('baseUrl'));
  await expect(page.title()).resolves.toBe('Vorlin');
  await page.getByRole('navigation', { name: 'Barra laterale' }).waitFor();
  await page.getByRole('button', { name: 'Crea il primo workstream' }).click();
  await page.getByText('Salvato').waitFor();
  const stored = await page.evaluate(() => localStorage.getItem('vorlin-data-v1'));
  expect(JSON.parse(stored ?? 'null')).toMatchObject({ version: 1, workstreams: [{ name: 'Nuovo workstream' }] });
  expect(errors).toEqual([]);
  await context.close();
});
