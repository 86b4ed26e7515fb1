// The confetti that plays when work is finished: particles on one click-through canvas over the
// whole window, and a brief lift of the page's saturation.
import type { CelebrationKind, CelebrationOrigin } from '../../core/operations/celebration';
import './celebrate.css';

export interface Particle {
  x: number;
  y: number;
  vx: number;
  vy: number;
  rotation: number;
  spin: number;
  width: number;
  height: number;
  color: string;
  age: number;
  life: number;
}

/** The confetti colours when the stylesheet's --confetti-1…8 cannot be read. */
export const CONFETTI_FALLBACK: readonly string[] = [
  '#A8C0FF', '#C9B6E4', '#F8C8DC', '#B8E0D2', '#FFE5B4', '#AED9E0', '#D4C1EC', '#F9D5A7',
];

const FLASH_CLASS = 'celebrate-flash';
const FLASH_MS = 700;

/**
 * One burst of particles at (x, y), in canvas pixels, flying upwards in a cone of `spread`
 * radians. Every property draws its own random number.
 */
export function makeParticles(
  x: number,
  y: number,
  count: number,
  power = 9,
  spread = 0.9 * Math.PI,
  ratio = 1,
  random: () => number = Math.random,
  colors: readonly string[] = CONFETTI_FALLBACK,
): Particle[] {
  const particles: Particle[] = [];
  for (let k = 0; k < count; k++) {
    const angle = -Math.PI / 2 + (random() - 0.5) * spread;
    const speed = (0.55 * power + random() * power) * ratio;
    particles.push({
      x,
      y,
      vx: Math.cos(angle) * speed,
      vy: Math.sin(angle) * speed,
      rotation: random() * Math.PI,
      spin: (random() - 0.5) * 0.25,
      width: (4 + random() * 5) * ratio,
      height: (6 + random() * 8) * ratio,
      color: colors[k % colors.length],
      age: 0,
      life: 70 + Math.floor(random() * 40),
    });
  }
  return particles;
}

/** One frame: drops the particles that have lived their time and moves the others. */
export function stepParticles(particles: readonly Particle[], ratio: number): Particle[] {
  const alive = particles.filter((particle) => particle.age < particle.life);
  for (const particle of alive) {
    particle.age += 1;
    particle.vy += 0.12 * ratio;
    particle.vx *= 0.995;
    particle.x += particle.vx;
    particle.y += particle.vy;
    particle.rotation += particle.spin;
  }
  return alive;
}

let layer: HTMLCanvasElement | null = null;
let particles: Particle[] = [];
let frameRequest: number | null = null;
let colors: readonly string[] | null = null;
let flashTimer: ReturnType<typeof setTimeout> | null = null;

function pixelRatio(): number {
  return window.devicePixelRatio || 1;
}

function reducedMotion(): boolean {
  return typeof window.matchMedia === 'function' && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
}

function confettiColors(): readonly string[] {
  if (!colors) {
    const style = getComputedStyle(document.documentElement);
    colors = CONFETTI_FALLBACK.map((fallback, i) => style.getPropertyValue(`--confetti-${i + 1}`).trim() || fallback);
  }
  return colors;
}

function fitLayer(canvas: HTMLCanvasElement): void {
  const ratio = pixelRatio();
  canvas.width = Math.round(window.innerWidth * ratio);
  canvas.height = Math.round(window.innerHeight * ratio);
}

function ensureLayer(): HTMLCanvasElement {
  if (!layer) {
    const canvas = document.createElement('canvas');
    canvas.className = 'celebration-layer';
    canvas.setAttribute('aria-hidden', 'true');
    fitLayer(canvas);
    window.addEventListener('resize', () => fitLayer(canvas));
    layer = canvas;
  }
  // Kept across calls, but put back if something emptied the body since.
  if (!layer.isConnected) document.body.appendChild(layer);
  return layer;
}

function draw(context: CanvasRenderingContext2D): void {
  context.clearRect(0, 0, context.canvas.width, context.canvas.height);
  for (const particle of particles) {
    context.save();
    context.globalAlpha = Math.max(0, 1 - particle.age / particle.life);
    context.translate(particle.x, particle.y);
    context.rotate(particle.rotation);
    context.fillStyle = particle.color;
    context.fillRect(-particle.width / 2, -particle.height / 2, particle.width, particle.height);
    context.restore();
  }
}

function frame(): void {
  frameRequest = null;
  const context = layer?.getContext('2d');
  particles = stepParticles(particles, pixelRatio());
  if (!context) {
    particles = [];
    return;
  }
  if (particles.length === 0) {
    context.clearRect(0, 0, context.canvas.width, context.canvas.height);
    return;
  }
  draw(context);
  frameRequest = requestAnimationFrame(frame);
}

function burst(x: number, y: number, count: number, power?: number, spread?: number): void {
  const ratio = pixelRatio();
  particles.push(...makeParticles(x * ratio, y * ratio, count, power, spread, ratio, Math.random, confettiColors()));
}

function flash(): void {
  const root = document.documentElement;
  if (flashTimer !== null) clearTimeout(flashTimer);
  // Taking the class off and reading the layout lets the animation start over.
  root.classList.remove(FLASH_CLASS);
  void root.offsetWidth;
  root.classList.add(FLASH_CLASS);
  flashTimer = setTimeout(() => {
    root.classList.remove(FLASH_CLASS);
    flashTimer = null;
  }, FLASH_MS);
}

export function celebrate(kind: CelebrationKind = 'todo', origin?: CelebrationOrigin): void {
  if (reducedMotion()) return;
  ensureLayer();
  const width = window.innerWidth;
  const x = origin?.x ?? width / 2;
  const y = origin?.y ?? window.innerHeight * 0.28;
  if (kind === 'sprint') {
    burst(width * 0.35, y, 55, 11);
    burst(width * 0.65, y, 55, 11);
    burst(x, y + 40, 40, 8, Math.PI);
  } else if (kind === 'card') {
    burst(x, y, 36, 9);
  } else {
    burst(x, y, 22, 7, 0.7 * Math.PI);
  }
  // A burst during a running animation joins it.
  if (frameRequest === null) frameRequest = requestAnimationFrame(frame);
  flash();
}
