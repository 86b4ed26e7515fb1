import { formatDate } from './dates';

export function plural(n: number, singular: string, pluralForm: string): string {
  return `${n} ${n === 1 ? singular : pluralForm}`;
}

const BREAK_TAG = /<(?:br|\/(?:p|h[1-6]|li|blockquote))\b[^>]*>/gi;
const ANY_TAG = /<[^>]*>/g;
const ENTITY = /&(?:nbsp|amp|lt|gt|quot|#39);/g;
const ENTITY_TEXT: Readonly<Record<string, string>> = {
  '&nbsp;': ' ',
  '&amp;': '&',
  '&lt;': '<',
  '&gt;': '>',
  '&quot;': '"',
  '&#39;': "'",
};

/** Plain text of stored rich text, keeping paragraph and list breaks. */
export function htmlToText(html: string): string {
  if (!html) return '';
  return (
    html
      .replace(BREAK_TAG, '\n')
      .replace(ANY_TAG, '')
      // One pass, so "&amp;lt;" becomes "&lt;" and is not decoded a second time.
      .replace(ENTITY, (entity) => ENTITY_TEXT[entity])
      .replace(/(?:\r?\n){3,}/g, '\n\n')
      .trim()
  );
}

const HTML_ESCAPES: Readonly<Record<string, string>> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
};

export function escapeHtml(text: string): string {
  return text.replace(/[&<>"]/g, (char) => HTML_ESCAPES[char]);
}

/** Lower case without accents, for matching that ignores both. */
export function foldText(text: string): string {
  return text.toLowerCase().normalize('NFD').replace(/[\u0300-\u036f]/g, '');
}

/**
 * How well the query matches the text: 130 for a prefix, 50–99 for another substring,
 * 1–40 for a scattered subsequence, 0 for no match. An empty query matches everything.
 */
export function fuzzyScore(query: string, text: string): number {
  const needle = foldText(query).trim();
  if (!needle) return 1;
  const haystack = foldText(text);

  const index = haystack.indexOf(needle);
  if (index >= 0) return 100 - Math.min(index, 50) + (index === 0 ? 30 : 0);

  let from = 0;
  let gaps = 0;
  for (const char of needle) {
    const found = haystack.indexOf(char, from);
    if (found < 0) return 0;
    gaps += found - from;
    from = found + char.length;
  }
  return Math.max(1, 40 - gaps);
}

/** A file name made from a title and the local time, e.g. "roadmap-q3-2025-03-03-1405.md". */
export function exportFileName(title: string, extension: string): string {
  const slug = foldText(title).replace(/[^a-z0-9]+/g, '-').replace(/^-/, '').replace(/-$/, '') || 'vorlin';
  return `${slug}-${formatDate(new Date(), 'yyyy-MM-dd-HHmm')}.${extension}`;
}
