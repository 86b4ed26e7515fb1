// The board page's header: workstream breadcrumb, icon, editable title; favourite, settings and
// the board menu.
import { Copy, Download, MoreHorizontal, Settings2, SlidersHorizontal, Star, Trash2 } from 'lucide-react';
import { useState } from 'react';
import type { Board } from '../../core/model/types';
import { deleteBoard, duplicateBoard, editBoard } from '../../core/operations/boards';
import { toggleFavorite } from '../../core/operations/favorites';
import { store } from '../../core/store/store';
import { confirm } from '../kit/confirm';
import { IconButton } from '../kit/IconButton';
import { InlineField } from '../kit/InlineField';
import { MenuItem } from '../kit/MenuItem';
import { MenuSeparator } from '../kit/MenuSeparator';
import { Popover } from '../kit/Popover';
import { usePopover } from '../kit/usePopover';
import { PageHeader } from '../shell/PageHeader';
import { commandKeyLabel } from '../shell/platform';
import { useData } from '../useStore';
import { BoardSettingsDialog, type BoardSettingsSection } from './settings/BoardSettingsDialog';
import './BoardHeader.css';

export interface BoardHeaderProps {
  board: Board;
  onExportCsv: () => void;
}

/** Wide enough for the title as typed, never narrower than a short word. */
function titleWidth(title: string): number {
  return Math.max(80, title.length * 9 + 20);
}

async function askToDelete(board: Board): Promise<void> {
  const count = store.data.cards.filter((card) => card.boardId === board.id && card.archived !== true).length;
  const confirmed = await confirm({
    title: `Eliminare “${board.title || 'Senza titolo'}”?`,
    message: `Verranno eliminate anche ${count} card e gli sprint della board. Puoi annullare con ${commandKeyLabel()}Z.`,
    confirmLabel: 'Elimina board',
    danger: true,
  });
  if (confirmed) deleteBoard(board.id);
}

function duplicate(board: Board): void {
  const copyId = duplicateBoard(board.id);
  if (copyId) store.navigate({ page: 'board', boardId: copyId });
}

export function BoardHeader({ board, onExportCsv }: BoardHeaderProps) {
  const workstream = useData((d) => d.workstreams.find((w) => w.id === board.workstreamId));
  const menu = usePopover();
  const [settings, setSettings] = useState<BoardSettingsSection | null>(null);
  const favorite = board.favorite === true;
  const favoriteLabel = favorite ? 'Rimuovi dai preferiti' : 'Aggiungi ai preferiti';

  const choose = (action: () => void) => () => {
    menu.close();
    action();
  };

  const title = (
    <div className="board-header-title">
      {workstream && (
        <>
          <button
            type="button"
            className="board-breadcrumb btn-ghost"
            title={`Apri ${workstream.name || 'Senza nome'}`}
            onClick={() => store.navigate({ page: 'workstream', workstreamId: workstream.id })}
          >
            {workstream.icon && <span aria-hidden="true">{workstream.icon}</span>}
            <span className="board-breadcrumb-name">{workstream.name || 'Senza nome'}</span>
          </button>
          <span className="board-breadcrumb-separator faint" aria-hidden="true">
            /
          </span>
        </>
      )}
      <IconButton
        value={board.icon}
        size={26}
        onChange={(icon) => editBoard(board.id, 'Icona board', (draft) => void (draft.icon = icon))}
      />
      <div className="board-title-field" style={{ width: titleWidth(board.title) }}>
        <InlineField
          value={board.title}
          placeholder="Senza titolo"
          ariaLabel="Titolo della board"
          onChange={(text) =>
            editBoard(board.id, 'Rinomina board', (draft) => void (draft.title = text), `board-title:${board.id}`)
          }
        />
      </div>
    </div>
  );

  const actions = (
    <>
      <button
        type="button"
        className={favorite ? 'icon-btn board-favorite is-on' : 'icon-btn board-favorite'}
        aria-label={favoriteLabel}
        title={favoriteLabel}
        aria-pressed={favorite}
        onClick={() => toggleFavorite('board', board.id)}
      >
        <Star size={16} fill={favorite ? 'currentColor' : 'none'} />
      </button>
      <button
        type="button"
        className="btn btn-ghost"
        aria-label="Configura board"
        title="Configura board"
        onClick={() => setSettings('columns')}
      >
        <SlidersHorizontal size={14} aria-hidden />
        Configura
      </button>
      <button
        type="button"
        className="icon-btn"
        aria-label="Altro"
        title="Altro"
        aria-haspopup="menu"
        aria-expanded={menu.isOpen}
        onClick={menu.toggle}
      >
        <MoreHorizontal size={16} />
      </button>
      {menu.anchor && (
        <Popover anchor={menu.anchor} onClose={menu.close} placement="bottom-end">
          <div role="menu" aria-label="Menu della board">
            <MenuItem icon={<Settings2 size={14} />} label="Impostazioni board" onSelect={choose(() => setSettings('general'))} />
            <MenuItem icon={<Download size={14} />} label="Esporta CSV" onSelect={choose(onExportCsv)} />
            <MenuItem icon={<Copy size={14} />} label="Duplica board" onSelect={choose(() => duplicate(board))} />
            <MenuSeparator />
            <MenuItem
              icon={<Trash2 size={14} />}
              label="Elimina board"
              danger
              onSelect={choose(() => void askToDelete(board))}
            />
          </div>
        </Popover>
      )}
      {settings && <BoardSettingsDialog boardId={board.id} section={settings} onClose={() => setSettings(null)} />}
    </>
  );

  return <PageHeader title={title} actions={actions} />;
}
