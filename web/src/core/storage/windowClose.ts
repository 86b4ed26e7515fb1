// The desktop window's close request. When the user closes the window the host runs
// `await vorlinOnCloseRequested?.()` and only then closes it, so a pending save is written first.
// Loaded only inside the desktop host.
import { flushSave } from './autosave';

declare global {
  var vorlinOnCloseRequested: (() => Promise<void>) | undefined;
}

/** Installs the close hook once; a save pass never fails, so the window always closes. */
export function installCloseHook(): void {
  if (globalThis.vorlinOnCloseRequested) return;
  globalThis.vorlinOnCloseRequested = () => flushSave();
}

installCloseHook();
