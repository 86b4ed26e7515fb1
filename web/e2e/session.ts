// One browser per test file and a fresh context per test: the page opened on a seeded document,
// and every test checked for page errors at its end.
import type { Browser, BrowserContext, BrowserContextOptions, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, expect, inject } from 'vitest';
import { collectErrors, launchBrowser } from './browser';

export const DOCUMENT_KEY = 'vorlin-data-v1';

export interface AppSession {
  /** Opens the page on the document, written only on the first load so that reloads keep edits. */
  open(document: object, options?: BrowserContextOptions): Promise<Page>;
  /** The document as the page has stored it. */
  stored<T>(page: Page): Promise<T>;
}

/** Registers the file's browser hooks; call it once at the top of a test file. */
export function appSession(): AppSession {
  let browser: Browser | undefined;
  let context: BrowserContext | undefined;
  let errors: string[] = [];

  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });
  afterEach(async () => {
    expect(errors).toEqual([]);
    await context?.close();
    context = undefined;
  });

  return {
    async open(document, options = {}) {
      if (!browser) throw new Error('the browser is not running');
      context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ...options });
      const page = await context.newPage();
      errors = collectErrors(page);
      await page.addInitScript(
        ([key, text]) => {
          if (!localStorage.getItem(key)) localStorage.setItem(key, text);
        },
        [DOCUMENT_KEY, JSON.stringify(document)] as const,
      );
      await page.goto(inject('baseUrl'));
      await page.getByRole('navigation', { name: 'Barra laterale' }).waitFor();
      return page;
    },
    stored: <T,>(page: Page) =>
      page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? 'null') as unknown, DOCUMENT_KEY) as Promise<T>,
  };
}
