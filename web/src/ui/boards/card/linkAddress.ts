// The address a URL value opens and the text it shows.

const SCHEME = /^([a-z][a-z0-9+.-]*):/i;
const SAFE_SCHEMES = new Set(['http', 'https', 'mailto']);

/**
 * The address to open for a typed URL: a bare host gets `https://`; a scheme other than web or
 * mail (`javascript:`, `file:`…) gives null, so such a value shows as text and never runs.
 */
export function linkHref(value: string): string | null {
  const text = value.trim();
  if (text === '') return null;
  const scheme = SCHEME.exec(text)?.[1];
  if (scheme === undefined || /^[a-z0-9.-]+:\d/i.test(text)) return `https://${text}`;
  return SAFE_SCHEMES.has(scheme.toLowerCase()) ? text : null;
}

/** The address without a leading "http://" or "https://". */
export function linkLabel(value: string): string {
  return value.trim().replace(/^https?:\/\//i, '');
}
