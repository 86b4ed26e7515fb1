// One card as a tile, for the kanban, the gallery and the drag overlay. Drawn from its props
// alone and memoised, so a board of thousands redraws only the tiles whose inputs changed.
import { AlignLeft, Hourglass, ListChecks, MessageSquare, MoreHorizontal } from 'lucide-react';
import { memo, useCallback, useState, type KeyboardEvent, type MouseEvent, type ReactNode } from 'react';
import { htmlToText } from '../../../core/helpers';
import { findStatus } from '../../../core/model/lookups';
import type { Board, Card } from '../../../core/model/types';
import { CARD_PRIORITIES, CARD_TYPES, vocabEntry } from '../../../core/model/vocab';
import { store } from '../../../core/store/store';
import { cardFieldValue, findOption, isEmptyValue, type FieldDef } from '../../../core/query';
import { Avatar } from '../../kit/Avatar';
import { Chip } from '../../kit/Chip';
import { DueBadge } from '../../kit/DueBadge';
import type { Placement, PopoverAnchor } from '../../kit/Popover';
import { CardMenu } from './CardMenu';
import { FieldValueView } from './FieldValueView';
import { personOfOption } from './personOfOption';
import './CardTile.css';

export interface CardTileProps {
  card: Card;
  board: Board;
  fields: FieldDef[];
  /** The view's visible field keys, in its order. */
  visibleFields: string[];
  /** The card is being dragged: the tile in the list stays as a faded placeholder. */
  dragging?: boolean;
  /** The raised copy that follows the pointer; it takes no input. */
  overlay?: boolean;
  /** Gallery: a preview of the description, and no description mark. */
  preview?: boolean;
  /** Inside a sortable list, where Space picks the card up rather than opening it. */
  sortable?: boolean;
  /** Instructions for picking the card up with the keyboard. */
  describedBy?: string;
}

const fieldMaps = new WeakMap<FieldDef[], Map<string, FieldDef>>();

function fieldsByKey(fields: FieldDef[]): Map<string, FieldDef> {
  let map = fieldMaps.get(fields);
  if (!map) {
    map = new Map(fields.map((field) => [field.key, field]));
    fieldMaps.set(fields, map);
  }
  return map;
}

function hasDescription(html: string): boolean {
  return html !== '' && htmlToText(html).trim() !== '';
}

interface MenuState {
  anchor: PopoverAnchor;
  placement: Placement;
}

function CardTileView({ card, board, fields, visibleFields, dragging, overlay, preview, sortable, describedBy }: CardTileProps) {
  const [menu, setMenu] = useState<MenuState | null>(null);
  const closeMenu = useCallback(() => setMenu(null), []);
  const byKey = fieldsByKey(fields);
  const shows = (key: string) => visibleFields.includes(key);

  const status = findStatus(board, card.status);
  const done = status?.category === 'done';
  const title = card.title.trim() === '' ? '' : card.title;

  const open = () => store.openCard(card.id);
  const onClick = () => {
    if (!overlay) open();
  };
  const onContextMenu = (event: MouseEvent) => {
    if (overlay) return;
    event.preventDefault();
    event.stopPropagation();
    setMenu({ anchor: { x: event.clientX, y: event.clientY }, placement: 'bottom-start' });
  };
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    // While the card is carried by the keyboard, Enter and Space put it down and open nothing.
    if (overlay || dragging || event.target !== event.currentTarget) return;
    if (event.key === 'Enter' || (event.key === ' ' && !sortable)) {
      event.preventDefault();
      open();
    } else if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
      event.preventDefault();
      setMenu({ anchor: event.currentTarget, placement: 'bottom-start' });
    }
  };
  const openFromButton = (event: MouseEvent<HTMLButtonElement>) => {
    event.stopPropagation();
    const anchor = event.currentTarget;
    setMenu((current) => (current ? null : { anchor, placement: 'bottom-end' }));
  };

  // 1. Title line: the card's icon, else the type's when the type is shown.
  let icon: ReactNode = null;
  if (card.icon) {
    icon = <span className="card-tile-icon">{card.icon}</span>;
  } else if (shows('type')) {
    const type = vocabEntry(CARD_TYPES, card.type);
    if (type) {
      icon = (
        <span className="card-tile-icon" title={type.label} role="img" aria-label={type.label}>
          {type.icon}
        </span>
      );
    }
  }

  // 4. Chip line, in a fixed order whatever the view's order.
  const chips: ReactNode[] = [];
  if (shows('status') && status) {
    chips.push(<Chip key="status" tone={status.color} label={status.name} small />);
  }
  const priority = shows('priority') ? vocabEntry(CARD_PRIORITIES, card.priority) : undefined;
  if (priority) chips.push(<Chip key="priority" tone={priority.tone} label={priority.label} small />);
  const sprintField = byKey.get('sprint');
  const sprint = shows('sprint') && sprintField ? findOption(sprintField, card.sprintId) : undefined;
  if (sprint) chips.push(<Chip key="sprint" tone="teal" label={sprint.label} small />);
  if (shows('tags')) {
    for (const tagId of card.tags) {
      const tag = board.tags.find((candidate) => candidate.id === tagId);
      if (tag) chips.push(<Chip key={`tag:${tag.id}`} tone={tag.color} label={tag.value} small square />);
    }
  }

  // 5. Initiative line.
  const epicField = byKey.get('epic');
  const initiative = shows('epic') && epicField ? findOption(epicField, card.epicId) : undefined;

  // 6. Custom properties with a value, in the view's order.
  const properties: ReactNode[] = [];
  for (const key of visibleFields) {
    if (!key.startsWith('p:')) continue;
    const field = byKey.get(key);
    if (!field) continue;
    const value = cardFieldValue(card, key);
    if (isEmptyValue(value)) continue;
    properties.push(
      <div key={key} className="card-tile-prop">
        <span className="card-tile-prop-label faint">{field.label} </span>
        <FieldValueView card={card} field={field} value={value} />
      </div>,
    );
  }

  // 7. Meta line.
  const meta: ReactNode[] = [];
  if (shows('dueDate') && card.dueDate) meta.push(<DueBadge key="due" day={card.dueDate} done={done} />);
  const pointsField = byKey.get('points');
  if (shows('points') && pointsField && card.points !== null && card.points !== undefined) {
    meta.push(
      <span key="points" title="Story point" className="card-tile-points">
        <FieldValueView card={card} field={pointsField} value={card.points} />
      </span>,
    );
  }
  if (shows('checklist') && card.checklist.length > 0) {
    const finished = card.checklist.filter((item) => item.done).length;
    const complete = finished === card.checklist.length;
    meta.push(
      <span key="checklist" className={complete ? 'card-tile-meta is-complete' : 'card-tile-meta'} title="Checklist">
        <ListChecks size={13} aria-hidden />
        {finished}/{card.checklist.length}
      </span>,
    );
  }
  if (card.comments.length > 0) {
    meta.push(
      <span key="comments" className="card-tile-meta" title="Commenti">
        <MessageSquare size={13} aria-hidden />
        {card.comments.length}
      </span>,
    );
  }
  if (!preview && hasDescription(card.description)) {
    meta.push(
      <span key="description" className="card-tile-meta" title="Ha una descrizione" role="img" aria-label="Ha una descrizione">
        <AlignLeft size={13} aria-hidden />
      </span>,
    );
  }
  const ownerField = byKey.get('owner');
  const owner = shows('owner') && ownerField ? findOption(ownerField, card.ownerId) : undefined;

  const waiting = status?.category === 'blocked' && card.waitingFor.trim() !== '' ? card.waitingFor : '';
  const description = preview ? htmlToText(card.description) : '';

  const frameClass = ['card-tile-frame', dragging ? 'is-dragging' : '', overlay ? 'is-overlay' : '', menu ? 'has-menu' : '']
    .filter(Boolean)
    .join(' ');

  return (
    <div className={frameClass} aria-hidden={overlay || undefined}>
      <div
        className={done ? 'card-tile is-done' : 'card-tile'}
        role="button"
        tabIndex={overlay ? -1 : 0}
        aria-label={title || 'Senza titolo'}
        aria-describedby={describedBy}
        data-card-id={card.id}
        onClick={onClick}
        onContextMenu={onContextMenu}
        onKeyDown={onKeyDown}
      >
        <div className="card-tile-title">
          {icon}
          <span className={title ? 'card-tile-title-text' : 'card-tile-title-text is-untitled'}>{title || 'Senza titolo'}</span>
        </div>
        {description && <p className="card-tile-preview muted">{description}</p>}
        {waiting && (
          <div className="card-tile-waiting">
            <Hourglass size={13} aria-hidden />
            <span>{waiting}</span>
          </div>
        )}
        {chips.length > 0 && <div className="card-tile-chips">{chips}</div>}
        {initiative && epicField && (
          <div className="card-tile-initiative">
            <FieldValueView card={card} field={epicField} value={card.epicId} />
          </div>
        )}
        {properties}
        {(meta.length > 0 || owner) && (
          <div className="card-tile-meta-line">
            {meta}
            {owner && (
              <span className="card-tile-owner">
                <Avatar person={personOfOption(owner)} />
              </span>
            )}
          </div>
        )}
      </div>
      {!overlay && !dragging && (
        <button
          type="button"
          className="icon-btn card-tile-more"
          aria-label="Azioni card"
          title="Azioni card"
          aria-haspopup="menu"
          aria-expanded={menu !== null}
          onClick={openFromButton}
          // The button is no handle: pressing it must not pick the card up.
          onPointerDown={(event) => event.stopPropagation()}
        >
          <MoreHorizontal size={15} />
        </button>
      )}
      {menu && <CardMenu cardId={card.id} board={board} anchor={menu.anchor} placement={menu.placement} onClose={closeMenu} />}
    </div>
  );
}

export const CardTile = memo(CardTileView);
