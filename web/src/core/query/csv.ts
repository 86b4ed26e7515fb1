// The CSV export of a view: every field but checklist progress, then the description.
import { htmlToText } from '../helpers/text';
import type { Card } from '../model/types';
import { fieldDisplayText, type FieldDef } from './fields';

// The semicolon is quoted too, for spreadsheets that take it as the separator; a lone carriage
// return would break the line in some readers as well.
const NEEDS_QUOTES = /[",\n\r;]/;

export function csvCell(text: string): string {
  return NEEDS_QUOTES.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

export function cardsToCsv(cards: readonly Card[], fields: readonly FieldDef[]): string {
  const columns = fields.filter((field) => field.kind !== 'progress');
  const lines = [[...columns.map((field) => field.label), 'Descrizione'].map(csvCell).join(',')];
  for (const card of cards) {
    const cells = columns.map((field) => fieldDisplayText(card, field));
    cells.push(htmlToText(card.description ?? ''));
    lines.push(cells.map(csvCell).join(','));
  }
  return lines.join('\n');
}
