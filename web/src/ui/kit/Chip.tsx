import type { MouseEvent, ReactNode } from 'react';
import { toneClass } from './tone';
import './Chip.css';

export interface ChipProps {
  tone?: string | null;
  label: string;
  icon?: ReactNode;
  small?: boolean;
  square?: boolean;
  onRemove?: () => void;
  onClick?: () => void;
  title?: string;
}

export function Chip({ tone, label, icon, small, square, onRemove, onClick, title }: ChipProps) {
  const classes = ['chip', toneClass(tone)];
  if (small) classes.push('chip-small');
  if (square) classes.push('chip-square');
  if (onClick) classes.push('chip-clickable');
  if (onRemove) classes.push('chip-removable');

  const content = (
    <>
      {icon != null && <span className="chip-icon">{icon}</span>}
      <span className="chip-label">{label}</span>
    </>
  );

  // The body and the remove button are siblings, so neither sits inside the other's button;
  // the remove click also stops here, so that a chip inside a clickable row removes and no more.
  const remove = (event: MouseEvent) => {
    event.stopPropagation();
    onRemove?.();
  };

  return (
    <span className={classes.join(' ')} title={title}>
      {onClick ? (
        <button type="button" className="chip-body" onClick={onClick}>
          {content}
        </button>
      ) : (
        <span className="chip-body">{content}</span>
      )}
      {onRemove && (
        <button type="button" className="chip-remove" aria-label="Rimuovi" title="Rimuovi" onClick={remove}>
          ×
        </button>
      )}
    </span>
  );
}
