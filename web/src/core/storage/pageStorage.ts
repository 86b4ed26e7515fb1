// The page's storage adapter: the host's data file inside the desktop host, local storage in a
// browser. The choice is made on every call, since the host's bridge may be installed late.
import type { StorageAdapter } from './adapter';
import { browserStorage } from './browserStorage';
import { isDesktopHost } from './hostBridge';
import { hostStorage } from './hostStorage';

export function pageStorage(): StorageAdapter {
  const host = hostStorage();
  const browser = browserStorage();
  const pick = (): StorageAdapter => (isDesktopHost() ? host : browser);
  return {
    loadDocumentText: (slot) => pick().loadDocumentText(slot),
    saveDocumentText: (text, slot) => pick().saveDocumentText(text, slot),
    writeBackup: (text, stamp) => pick().writeBackup(text, stamp),
    dataLocationText: () => pick().dataLocationText(),
    revealDataFolder: () => pick().revealDataFolder(),
    exportFile: (fileName, content, mediaType) => pick().exportFile(fileName, content, mediaType),
    readFileAsText: (file) => pick().readFileAsText(file),
  };
}
