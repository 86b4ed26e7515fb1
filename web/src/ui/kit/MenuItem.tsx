// One choice in a menu. Items are reached with the arrow keys rather than Tab, as in a desktop
// menu, so each is focusable only programmatically.
import type { KeyboardEvent, ReactNode } from 'react';
import { Check } from 'lucide-react';
import './Menu.css';

export interface MenuItemProps {
  icon?: ReactNode;
  label: string;
  hint?: string;
  checked?: boolean;
  danger?: boolean;
  disabled?: boolean;
  onSelect: () => void;
}

const ITEM = '[role="menuitem"], [role="menuitemcheckbox"]';

function stepTo(current: HTMLElement, key: string): HTMLElement | null {
  const menu = current.closest('[role="menu"]') ?? current.parentElement;
  if (!menu) return null;
  const items = [...menu.querySelectorAll<HTMLElement>(ITEM)].filter(
    (item) => item.getAttribute('aria-disabled') !== 'true' && item.closest('[role="menu"]') === current.closest('[role="menu"]'),
  );
  if (items.length === 0) return null;
  if (key === 'Home') return items[0];
  if (key === 'End') return items[items.length - 1];
  const index = items.indexOf(current);
  if (key === 'ArrowDown') return items[(index + 1) % items.length];
  return items[index <= 0 ? items.length - 1 : index - 1];
}

export function MenuItem({ icon, label, hint, checked, danger, disabled, onSelect }: MenuItemProps) {
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      if (!disabled) onSelect();
      return;
    }
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp' || event.key === 'Home' || event.key === 'End') {
      const next = stepTo(event.currentTarget, event.key);
      if (next) {
        event.preventDefault();
        next.focus();
      }
    }
  };
  const className = ['menu-item', danger ? 'is-danger' : '', disabled ? 'is-disabled' : ''].filter(Boolean).join(' ');
  return (
    <div
      role={checked === undefined ? 'menuitem' : 'menuitemcheckbox'}
      aria-checked={checked}
      aria-disabled={disabled || undefined}
      tabIndex={-1}
      className={className}
      onClick={disabled ? undefined : onSelect}
      onKeyDown={onKeyDown}
    >
      {icon !== undefined && <span className="menu-item-icon">{icon}</span>}
      <span className="menu-item-label">{label}</span>
      {hint && <span className="menu-item-hint">{hint}</span>}
      {checked && <Check className="menu-item-check" size={14} aria-hidden />}
    </div>
  );
}
