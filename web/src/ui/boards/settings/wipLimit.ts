/** What a WIP entry means: no limit, a limit, or text that is not one. */
export type WipEntry = { ok: true; value: number | null } | { ok: false };

/** Empty means no limit; otherwise a whole number above zero. */
export function parseWipLimit(text: string): WipEntry {
  const trimmed = text.trim();
  if (trimmed === '') return { ok: true, value: null };
  if (!/^\d+$/.test(trimmed)) return { ok: false };
  const value = Number(trimmed);
  return value > 0 && Number.isSafeInteger(value) ? { ok: true, value } : { ok: false };
}

/** A stored limit of 0 counts as none, so it shows as empty. */
export function wipText(limit: number | null | undefined): string {
  return typeof limit === 'number' && limit > 0 ? String(limit) : '';
}
