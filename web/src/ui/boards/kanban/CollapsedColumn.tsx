// A folded column: a narrow strip with its dot, label and count. It still takes dropped cards.
import { useDroppable } from '@dnd-kit/core';
import { memo } from 'react';
import type { CardGroup } from '../../../core/query';
import { toneClass } from '../../kit/tone';
import { columnDropId } from './kanbanLogic';
import './CollapsedColumn.css';

export interface CollapsedColumnProps {
  group: CardGroup;
  count: number;
  onExpand: (key: string) => void;
}

function CollapsedColumnView({ group, count, onExpand }: CollapsedColumnProps) {
  const { setNodeRef, isOver } = useDroppable({ id: columnDropId(group.key) });
  return (
    <button
      ref={setNodeRef}
      type="button"
      className={`kanban-collapsed ${toneClass(group.color)}${isOver ? ' is-over' : ''}`}
      title="Espandi colonna"
      aria-label={`${group.label}, ${count}: espandi colonna`}
      onClick={() => onExpand(group.key)}
    >
      <span className="kanban-collapsed-dot" aria-hidden />
      <span className="kanban-collapsed-label">
        {group.icon ? `${group.icon} ` : ''}
        {group.label}
      </span>
      <span className="kanban-collapsed-count">{count}</span>
    </button>
  );
}

export const CollapsedColumn = memo(CollapsedColumnView);
