// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { AppStore } from '../store/store';
import { browserStorage } from './browserStorage';
import { copyLegacyKeys } from './legacyKeys';

afterEach(() => localStorage.clear());

const docNamed = (userName: string) => JSON.stringify({ version: 1, settings: { userName, onboarded: true } });

describe('copyLegacyKeys', () => {
  it('copies old keys to the current prefix, leaving the old ones and never overwriting', () => {
    localStorage.setItem('osmint-data-v1', 'vecchio documento');
    localStorage.setItem('osmint-cloud-v1', 'vecchia sessione');
    localStorage.setItem('vorlin-cloud-v1', 'sessione attuale');
    localStorage.setItem('osmint-empty', '');
    localStorage.setItem('altro-osmint-x', 'estraneo');
    copyLegacyKeys();
    expect(localStorage.getItem('vorlin-data-v1')).toBe('vecchio documento');
    expect(localStorage.getItem('vorlin-cloud-v1')).toBe('sessione attuale');
    expect(localStorage.getItem('vorlin-empty')).toBe('');
    expect(localStorage.getItem('osmint-data-v1')).toBe('vecchio documento');
    expect(localStorage.getItem('vorlin-x')).toBeNull();
    expect(localStorage).toHaveLength(7);
  });

  it('ignores storage failures and copies the keys that fit', () => {
    const values = new Map([
      ['osmint-a', '1'],
      ['osmint-b', '2'],
    ]);
    const flaky = {
      get length() {
        return values.size;
      },
      key: (index: number) => [...values.keys()][index] ?? null,
      getItem: (key: string) => values.get(key) ?? null,
      setItem: (key: string, value: string) => {
        if (key === 'vorlin-a') throw new DOMException('Quota superata', 'QuotaExceededError');
        values.set(key, value);
      },
    } as unknown as Storage;
    expect(() => copyLegacyKeys(flaky)).not.toThrow();
    expect(values.get('vorlin-b')).toBe('2');

    const locked = {
      get length(): number {
        throw new DOMException('Accesso negato', 'SecurityError');
      },
    } as unknown as Storage;
    expect(() => copyLegacyKeys(locked)).not.toThrow();
  });

  it.each([
    ['only the former key', { 'osmint-data-v1': docNamed('Vecchio') }, 'Vecchio'],
    ['both keys', { 'osmint-data-v1': docNamed('Vecchio'), 'vorlin-data-v1': docNamed('Nuovo') }, 'Nuovo'],
  ])('a browser holding %s starts with the right document', async (_, keys, userName) => {
    for (const [key, value] of Object.entries(keys)) localStorage.setItem(key, value);
    copyLegacyKeys();
    const store = new AppStore({ storage: browserStorage() });
    await store.init();
    expect(store.getState().loadError).toBeNull();
    expect(store.data.settings.userName).toBe(userName);
  });
});
