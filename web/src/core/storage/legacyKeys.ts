// Local-storage keys written under the product's former name carry the same content as their
// current-name counterparts; they are copied, once at page start, before anything reads storage.

export const LEGACY_PREFIX = 'osmint-';
export const CURRENT_PREFIX = 'vorlin-';

/** Copies every old key whose new name has no value. Old keys stay; storage failures are ignored. */
export function copyLegacyKeys(storage?: Storage): void {
  let local: Storage;
  const legacy: string[] = [];
  try {
    // Merely touching local storage throws in some sandboxed pages.
    local = storage ?? localStorage;
    // Listed first: writing keys while walking them would shift the indices.
    for (let index = 0; index < local.length; index += 1) {
      const key = local.key(index);
      if (key?.startsWith(LEGACY_PREFIX)) legacy.push(key);
    }
  } catch {
    return;
  }
  for (const key of legacy) {
    try {
      const target = CURRENT_PREFIX + key.slice(LEGACY_PREFIX.length);
      if (local.getItem(target) !== null) continue;
      const value = local.getItem(key);
      if (value !== null) local.setItem(target, value);
    } catch {
      // A full storage refuses this key; the others may still fit.
    }
  }
}
