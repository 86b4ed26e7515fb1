import { afterEach, describe, expect, it, vi } from 'vitest';
import type { StorageAdapter } from './adapter';
import type { HostMessage } from './hostBridge';
import { hostStorage } from './hostStorage';

/** Installs a fake host handler answering each command with the given result. */
function fakeHost(answer: (message: HostMessage) => unknown) {
  const postMessage = vi.fn(async (message: HostMessage) => answer(message));
  vi.stubGlobal('webkit', { messageHandlers: { vorlin: { postMessage } } });
  return postMessage;
}

afterEach(() => vi.unstubAllGlobals());

describe('hostStorage', () => {
  const storage = hostStorage();
  const cases: [string, (s: StorageAdapter) => Promise<unknown>, HostMessage, unknown, unknown][] = [
    ['load, local', (s) => s.loadDocumentText(), { command: 'load_data', args: { slot: null } }, '{"version":1}', '{"version":1}'],
    ['load, slot', (s) => s.loadDocumentText('team-1_A'), { command: 'load_data', args: { slot: 'team-1_A' } }, null, null],
    ['load, empty slot', (s) => s.loadDocumentText(''), { command: 'load_data', args: { slot: null } }, undefined, null],
    ['save, local', (s) => s.saveDocumentText('{}'), { command: 'save_data', args: { json: '{}', slot: null } }, null, undefined],
    ['save, slot', (s) => s.saveDocumentText('{}', 'ws1'), { command: 'save_data', args: { json: '{}', slot: 'ws1' } }, null, undefined],
    ['save, empty slot', (s) => s.saveDocumentText('{}', ''), { command: 'save_data', args: { json: '{}', slot: null } }, null, undefined],
    ['backup', (s) => s.writeBackup('{}', '2025-03-04'), { command: 'backup_data', args: { json: '{}', stamp: '2025-03-04' } }, 'C:\\dati\\backups\\vorlin-2025-03-04.json', 'C:\\dati\\backups\\vorlin-2025-03-04.json'],
    ['data location', (s) => s.dataLocationText(), { command: 'data_location', args: {} }, 'C:\\dati\\vorlin-data.json', 'C:\\dati\\vorlin-data.json'],
    ['reveal', (s) => s.revealDataFolder(), { command: 'reveal_data_dir', args: {} }, null, undefined],
    ['export', (s) => s.exportFile('report.md', '# Report', 'text/markdown'), { command: 'export_file', args: { fileName: 'report.md', content: '# Report', reveal: true } }, 'C:\\Downloads\\report.md', 'C:\\Downloads\\report.md'],
  ];

  it.each(cases)('%s sends the exact command and keys and gives the result', async (_, call, message, result, expected) => {
    const post = fakeHost(() => result);
    await expect(call(storage)).resolves.toEqual(expected);
    expect(post).toHaveBeenCalledTimes(1);
    expect(post.mock.calls[0]?.[0]).toStrictEqual(message);
  });

  it('passes a refusal through with the host text', async () => {
    fakeHost(() => Promise.reject('workspace non valido'));
    await expect(storage.loadDocumentText('ab.c')).rejects.toThrow(/^workspace non valido$/);
    fakeHost(() => Promise.reject(new Error('nome file non valido')));
    await expect(storage.exportFile('..', 'x')).rejects.toThrow(/^nome file non valido$/);
  });

  it('refuses a stored document that is not text, rather than loading it as an empty workspace', async () => {
    fakeHost(() => ({ version: 1 }));
    await expect(storage.loadDocumentText()).rejects.toThrow(Error);
  });
});
