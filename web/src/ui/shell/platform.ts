// Platform marks and the command-key label used by every hint that names a shortcut.
import type { Density, Theme } from '../../core/model/types';
import { isDesktopHost } from '../../core/storage/hostBridge';

export function isApplePlatform(platform: string = navigator.platform || navigator.userAgent): boolean {
  return /Mac|iPhone|iPad/.test(platform);
}

/** "⌘" on Apple platforms, "Ctrl" elsewhere. */
export function commandKeyLabel(): string {
  return isApplePlatform() ? '⌘' : 'Ctrl';
}

/** Marks set once at start: the platform, and whether the page runs inside the desktop program. */
export function setRootMarks(root: HTMLElement = document.documentElement): void {
  root.classList.add(isApplePlatform() ? 'os-mac' : 'os-other');
  root.classList.toggle('is-desktop', isDesktopHost());
}

/** Theme on the root (none for `system`: the system's preference rules) and density on the body. */
export function applyDisplayMarks(
  theme: Theme,
  density: Density,
  root: HTMLElement = document.documentElement,
  body: HTMLElement = document.body,
): void {
  root.classList.toggle('light', theme === 'light');
  root.classList.toggle('dark', theme === 'dark');
  body.classList.toggle('compact', density === 'compact');
}
