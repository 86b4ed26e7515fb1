import { Calendar } from 'lucide-react';
import { dueState, relativeDayLabel } from '../../core/helpers';
import './DueBadge.css';

export interface DueBadgeProps {
  day: string | null | undefined;
  done?: boolean;
}

export function DueBadge({ day, done = false }: DueBadgeProps) {
  if (!day) return null;
  return (
    <span className={`due-badge due-${dueState(day, done)}`} title={day}>
      <Calendar aria-hidden="true" />
      {relativeDayLabel(day)}
    </span>
  );
}
