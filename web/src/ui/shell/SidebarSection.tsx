import type { ReactNode } from 'react';
import { Plus } from 'lucide-react';

interface SidebarSectionProps {
  label: string;
  icon?: ReactNode;
  /** The section's plus button: its tooltip and what it does. */
  add?: { label: string; onAdd: () => void };
  children: ReactNode;
}

export function SidebarSection({ label, icon, add, children }: SidebarSectionProps) {
  return (
    <section className="sidebar-section" aria-label={label}>
      <div className="sidebar-section-head">
        {icon}
        <span className="sidebar-section-label">{label}</span>
        {add && (
          <button type="button" className="icon-btn sidebar-section-add" aria-label={add.label} title={add.label} onClick={add.onAdd}>
            <Plus size={14} />
          </button>
        )}
      </div>
      {children}
    </section>
  );
}
