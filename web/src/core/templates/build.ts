import { newId } from '../helpers/ids';
import type { Board } from '../model/types';
import { findTemplate } from './templates';

/** A complete board made from a template (the first one for an unknown id), not yet in the document. */
export function buildBoardFromTemplate(templateId: string, overrides: Partial<Board> = {}): Board {
  const template = findTemplate(templateId);
  const parts = template.build();
  const firstProperty = parts.properties[0];
  if (firstProperty) {
    for (const view of parts.views) if (view.groupBy === '') view.groupBy = `p:${firstProperty.id}`;
  }
  const now = Date.now();
  return {
    id: newId('b'),
    workstreamId: null,
    title: template.name,
    icon: template.icon,
    description: '',
    color: 'periwinkle',
    favorite: false,
    createdAt: now,
    updatedAt: now,
    ...parts,
    ...overrides,
  };
}
