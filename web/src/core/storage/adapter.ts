// Where the page keeps the document: the desktop host's data file or the browser's local
// storage. The store loads through this interface only.

export interface StorageAdapter {
  /** The stored text of a slot (null: the local document), or null when nothing is stored. */
  loadDocumentText(slot?: string | null): Promise<string | null>;
  /** Completes once the text is durably stored. */
  saveDocumentText(text: string, slot?: string | null): Promise<void>;
  /** Writes the daily backup; gives the written path where there is one. */
  writeBackup(text: string, stamp: string): Promise<string | null>;
  dataLocationText(): Promise<string>;
  revealDataFolder(): Promise<void>;
  /** Offers or writes an export; gives the written file's full path where there is one. */
  exportFile(fileName: string, content: string, mediaType?: string): Promise<string | null>;
  readFileAsText(file: Blob): Promise<string>;
}

/** A storage adapter kept in memory: the store's default until a real one is configured. */
export interface MemoryStorage extends StorageAdapter {
  /** Stored texts by slot key (`''` for the local document). */
  readonly texts: Map<string, string>;
  readonly backups: Map<string, string>;
  /** Number of writes of any kind, so tests can prove that nothing was written. */
  readonly writeCount: () => number;
}

export function memoryStorage(initial: Record<string, string> = {}): MemoryStorage {
  const texts = new Map(Object.entries(initial));
  const backups = new Map<string, string>();
  let writes = 0;
  const key = (slot?: string | null) => slot ?? '';
  return {
    texts,
    backups,
    writeCount: () => writes,
    async loadDocumentText(slot) {
      return texts.get(key(slot)) ?? null;
    },
    async saveDocumentText(text, slot) {
      writes += 1;
      texts.set(key(slot), text);
    },
    async writeBackup(text, stamp) {
      writes += 1;
      backups.set(stamp, text);
      return null;
    },
    async dataLocationText() {
      return 'memoria';
    },
    async revealDataFolder() {},
    async exportFile() {
      writes += 1;
      return null;
    },
    async readFileAsText(file) {
      return file.text();
    },
  };
}
