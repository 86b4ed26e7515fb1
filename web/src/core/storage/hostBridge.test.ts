import { afterEach, describe, expect, it, vi } from 'vitest';
import { hostBridge, invokeHost, isDesktopHost } from './hostBridge';

afterEach(() => vi.unstubAllGlobals());

describe('the bridge', () => {
  it('is looked up on every call, so that a late handler is found', async () => {
    expect(hostBridge()).toBeNull();
    expect(isDesktopHost()).toBe(false);
    await expect(invokeHost('data_location', {})).rejects.toThrow(Error);
    vi.stubGlobal('webkit', { messageHandlers: { vorlin: { postMessage: async () => 'C:\\dati\\vorlin-data.json' } } });
    expect(isDesktopHost()).toBe(true);
    await expect(invokeHost('data_location', {})).resolves.toBe('C:\\dati\\vorlin-data.json');
    vi.unstubAllGlobals();
    expect(hostBridge()).toBeNull();
  });

  it('calls the handler as a method, keeping its own this', async () => {
    const handler = {
      seen: [] as unknown[],
      postMessage(this: { seen: unknown[] }, message: unknown) {
        this.seen.push(message);
        return Promise.resolve(null);
      },
    };
    vi.stubGlobal('webkit', { messageHandlers: { vorlin: handler } });
    await invokeHost('reveal_data_dir', {});
    expect(handler.seen).toEqual([{ command: 'reveal_data_dir', args: {} }]);
  });

  it.each([
    ['an Error', () => Promise.reject(new Error('Accesso negato. (os error 5)'))],
    ['a plain text', () => Promise.reject('Accesso negato. (os error 5)')],
    ['a synchronous throw', () => {
      throw new Error('Accesso negato. (os error 5)');
    }],
  ])('turns a failure arriving as %s into an Error with the host text unchanged', async (_, fail) => {
    vi.stubGlobal('webkit', { messageHandlers: { vorlin: { postMessage: fail } } });
    const failure = invokeHost('save_data', { json: '{}', slot: null });
    await expect(failure).rejects.toBeInstanceOf(Error);
    await expect(failure).rejects.toHaveProperty('message', 'Accesso negato. (os error 5)');
  });
});
