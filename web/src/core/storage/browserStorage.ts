// The storage adapter of the browser preview: the document and its daily backups in local
// storage, exports as downloads.
import type { StorageAdapter } from './adapter';

export const BROWSER_DATA_KEY = 'vorlin-data-v1';
export const BROWSER_DATA_LOCATION = 'localStorage del browser (modalità anteprima)';
/** The download's temporary address must outlive the click that starts it. */
export const DOWNLOAD_URL_LIFETIME_MS = 1000;

export function browserDocumentKey(slot?: string | null): string {
  return slot ? `${BROWSER_DATA_KEY}-ws-${slot}` : BROWSER_DATA_KEY;
}

export function browserBackupKey(stamp: string): string {
  return `${BROWSER_DATA_KEY}-backup-${stamp}`;
}

/** A picked file as UTF-8 text. A FileReader, since older web views lack `Blob.text`. */
export function readFileAsText(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(typeof reader.result === 'string' ? reader.result : '');
    reader.onerror = () => reject(reader.error);
    reader.readAsText(file, 'utf-8');
  });
}

/** Offers the content as a file download. */
export function downloadFile(fileName: string, content: string, mediaType: string): void {
  const url = URL.createObjectURL(new Blob([content], { type: mediaType }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.style.display = 'none';
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), DOWNLOAD_URL_LIFETIME_MS);
}

/**
 * Without an explicit storage the page's local storage is looked up on each call, since merely
 * touching it throws in some sandboxed pages; the failure then reaches the caller as an error.
 */
export function browserStorage(storage?: Storage): StorageAdapter {
  const local = (): Storage => storage ?? localStorage;
  return {
    async loadDocumentText(slot = null) {
      return local().getItem(browserDocumentKey(slot));
    },
    async saveDocumentText(text, slot = null) {
      local().setItem(browserDocumentKey(slot), text);
    },
    async writeBackup(text, stamp) {
      local().setItem(browserBackupKey(stamp), text);
      return null;
    },
    async dataLocationText() {
      return BROWSER_DATA_LOCATION;
    },
    async revealDataFolder() {},
    async exportFile(fileName, content, mediaType = 'application/json') {
      downloadFile(fileName, content, mediaType);
      return null;
    },
    readFileAsText,
  };
}
