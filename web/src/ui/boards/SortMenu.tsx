// The view's order: manual (by dragging) or one sortable field. Choosing the current field again
// flips the direction, so the menu stays open after a field.
import { GripVertical } from 'lucide-react';
import type { BoardView } from '../../core/model/types';
import { editView } from '../../core/operations/boards';
import { SORTABLE_KINDS, type FieldDef } from '../../core/query';
import { MenuItem } from '../kit/MenuItem';
import { MenuSeparator } from '../kit/MenuSeparator';
import { Popover, type PopoverAnchor } from '../kit/Popover';
import './SortMenu.css';

export interface SortMenuProps {
  boardId: string;
  view: BoardView;
  fields: readonly FieldDef[];
  anchor: PopoverAnchor;
  onClose: () => void;
}

export function SortMenu({ boardId, view, fields, anchor, onClose }: SortMenuProps) {
  const manual = view.sort.key === 'manual';
  const sortable = fields.filter((field) => SORTABLE_KINDS.includes(field.kind));

  const chooseManual = () => {
    editView(boardId, view.id, (draft) => {
      draft.sort = { key: 'manual', desc: false };
    });
    onClose();
  };
  const chooseField = (key: string) => {
    editView(boardId, view.id, (draft) => {
      draft.sort = draft.sort.key === key ? { key, desc: !draft.sort.desc } : { key, desc: false };
    });
  };

  return (
    <Popover anchor={anchor} onClose={onClose} className="sort-menu">
      <div role="menu" aria-label="Ordina">
        <MenuItem icon={<GripVertical size={14} />} label="Manuale (trascina)" checked={manual} onSelect={chooseManual} />
        <MenuSeparator />
        {sortable.map((field) => {
          const current = field.key === view.sort.key;
          return (
            <MenuItem
              key={field.key}
              // An empty icon slot lines the fields up with "Manuale (trascina)".
              icon={null}
              label={field.label || 'Senza nome'}
              checked={current}
              hint={current ? (view.sort.desc ? '↓' : '↑') : undefined}
              onSelect={() => chooseField(field.key)}
            />
          );
        })}
      </div>
    </Popover>
  );
}
