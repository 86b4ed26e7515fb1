// A workstream in the sidebar: collapse chevron, tone dot with its icon, name; hover actions for a
// new board and a menu to move or delete it; then its boards unless collapsed.
import { ChevronDown, ChevronRight, MoreHorizontal, Plus, Trash2, ArrowUp, ArrowDown, KanbanSquare } from 'lucide-react';
import type { Board, Workstream } from '../../core/model/types';
import { deleteWorkstream, moveWorkstream } from '../../core/operations/workstreams';
import { store } from '../../core/store/store';
import { confirm } from '../kit/confirm';
import { MenuItem } from '../kit/MenuItem';
import { MenuSeparator } from '../kit/MenuSeparator';
import { Popover } from '../kit/Popover';
import { toneClass } from '../kit/tone';
import { usePopover } from '../kit/usePopover';
import { useStore } from '../useStore';
import { BoardItem } from './BoardItem';
import { NavItem } from './NavItem';

interface WorkstreamRowProps {
  workstream: Workstream;
  boards: Board[];
  counts: Map<string, number>;
}

function toggleCollapsed(id: string): void {
  store.update(
    'Comprimi workstream',
    (draft) => {
      const workstream = draft.workstreams.find((w) => w.id === id);
      if (workstream) workstream.collapsed = !workstream.collapsed;
    },
    { history: false },
  );
}

async function askToDelete(workstream: Workstream): Promise<void> {
  const name = workstream.name;
  const confirmed = await confirm({
    title: `Eliminare “${name}”?`,
    message: 'Le board del workstream non vengono eliminate: finiscono in “Senza workstream”.',
    confirmLabel: 'Elimina',
    danger: true,
  });
  if (confirmed) deleteWorkstream(workstream.id);
}

export function WorkstreamRow({ workstream, boards, counts }: WorkstreamRowProps) {
  const active = useStore((s) => s.route.page === 'workstream' && s.route.workstreamId === workstream.id);
  const menu = usePopover();
  const newBoard = () => store.set({ newBoardFor: { workstreamId: workstream.id } });
  const collapsed = workstream.collapsed === true;
  const Chevron = collapsed ? ChevronRight : ChevronDown;

  return (
    <div className="workstream">
      <NavItem
        className="workstream-row"
        active={active}
        label={workstream.name || 'Senza nome'}
        onOpen={() => store.navigate({ page: 'workstream', workstreamId: workstream.id })}
        lead={
          <button
            type="button"
            className="workstream-chevron"
            aria-label={collapsed ? 'Espandi' : 'Comprimi'}
            aria-expanded={!collapsed}
            onClick={(event) => {
              event.stopPropagation();
              toggleCollapsed(workstream.id);
            }}
          >
            <Chevron size={13} />
          </button>
        }
        icon={<span className={`workstream-dot ${toneClass(workstream.color)}`}>{workstream.icon}</span>}
        actions={
          <>
            <button
              type="button"
              className="icon-btn"
              aria-label="Nuova board nel workstream"
              title="Nuova board nel workstream"
              onClick={(event) => {
                event.stopPropagation();
                newBoard();
              }}
            >
              <Plus size={14} />
            </button>
            <button type="button" className="icon-btn" aria-label="Altro" title="Altro" aria-haspopup="menu" onClick={menu.toggle}>
              <MoreHorizontal size={14} />
            </button>
          </>
        }
      />
      {menu.anchor && (
        <Popover anchor={menu.anchor} onClose={menu.close} placement="bottom-start">
          <div role="menu">
            <MenuItem icon={<KanbanSquare size={14} />} label="Nuova board" onSelect={() => { menu.close(); newBoard(); }} />
            <MenuItem icon={<ArrowUp size={14} />} label="Sposta su" onSelect={() => { menu.close(); moveWorkstream(workstream.id, -1); }} />
            <MenuItem icon={<ArrowDown size={14} />} label="Sposta giù" onSelect={() => { menu.close(); moveWorkstream(workstream.id, 1); }} />
            <MenuSeparator />
            <MenuItem icon={<Trash2 size={14} />} label="Elimina workstream" danger onSelect={() => { menu.close(); void askToDelete(workstream); }} />
          </div>
        </Popover>
      )}
      {!collapsed &&
        (boards.length > 0 ? (
          boards.map((board) => <BoardItem key={board.id} board={board} count={counts.get(board.id) ?? 0} indent />)
        ) : (
          <button type="button" className="sidebar-faint-button is-indented" onClick={newBoard}>
            Aggiungi una board
          </button>
        ))}
    </div>
  );
}
