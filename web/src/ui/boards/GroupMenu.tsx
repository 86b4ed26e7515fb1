// The field the kanban's columns come from. A new grouping starts with every column shown and
// open: hidden and collapsed keys of the previous one would name other columns.
import type { BoardView } from '../../core/model/types';
import { editView } from '../../core/operations/boards';
import { groupingField, type FieldDef } from '../../core/query';
import { MenuItem } from '../kit/MenuItem';
import { MenuSection } from '../kit/MenuSection';
import { Popover, type PopoverAnchor } from '../kit/Popover';
import './GroupMenu.css';

export interface GroupMenuProps {
  boardId: string;
  view: BoardView;
  fields: readonly FieldDef[];
  anchor: PopoverAnchor;
  onClose: () => void;
}

export function GroupMenu({ boardId, view, fields, anchor, onClose }: GroupMenuProps) {
  const current = groupingField(view, fields)?.key;
  const choose = (key: string) => {
    editView(boardId, view.id, (draft) => {
      draft.groupBy = key;
      draft.hiddenGroups = [];
      draft.collapsedGroups = [];
    });
    onClose();
  };
  return (
    <Popover anchor={anchor} onClose={onClose} className="group-menu">
      <div role="menu" aria-label="Colonne della kanban">
        <MenuSection label="Colonne della kanban" />
        {fields
          .filter((field) => field.groupable)
          .map((field) => (
            <MenuItem
              key={field.key}
              label={field.label || 'Senza nome'}
              checked={field.key === current}
              onSelect={() => choose(field.key)}
            />
          ))}
      </div>
    </Popover>
  );
}
