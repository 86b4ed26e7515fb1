// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { browserStorage, readFileAsText } from './browserStorage';

beforeEach(() => localStorage.clear());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('browserStorage', () => {
  it('keeps the local document and each space under their own keys', async () => {
    const storage = browserStorage();
    await expect(storage.loadDocumentText()).resolves.toBeNull();
    await storage.saveDocumentText('locale');
    await storage.saveDocumentText('spazio', 'team-1');
    await storage.saveDocumentText('vuoto', '');
    expect(localStorage.getItem('vorlin-data-v1')).toBe('vuoto');
    expect(localStorage.getItem('vorlin-data-v1-ws-team-1')).toBe('spazio');
    await expect(storage.loadDocumentText('team-1')).resolves.toBe('spazio');
    await expect(storage.loadDocumentText(null)).resolves.toBe('vuoto');
  });

  it('writes one backup key per day and keeps the older ones', async () => {
    const storage = browserStorage();
    await expect(storage.writeBackup('lunedì', '2025-03-03')).resolves.toBeNull();
    await storage.writeBackup('martedì', '2025-03-04');
    await storage.writeBackup('martedì bis', '2025-03-04');
    expect(localStorage.getItem('vorlin-data-v1-backup-2025-03-03')).toBe('lunedì');
    expect(localStorage.getItem('vorlin-data-v1-backup-2025-03-04')).toBe('martedì bis');
    expect(localStorage).toHaveLength(2);
  });

  it('names local storage as the data location', async () => {
    await expect(browserStorage().dataLocationText()).resolves.toBe(
      'localStorage del browser (modalità anteprima)',
    );
  });

  it('reports a full storage as a failed save', async () => {
    const full = { setItem: () => { throw new DOMException('Quota superata', 'QuotaExceededError'); } } as unknown as Storage;
    await expect(browserStorage(full).saveDocumentText('{}')).rejects.toThrow('Quota superata');
  });

  it('exports as a download whose address is released after 1000 ms', async () => {
    vi.useFakeTimers();
    const blobs: Blob[] = [];
    const create = vi.fn((blob: Blob) => {
      blobs.push(blob);
      return 'blob:vorlin/1';
    });
    const revoke = vi.fn();
    Object.assign(URL, { createObjectURL: create, revokeObjectURL: revoke });
    const clicked: HTMLAnchorElement[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clicked.push(this);
    });

    await expect(browserStorage().exportFile('board.csv', 'a;b', 'text/csv')).resolves.toBeNull();
    expect(clicked.map((a) => [a.download, a.href])).toEqual([['board.csv', 'blob:vorlin/1']]);
    expect(blobs[0]?.type).toBe('text/csv');
    expect(document.querySelector('a')).toBeNull();
    vi.advanceTimersByTime(999);
    expect(revoke).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(revoke).toHaveBeenCalledWith('blob:vorlin/1');

    await browserStorage().exportFile('backup.json', '{}');
    expect(blobs[1]?.type).toBe('application/json');
    // The reader runs on real timers.
    vi.useRealTimers();
    await expect(readFileAsText(blobs[0] ?? new Blob())).resolves.toBe('a;b');
  });

  it('reads a picked file as UTF-8 text', async () => {
    const storage = browserStorage();
    await expect(storage.readFileAsText(new Blob(['ciao è'], { type: 'text/plain' }))).resolves.toBe('ciao è');
    await expect(storage.readFileAsText(new Blob([]))).resolves.toBe('');
  });
});
