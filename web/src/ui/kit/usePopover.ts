// The owner's side of a popover: it exists while an anchor is held.
import { useCallback, useMemo, useState, type MouseEvent } from 'react';
import type { PopoverAnchor } from './Popover';

export interface PopoverController {
  anchor: PopoverAnchor | null;
  open(anchor: PopoverAnchor): void;
  close(): void;
  toggle(event: MouseEvent<Element>): void;
  isOpen: boolean;
}

export function usePopover(): PopoverController {
  const [anchor, setAnchor] = useState<PopoverAnchor | null>(null);
  const open = useCallback((next: PopoverAnchor) => setAnchor(next), []);
  const close = useCallback(() => setAnchor(null), []);
  const toggle = useCallback((event: MouseEvent<Element>) => {
    // The trigger often sits inside something clickable (a card, a row) that must not react too.
    event.stopPropagation();
    const target = event.currentTarget;
    setAnchor((current) => (current === null ? target : null));
  }, []);
  return useMemo(() => ({ anchor, open, close, toggle, isOpen: anchor !== null }), [anchor, open, close, toggle]);
}
