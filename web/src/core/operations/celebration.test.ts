import { describe, expect, it, vi } from 'vitest';
import { requestCelebration } from './celebration';

const effect = vi.hoisted(() => ({ celebrate: vi.fn() }));
vi.mock('../../ui/kit/celebrate', () => effect);

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('requestCelebration', () => {
  it('plays the effect once its module has loaded', async () => {
    requestCelebration('card', { x: 10, y: 20 });
    expect(effect.celebrate).not.toHaveBeenCalled();
    await settle();
    expect(effect.celebrate).toHaveBeenCalledWith('card', { x: 10, y: 20 });
  });

  it('ignores an effect that fails, so the finished work is never disturbed', async () => {
    effect.celebrate.mockImplementationOnce(() => {
      throw new Error('no canvas');
    });
    expect(() => requestCelebration('sprint')).not.toThrow();
    // An unhandled rejection would fail this run.
    await settle();
    expect(effect.celebrate).toHaveBeenLastCalledWith('sprint', undefined);
  });
});
