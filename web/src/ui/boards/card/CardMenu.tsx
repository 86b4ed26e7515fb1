// The context menu of a card: open, assign, linked todo, column, priority, duplicate, move to
// another board, delete. Every choice closes it.
import { Copy, FolderInput, ListTodo, Maximize2, Trash2, UserCheck } from 'lucide-react';
import { useEffect, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import { findMe, findStatus } from '../../../core/model/lookups';
import type { Board, CardPriority, Id, Status } from '../../../core/model/types';
import { CARD_PRIORITIES } from '../../../core/model/vocab';
import {
  addTodo,
  deleteCard,
  duplicateCard,
  editCard,
  moveCardToBoard,
  requestCelebration,
  type CelebrationOrigin,
} from '../../../core/operations';
import { store } from '../../../core/store/store';
import { Chip } from '../../kit/Chip';
import { MenuItem } from '../../kit/MenuItem';
import { MenuSection } from '../../kit/MenuSection';
import { MenuSeparator } from '../../kit/MenuSeparator';
import { Popover, type Placement, type PopoverAnchor } from '../../kit/Popover';
import { toneClass } from '../../kit/tone';
import { useData } from '../../useStore';
import './CardMenu.css';

export interface CardMenuProps {
  cardId: Id;
  board: Board;
  /** The pointer of a right click, or the element the menu was opened from. */
  anchor: PopoverAnchor;
  placement?: Placement;
  onClose: () => void;
}

const MENU_WIDTH = 230;
const ITEM = '[role="menuitem"]:not([aria-disabled="true"]), [role="menuitemcheckbox"]:not([aria-disabled="true"])';

/** The priority chips sit on one row: left and right move along it, up and down leave it. */
function stepFromChip(chip: HTMLElement, key: string): HTMLElement | null {
  const menu = chip.closest('[role="menu"]');
  const row = chip.closest('.card-menu-priorities');
  if (!menu || !row) return null;
  const chips = [...row.querySelectorAll<HTMLElement>(ITEM)];
  const index = chips.indexOf(chip);
  if (key === 'ArrowLeft') return chips[Math.max(0, index - 1)];
  if (key === 'ArrowRight') return chips[Math.min(chips.length - 1, index + 1)];
  const items = [...menu.querySelectorAll<HTMLElement>(ITEM)];
  const first = items.indexOf(chips[0]);
  const last = items.indexOf(chips[chips.length - 1]);
  if (key === 'ArrowDown') return items[last + 1] ?? items[0];
  if (key === 'ArrowUp') return items[first - 1] ?? items[items.length - 1];
  return null;
}

function centreOf(element: Element): CelebrationOrigin {
  const rect = element.getBoundingClientRect();
  return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
}

export function CardMenu({ cardId, board, anchor, placement = 'bottom-start', onClose }: CardMenuProps) {
  const card = useData((d) => d.cards.find((candidate) => candidate.id === cardId));
  const me = useData(findMe);
  const boards = useData((d) => d.boards);
  const [choosingBoard, setChoosingBoard] = useState(false);
  const menuRef = useRef<HTMLDivElement>(null);
  // Where the choice was made: the pointer for a click, the chosen row for a key.
  const pointer = useRef<CelebrationOrigin | null>(null);

  useEffect(() => {
    if (choosingBoard) menuRef.current?.querySelector<HTMLElement>(ITEM)?.focus();
  }, [choosingBoard]);

  // A card deleted meanwhile (an undo, another window) leaves nothing to act on.
  useEffect(() => {
    if (!card) onClose();
  }, [card, onClose]);
  if (!card) return null;

  const otherBoards = boards.filter((candidate) => candidate.id !== board.id && candidate.archived !== true);

  const run = (action: () => void) => {
    onClose();
    action();
  };

  const chooseStatus = (status: Status) =>
    run(() => {
      if (status.id === card.status) return;
      const wasDone = findStatus(board, card.status)?.category === 'done';
      editCard(card.id, 'Cambia stato', (draft) => {
        draft.status = status.id;
      });
      if (status.category === 'done' && !wasDone) requestCelebration('card', pointer.current ?? undefined);
    });

  const choosePriority = (priority: CardPriority) =>
    run(() =>
      editCard(card.id, 'Priorità', (draft) => {
        draft.priority = draft.priority === priority ? null : priority;
      }),
    );

  const chipKeyDown = (event: KeyboardEvent<HTMLElement>, priority: CardPriority) => {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      choosePriority(priority);
      return;
    }
    const next = stepFromChip(event.currentTarget, event.key);
    if (next) {
      event.preventDefault();
      next.focus();
    }
  };

  const notePointer = (event: MouseEvent) => {
    pointer.current = { x: event.clientX, y: event.clientY };
  };
  const noteKey = (event: KeyboardEvent) => {
    if ((event.key === 'Enter' || event.key === ' ') && event.target instanceof Element) {
      pointer.current = centreOf(event.target);
    }
  };

  return (
    <Popover anchor={anchor} placement={placement} width={MENU_WIDTH} onClose={onClose} className="card-menu">
      <div role="menu" aria-label="Azioni card" ref={menuRef} onClickCapture={notePointer} onKeyDownCapture={noteKey}>
        {choosingBoard ? (
          <>
            <MenuSection label="Sposta in" />
            {otherBoards.map((target) => (
              <MenuItem
                key={target.id}
                icon={<span aria-hidden>{target.icon || '📋'}</span>}
                label={target.title || 'Senza titolo'}
                onSelect={() =>
                  run(() => {
                    moveCardToBoard(card.id, target.id);
                    store.toast(`Spostata in “${target.title}”`);
                  })
                }
              />
            ))}
          </>
        ) : (
          <>
            <MenuItem icon={<Maximize2 size={14} />} label="Apri card" onSelect={() => run(() => store.openCard(card.id))} />
            {me && (
              <MenuItem
                icon={<UserCheck size={14} />}
                label="Assegna a me"
                onSelect={() =>
                  run(() =>
                    editCard(card.id, 'Assegna a me', (draft) => {
                      draft.ownerId = me.id;
                    }),
                  )
                }
              />
            )}
            <MenuItem
              icon={<ListTodo size={14} />}
              label="Crea todo collegato"
              onSelect={() =>
                run(() => {
                  addTodo({ title: card.title || 'Card senza titolo', cardId: card.id, dueDate: card.dueDate });
                  store.toast('Todo creato e collegato alla card');
                })
              }
            />
            <MenuSeparator />
            <MenuSection label="Sposta in" />
            {board.statuses.map((status) => (
              <div key={status.id} className={`card-menu-status ${toneClass(status.color)}`}>
                <MenuItem label={status.name || 'Senza nome'} checked={status.id === card.status} onSelect={() => chooseStatus(status)} />
              </div>
            ))}
            <MenuSeparator />
            <MenuSection label="Priorità" />
            <div className="card-menu-priorities" role="group" aria-label="Priorità">
              {CARD_PRIORITIES.map((entry) => {
                const current = card.priority === entry.value;
                return (
                  <span
                    key={entry.value}
                    role="menuitemcheckbox"
                    aria-checked={current}
                    aria-label={entry.label}
                    tabIndex={-1}
                    className="card-menu-priority"
                    onClick={() => choosePriority(entry.value)}
                    onKeyDown={(event) => chipKeyDown(event, entry.value)}
                  >
                    <Chip tone={current ? entry.tone : 'stone'} label={entry.label} small />
                  </span>
                );
              })}
            </div>
            <MenuSeparator />
            <MenuItem icon={<Copy size={14} />} label="Duplica" onSelect={() => run(() => duplicateCard(card.id))} />
            {otherBoards.length > 0 && (
              <MenuItem
                icon={<FolderInput size={14} />}
                label="Sposta in un’altra board…"
                onSelect={() => setChoosingBoard(true)}
              />
            )}
            <MenuItem icon={<Trash2 size={14} />} label="Elimina" danger onSelect={() => run(() => deleteCard(card.id))} />
          </>
        )}
      </div>
    </Popover>
  );
}
