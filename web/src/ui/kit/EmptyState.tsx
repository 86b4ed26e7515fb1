// What a list or page shows when it has nothing yet: what belongs here and how to add it.
import type { ReactNode } from 'react';
import './EmptyState.css';

export interface EmptyStateProps {
  icon: ReactNode;
  title: string;
  text?: string;
  action?: ReactNode;
}

export function EmptyState({ icon, title, text, action }: EmptyStateProps) {
  return (
    <div className="empty-state">
      <div className="empty-state-icon" aria-hidden>
        {icon}
      </div>
      <h3 className="empty-state-title">{title}</h3>
      {text && <p className="empty-state-text muted">{text}</p>}
      {action !== undefined && action !== null && <div className="empty-state-action">{action}</div>}
    </div>
  );
}
