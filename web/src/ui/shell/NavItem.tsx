// A row of the sidebar that leads somewhere: reached by click, or by Enter when focused.
import type { KeyboardEvent, ReactNode } from 'react';
import { joinClasses } from '../../core/helpers/ids';

interface NavItemProps {
  icon: ReactNode;
  label: string;
  active?: boolean;
  count?: number;
  indent?: boolean;
  onOpen: () => void;
  /** Controls at the right, shown on hover or focus (buttons stop their own clicks). */
  actions?: ReactNode;
  /** Before the icon, e.g. a workstream's chevron. */
  lead?: ReactNode;
  className?: string;
}

export function NavItem({ icon, label, active, count, indent, onOpen, actions, lead, className }: NavItemProps) {
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Enter' && event.target === event.currentTarget) {
      event.preventDefault();
      onOpen();
    }
  };
  return (
    <div
      role="link"
      tabIndex={0}
      aria-current={active ? 'page' : undefined}
      className={joinClasses('nav-item', active && 'is-active', indent && 'is-indented', actions !== undefined && 'has-actions', className)}
      onClick={onOpen}
      onKeyDown={onKeyDown}
      title={label}
    >
      {lead}
      <span className="nav-item-icon" aria-hidden="true">
        {icon}
      </span>
      <span className="nav-item-label">{label}</span>
      {count !== undefined && count > 0 && <span className="nav-item-count">{count}</span>}
      {actions && <span className="nav-item-actions">{actions}</span>}
    </div>
  );
}
