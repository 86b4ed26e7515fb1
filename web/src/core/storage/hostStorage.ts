// The storage adapter inside the desktop host: every call is one host command.
import type { StorageAdapter } from './adapter';
import { readFileAsText } from './browserStorage';
import { invokeHost } from './hostBridge';

/** A path the host reported, or null when it gave none. */
function optionalText(result: unknown): string | null {
  return typeof result === 'string' ? result : null;
}

/**
 * The stored document text. Anything but text or nothing is refused: read as a document it
 * would load as an empty workspace, which the autosave would then write over the real file.
 */
function storedText(result: unknown): string | null {
  if (result == null) return null;
  if (typeof result === 'string') return result;
  throw new Error('Risposta non valida da load_data');
}

export function hostStorage(): StorageAdapter {
  return {
    async loadDocumentText(slot = null) {
      return storedText(await invokeHost('load_data', { slot }));
    },
    async saveDocumentText(text, slot = null) {
      await invokeHost('save_data', { json: text, slot });
    },
    async writeBackup(text, stamp) {
      return optionalText(await invokeHost('backup_data', { json: text, stamp }));
    },
    async dataLocationText() {
      return optionalText(await invokeHost('data_location', {})) ?? '';
    },
    async revealDataFolder() {
      await invokeHost('reveal_data_dir', {});
    },
    // The host always writes into Downloads and has no use for the media type.
    async exportFile(fileName, content) {
      return optionalText(await invokeHost('export_file', { fileName, content, reveal: true }));
    },
    readFileAsText,
  };
}
