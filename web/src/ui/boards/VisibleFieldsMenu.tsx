// Which fields show on the tiles (or as table columns). A field switched on goes to the end, so
// the order the user built up is kept.
import type { BoardView } from '../../core/model/types';
import { editView } from '../../core/operations/boards';
import type { FieldDef } from '../../core/query';
import { MenuItem } from '../kit/MenuItem';
import { MenuSection } from '../kit/MenuSection';
import { Popover, type PopoverAnchor } from '../kit/Popover';
import './VisibleFieldsMenu.css';

export interface VisibleFieldsMenuProps {
  boardId: string;
  view: BoardView;
  fields: readonly FieldDef[];
  anchor: PopoverAnchor;
  onClose: () => void;
}

export function VisibleFieldsMenu({ boardId, view, fields, anchor, onClose }: VisibleFieldsMenuProps) {
  const heading = view.type === 'table' ? 'Colonne visibili' : 'Mostra sulle card';
  const toggle = (key: string) => {
    editView(boardId, view.id, (draft) => {
      const shown = Array.isArray(draft.visibleFields) ? draft.visibleFields : [];
      draft.visibleFields = shown.includes(key) ? shown.filter((candidate) => candidate !== key) : [...shown, key];
    });
  };
  return (
    <Popover anchor={anchor} onClose={onClose} className="visible-fields-menu">
      <div role="menu" aria-label={heading}>
        <MenuSection label={heading} />
        {fields
          .filter((field) => field.key !== 'title')
          .map((field) => (
            <MenuItem
              key={field.key}
              label={field.label || 'Senza nome'}
              checked={view.visibleFields.includes(field.key)}
              onSelect={() => toggle(field.key)}
            />
          ))}
      </div>
    </Popover>
  );
}
