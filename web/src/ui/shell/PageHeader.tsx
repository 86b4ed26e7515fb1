// The bar at the top of every page: a title area, a spacer and the page's actions.
import type { ReactNode } from 'react';
import './PageHeader.css';

export function PageHeader({ title, actions }: { title: ReactNode; actions?: ReactNode }) {
  return (
    <header className="page-header">
      <div className="page-header-title" data-drag-region="">
        {title}
      </div>
      <div className="page-header-spacer" data-drag-region="" />
      {actions && <div className="page-header-actions">{actions}</div>}
    </header>
  );
}
