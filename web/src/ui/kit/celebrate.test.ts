// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CONFETTI_FALLBACK, makeParticles, stepParticles } from './celebrate';

/** A random source that repeats the given values. */
const sequence = (...values: number[]) => {
  let i = 0;
  return () => values[i++ % values.length];
};

describe('makeParticles', () => {
  it.each([
    [0, 0.9 * Math.PI],
    [0.999999, 0.9 * Math.PI],
    [0, Math.PI],
    [0.5, 0.7 * Math.PI],
  ])('with every random draw %s, spread %s: angle within the upward cone, lifetime 70–109', (r, spread) => {
    const [particle] = makeParticles(0, 0, 1, 9, spread, 1, () => r);
    const angle = Math.atan2(particle.vy, particle.vx);
    expect(angle).toBeGreaterThanOrEqual(-Math.PI / 2 - spread / 2 - 1e-9);
    expect(angle).toBeLessThanOrEqual(-Math.PI / 2 + spread / 2 + 1e-9);
    expect(angle).toBeCloseTo(-Math.PI / 2 + (r - 0.5) * spread, 9);
    expect(particle.life).toBe(70 + Math.floor(r * 40));
    expect(particle.life).toBeGreaterThanOrEqual(70);
    expect(particle.life).toBeLessThanOrEqual(109);
  });

  it('draws a fresh number for every property and scales speed and size by the pixel ratio', () => {
    // angle, speed, rotation, spin, width, height, lifetime
    const [particle] = makeParticles(10, 20, 1, 10, Math.PI, 2, sequence(0.5, 0.25, 0.5, 1, 0.2, 0.5, 0.75));
    expect(particle).toMatchObject({ x: 10, y: 20, age: 0, life: 100, rotation: Math.PI / 2 });
    expect(particle.spin).toBeCloseTo(0.125);
    expect(particle.vx).toBeCloseTo(0);
    expect(particle.vy).toBeCloseTo(-(0.55 * 10 + 0.25 * 10) * 2);
    expect(particle.width).toBeCloseTo((4 + 0.2 * 5) * 2);
    expect(particle.height).toBeCloseTo((6 + 0.5 * 8) * 2);
  });

  it('cycles through the eight colours', () => {
    const colors = makeParticles(0, 0, 10, 9, 1, 1, () => 0.5).map((p) => p.color);
    expect(colors).toEqual([...CONFETTI_FALLBACK, CONFETTI_FALLBACK[0], CONFETTI_FALLBACK[1]]);
  });
});

describe('stepParticles', () => {
  it('drops particles at the end of their life and moves the rest under gravity and drag', () => {
    const [young, old] = makeParticles(0, 0, 2, 9, 1, 2, () => 0.5);
    old.age = old.life;
    const { vx, vy } = young;
    const alive = stepParticles([young, old], 2);
    expect(alive).toEqual([young]);
    expect(young.age).toBe(1);
    expect(young.vx).toBeCloseTo(vx * 0.995);
    expect(young.vy).toBeCloseTo(vy + 0.24);
    expect(young.x).toBeCloseTo(young.vx);
    expect(young.y).toBeCloseTo(young.vy);
  });
});

describe('celebrate', () => {
  let frames: FrameRequestCallback[];
  let context: Record<string, ReturnType<typeof vi.fn>>;

  const preferReducedMotion = (reduce: boolean) =>
    vi.stubGlobal('matchMedia', (query: string) => ({ matches: reduce && query === '(prefers-reduced-motion: reduce)' }));

  const runFrames = () => {
    let count = 0;
    while (frames.length > 0 && count < 1000) {
      frames.shift()!(0);
      count += 1;
    }
    return count;
  };

  beforeEach(() => {
    vi.resetModules();
    vi.useFakeTimers();
    frames = [];
    vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => frames.push(callback));
    vi.stubGlobal('devicePixelRatio', 2);
    context = {
      clearRect: vi.fn(),
      fillRect: vi.fn(),
      save: vi.fn(),
      restore: vi.fn(),
      translate: vi.fn(),
      rotate: vi.fn(),
    };
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(function (this: HTMLCanvasElement) {
      return { ...context, canvas: this } as unknown as CanvasRenderingContext2D;
    });
  });

  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
    document.body.innerHTML = '';
    document.documentElement.className = '';
  });

  it('draws nothing and does not flash when reduced motion is asked for', async () => {
    preferReducedMotion(true);
    const { celebrate } = await import('./celebrate');
    celebrate('sprint');
    expect(document.querySelector('canvas')).toBeNull();
    expect(frames).toHaveLength(0);
    expect(HTMLCanvasElement.prototype.getContext).not.toHaveBeenCalled();
    expect(document.documentElement.classList.contains('celebrate-flash')).toBe(false);
  });

  it('draws on one click-through layer, sized to the window, until the last particle is gone', async () => {
    preferReducedMotion(false);
    const { celebrate } = await import('./celebrate');
    celebrate('card', { x: 100, y: 50 });
    celebrate('todo');
    const layers = document.querySelectorAll('canvas');
    expect(layers).toHaveLength(1);
    expect(layers[0].className).toBe('celebration-layer');
    expect(layers[0].width).toBe(window.innerWidth * 2);
    expect(layers[0].height).toBe(window.innerHeight * 2);
    // The second burst joined the running animation instead of starting another.
    expect(frames).toHaveLength(1);

    const count = runFrames();
    expect(count).toBeGreaterThanOrEqual(70);
    expect(count).toBeLessThanOrEqual(111);
    expect(context.fillRect).toHaveBeenCalled();
    // The first frame drew both bursts.
    expect(context.fillRect.mock.calls.length).toBeGreaterThanOrEqual(36 + 22);
    expect(context.clearRect).toHaveBeenCalledTimes(count);

    vi.stubGlobal('innerWidth', 640);
    window.dispatchEvent(new Event('resize'));
    expect(layers[0].width).toBe(1280);
  });

  it('flashes the page for 700 ms, starting over when called again', async () => {
    preferReducedMotion(false);
    const { celebrate } = await import('./celebrate');
    const root = document.documentElement;
    celebrate();
    vi.advanceTimersByTime(500);
    celebrate();
    vi.advanceTimersByTime(500);
    expect(root.classList.contains('celebrate-flash')).toBe(true);
    vi.advanceTimersByTime(200);
    expect(root.classList.contains('celebrate-flash')).toBe(false);
  });
});
