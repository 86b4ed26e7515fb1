// @vitest-environment jsdom
import { afterEach, expect, it, vi } from 'vitest';
import type { HostMessage } from './hostBridge';
import { pageStorage } from './pageStorage';

afterEach(() => {
  vi.unstubAllGlobals();
  localStorage.clear();
});

it('uses local storage until the host bridge appears, then the host', async () => {
  const storage = pageStorage();
  await storage.saveDocumentText('anteprima');
  expect(localStorage.getItem('vorlin-data-v1')).toBe('anteprima');
  await expect(storage.dataLocationText()).resolves.toBe('localStorage del browser (modalità anteprima)');

  const postMessage = vi.fn(async (message: HostMessage) =>
    message.command === 'load_data' ? 'dal file' : null,
  );
  vi.stubGlobal('webkit', { messageHandlers: { vorlin: { postMessage } } });
  await expect(storage.loadDocumentText()).resolves.toBe('dal file');
  await storage.saveDocumentText('desktop', 'team-1');
  expect(postMessage).toHaveBeenLastCalledWith({ command: 'save_data', args: { json: 'desktop', slot: 'team-1' } });
  expect(localStorage.getItem('vorlin-data-v1-ws-team-1')).toBeNull();

  vi.unstubAllGlobals();
  await expect(storage.loadDocumentText()).resolves.toBe('anteprima');
});
