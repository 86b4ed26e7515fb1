// The columns the view hides, each a button that shows it again.
import { Eye } from 'lucide-react';
import type { CardGroup } from '../../../core/query';
import { toneClass } from '../../kit/tone';
import './HiddenColumns.css';

export interface HiddenColumnsProps {
  groups: readonly CardGroup[];
  countOf: (key: string) => number;
  onShow: (key: string) => void;
}

export function HiddenColumns({ groups, countOf, onShow }: HiddenColumnsProps) {
  return (
    <aside className="kanban-hidden" aria-label="Colonne nascoste">
      <h3 className="kanban-hidden-title faint">Colonne nascoste</h3>
      {groups.map((group) => (
        <button
          key={group.key}
          type="button"
          className={`kanban-hidden-column ${toneClass(group.color)}`}
          title="Mostra colonna"
          onClick={() => onShow(group.key)}
        >
          <span className="kanban-hidden-dot" aria-hidden />
          <span className="kanban-hidden-label">{group.label}</span>
          <span className="kanban-hidden-count faint">{countOf(group.key)}</span>
          <Eye size={14} aria-hidden />
        </button>
      ))}
    </aside>
  );
}
