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

it('serves the built page, which starts without errors', async () => {
  const page = await browser.newPage();
  const errors = collectErrors(page);
  await page.goto(inject('baseUrl'));
  await expect(page.title()).resolves.toBe('Vorlin');
  await page.getByRole('heading', { name: 'Vorlin' }).waitFor();
  expect(errors).toEqual([]);
});
