// Styles first: the tokens and the element defaults come before any component's stylesheet.
import './assets/fonts';
import './assets/tokens.css';
import './assets/base.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import * as core from './core';
import { startAutosave } from './core/storage/autosave';
import { isDesktopHost } from './core/storage/hostBridge';
import { copyLegacyKeys } from './core/storage/legacyKeys';
import { pageStorage } from './core/storage/pageStorage';
import { store } from './core/store/store';
import { App } from './ui/shell/App';
import { setRootMarks } from './ui/shell/platform';

// Before anything reads local storage, so that data kept under the former name is found.
copyLegacyKeys();
setRootMarks();
store.configure({ storage: pageStorage(), startAutosave });
if (isDesktopHost()) {
  // Without the hook the host simply closes the window; there is nothing else to do.
  import('./core/storage/windowClose').catch(() => undefined);
}
// The desktop-window tests start a script in the page before it loads; it reaches the store and
// the core through this object, which exists only then.
const automation = (globalThis as { vorlinAutomation?: object }).vorlinAutomation;
if (automation) Object.assign(automation, { store, core });
void store.init();

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}
