// A drop-down in the look of the interface: a button showing the chosen value that opens a menu
// of the choices. The menu starts on the chosen entry, so the arrows continue from there.
import { ChevronDown } from 'lucide-react';
import { useCallback, type ReactNode } from 'react';
import { MenuItem } from '../../kit/MenuItem';
import { Popover } from '../../kit/Popover';
import { usePopover } from '../../kit/usePopover';
import './DropDown.css';

export interface DropDownOption<V extends string> {
  value: V;
  label: string;
  icon?: ReactNode;
  hint?: string;
}

export interface DropDownProps<V extends string> {
  value: V;
  options: readonly DropDownOption<V>[];
  onChange: (value: V) => void;
  /** What is being chosen: the button's name before the value, and the menu's name. */
  label: string;
  /** Fixed width in pixels. */
  width?: number;
  /** Shown when the value is none of the options. */
  placeholder?: string;
}

export function DropDown<V extends string>({ value, options, onChange, label, width, placeholder = '—' }: DropDownProps<V>) {
  const popover = usePopover();
  const current = options.find((option) => option.value === value);
  const shown = current?.label ?? placeholder;
  // Runs before the popover's own focusing, which then leaves the focus where it is.
  const focusChosen = useCallback((menu: HTMLDivElement | null) => {
    menu?.querySelector<HTMLElement>('[aria-checked="true"]')?.focus();
  }, []);
  const choose = (next: V) => {
    popover.close();
    if (next !== value) onChange(next);
  };
  return (
    <>
      <button
        type="button"
        className="dropdown-button field"
        style={width === undefined ? undefined : { width }}
        aria-label={`${label}: ${shown}`}
        title={label}
        aria-haspopup="menu"
        aria-expanded={popover.isOpen}
        onClick={popover.toggle}
        onKeyDown={(event) => {
          if ((event.key === 'ArrowDown' || event.key === 'ArrowUp') && !popover.isOpen) {
            event.preventDefault();
            popover.open(event.currentTarget);
          }
        }}
      >
        {current?.icon != null && <span className="dropdown-icon">{current.icon}</span>}
        <span className={current ? 'dropdown-value' : 'dropdown-value faint'}>{shown}</span>
        <ChevronDown className="dropdown-chevron" size={14} aria-hidden />
      </button>
      {popover.anchor && (
        <Popover anchor={popover.anchor} onClose={popover.close}>
          <div role="menu" aria-label={label} ref={focusChosen}>
            {options.map((option) => (
              <MenuItem
                key={option.value}
                icon={option.icon}
                label={option.label}
                hint={option.hint}
                checked={option.value === value}
                onSelect={() => choose(option.value)}
              />
            ))}
          </div>
        </Popover>
      )}
    </>
  );
}
