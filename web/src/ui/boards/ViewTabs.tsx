// One tab per saved view of the board, the "+" that adds one, and the menu of the current view.
import {
  CalendarDays,
  Columns3,
  Copy,
  LayoutGrid,
  Pencil,
  Plus,
  Table,
  Trash2,
  type LucideIcon,
} from 'lucide-react';
import { useLayoutEffect, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import { newId } from '../../core/helpers/ids';
import type { Board, BoardView, Id, ViewType } from '../../core/model/types';
import { ID_PREFIX, VIEW_TYPES } from '../../core/model/vocab';
import { editBoard } from '../../core/operations/boards';
import { undoToast } from '../../core/operations/common';
import { makeView } from '../../core/templates/factories';
import { MenuItem } from '../kit/MenuItem';
import { MenuSeparator } from '../kit/MenuSeparator';
import { Popover } from '../kit/Popover';
import { usePopover } from '../kit/usePopover';
import './ViewTabs.css';

export const VIEW_ICONS: Readonly<Record<ViewType, LucideIcon>> = {
  kanban: Columns3,
  table: Table,
  calendar: CalendarDays,
  gallery: LayoutGrid,
};

export interface ViewTabsProps {
  board: Board;
  /** The view shown, or null when the board has none (or a non-view tab is shown). */
  currentViewId: Id | null;
  onSelect: (tab: string) => void;
}

function addView(board: Board, type: ViewType, label: string): Id {
  const view = makeView(type, label);
  editBoard(board.id, 'Nuova vista', (draft) => void draft.views.push(view));
  return view.id;
}

function duplicateView(board: Board, view: BoardView): Id {
  const copy: BoardView = { ...structuredClone(view), id: newId(ID_PREFIX.view), name: `${view.name} (copia)` };
  editBoard(board.id, 'Duplica vista', (draft) => void draft.views.push(copy));
  return copy.id;
}

function renameView(board: Board, viewId: Id, name: string): void {
  editBoard(board.id, 'Rinomina vista', (draft) => {
    const view = draft.views.find((candidate) => candidate.id === viewId);
    if (view) view.name = name;
  });
}

/** The tab's name while it is edited in place: saved on leaving, dropped with Escape. */
function TabNameField({ name, onDone }: { name: string; onDone: (name: string | null) => void }) {
  const [text, setText] = useState(name);
  const ref = useRef<HTMLInputElement>(null);
  const cancelled = useRef(false);
  // A field removed while focused may report one more blur; the name is settled once.
  const settled = useRef(false);
  useLayoutEffect(() => {
    ref.current?.focus();
    ref.current?.select();
  }, []);
  const keyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      event.currentTarget.blur();
    } else if (event.key === 'Escape') {
      // Spent here, so that no open layer or page key takes it as well.
      event.preventDefault();
      event.stopPropagation();
      cancelled.current = true;
      event.currentTarget.blur();
    }
  };
  return (
    <input
      ref={ref}
      className="view-tab-field"
      value={text}
      aria-label="Nome della vista"
      onChange={(event) => setText(event.target.value)}
      onKeyDown={keyDown}
      onBlur={() => {
        if (settled.current) return;
        settled.current = true;
        onDone(cancelled.current ? null : text);
      }}
    />
  );
}

export function ViewTabs({ board, currentViewId, onSelect }: ViewTabsProps) {
  const viewMenu = usePopover();
  const addMenu = usePopover();
  const [editing, setEditing] = useState<Id | null>(null);
  const current = board.views.find((view) => view.id === currentViewId) ?? null;
  const single = board.views.length <= 1;

  const clickTab = (view: BoardView) => (event: MouseEvent<HTMLButtonElement>) => {
    if (view.id !== currentViewId) {
      onSelect(view.id);
      return;
    }
    // The second click of a double click belongs to the rename.
    if (event.detail >= 2) return;
    if (viewMenu.isOpen) viewMenu.close();
    else viewMenu.open(event.currentTarget);
  };

  const startRename = (viewId: Id) => {
    viewMenu.close();
    setEditing(viewId);
  };

  const finishRename = (view: BoardView, text: string | null) => {
    setEditing(null);
    const name = text?.trim() ?? '';
    if (name && name !== view.name) renameView(board, view.id, name);
  };

  const tabKeys = (view: BoardView) => (event: KeyboardEvent<HTMLButtonElement>) => {
    if (event.key === 'F2') {
      event.preventDefault();
      startRename(view.id);
      return;
    }
    if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return;
    const tabs = [...(event.currentTarget.closest('[role="tablist"]')?.querySelectorAll<HTMLElement>('[role="tab"]') ?? [])];
    const index = tabs.indexOf(event.currentTarget);
    const next = tabs[(index + (event.key === 'ArrowRight' ? 1 : tabs.length - 1)) % tabs.length];
    if (next) {
      event.preventDefault();
      next.focus();
    }
  };

  const remove = (view: BoardView) => {
    viewMenu.close();
    if (single) return;
    const remaining = board.views.filter((candidate) => candidate.id !== view.id);
    editBoard(board.id, 'Elimina vista', (draft) => {
      draft.views = draft.views.filter((candidate) => candidate.id !== view.id);
    });
    if (remaining[0]) onSelect(remaining[0].id);
    undoToast('Vista eliminata.');
  };

  return (
    <div className="view-tabs">
      <div className="view-tabs-list" role="tablist" aria-label="Viste della board">
        {board.views.map((view, index) => {
          const Icon = VIEW_ICONS[view.type] ?? Columns3;
          const selected = view.id === currentViewId;
          // One stop for Tab in the row of tabs; the arrows move between them.
          const tabStop = selected || (current === null && index === 0);
          return (
            <div key={view.id} className={selected ? 'view-tab is-current' : 'view-tab'}>
              {editing === view.id ? (
                <span className="view-tab-edit">
                  <Icon size={14} aria-hidden />
                  <TabNameField name={view.name} onDone={(text) => finishRename(view, text)} />
                </span>
              ) : (
                <button
                  type="button"
                  role="tab"
                  className="view-tab-button"
                  aria-selected={selected}
                  tabIndex={tabStop ? 0 : -1}
                  aria-haspopup={selected ? 'menu' : undefined}
                  title={view.name}
                  onClick={clickTab(view)}
                  onDoubleClick={() => startRename(view.id)}
                  onKeyDown={tabKeys(view)}
                >
                  <Icon size={14} aria-hidden />
                  <span className="view-tab-name">{view.name || 'Senza nome'}</span>
                </button>
              )}
            </div>
          );
        })}
      </div>
      <button
        type="button"
        className="icon-btn view-tabs-add"
        aria-label="Aggiungi vista"
        title="Aggiungi vista"
        aria-haspopup="menu"
        aria-expanded={addMenu.isOpen}
        onClick={addMenu.toggle}
      >
        <Plus size={15} />
      </button>

      {addMenu.anchor && (
        <Popover anchor={addMenu.anchor} onClose={addMenu.close}>
          <div role="menu" aria-label="Aggiungi vista">
            {VIEW_TYPES.map((entry) => {
              const Icon = VIEW_ICONS[entry.value];
              return (
                <MenuItem
                  key={entry.value}
                  icon={<Icon size={14} />}
                  label={entry.label}
                  onSelect={() => {
                    addMenu.close();
                    onSelect(addView(board, entry.value, entry.label));
                  }}
                />
              );
            })}
          </div>
        </Popover>
      )}

      {viewMenu.anchor && current && (
        <Popover anchor={viewMenu.anchor} onClose={viewMenu.close}>
          <div role="menu" aria-label="Opzioni della vista">
            <MenuItem icon={<Pencil size={14} />} label="Rinomina vista" onSelect={() => startRename(current.id)} />
            <MenuItem
              icon={<Copy size={14} />}
              label="Duplica vista"
              onSelect={() => {
                viewMenu.close();
                onSelect(duplicateView(board, current));
              }}
            />
            <MenuSeparator />
            <MenuItem
              icon={<Trash2 size={14} />}
              label="Elimina vista"
              hint={single ? 'È l’unica vista' : undefined}
              danger
              disabled={single}
              onSelect={() => remove(current)}
            />
          </div>
        </Popover>
      )}
    </div>
  );
}
