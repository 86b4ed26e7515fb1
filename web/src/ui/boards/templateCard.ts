// The fields of a card made from a card template: its texts and choices, a copy of its tags, and
// its checklist as fresh unchecked items.
import { newId } from '../../core/helpers/ids';
import type { Board, Card, CardTemplate } from '../../core/model/types';
import { ID_PREFIX } from '../../core/model/vocab';
import { addCard } from '../../core/operations/cards';

export function templateCardFields(template: CardTemplate): Partial<Card> {
  return {
    title: template.title ?? '',
    type: template.type ?? null,
    priority: template.priority ?? null,
    description: template.description ?? '',
    tags: [...(template.tags ?? [])],
    checklist: (template.checklist ?? []).map((text) => ({ id: newId(ID_PREFIX.checklistItem), text, done: false })),
  };
}

/** New card from the template, at the bottom of the board's first column, opened at once. */
export function addCardFromTemplate(board: Board, template: CardTemplate): string {
  return addCard(board.id, templateCardFields(template), { position: 'bottom', open: true });
}
