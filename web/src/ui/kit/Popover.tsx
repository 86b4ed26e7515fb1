// A floating panel anchored to an element, a rectangle or a point, drawn over everything in a
// portal so that no clipping ancestor cuts it.
import {
  useLayoutEffect,
  useRef,
  useState,
  type CSSProperties,
  type KeyboardEvent,
  type ReactNode,
  type SyntheticEvent,
} from 'react';
import { createPortal } from 'react-dom';
import { cycleTab, focusInto, focusReturnTarget, isInLayerAbove, noteFocusHandoff, useLayer } from './layers';
import { placePopover, type AnchorBox, type Placement } from './placePopover';
import './Popover.css';

export type { Placement } from './placePopover';
export type PopoverAnchor = Element | DOMRect | { x: number; y: number };

export interface PopoverProps {
  anchor: PopoverAnchor;
  placement?: Placement;
  width?: number;
  onClose: () => void;
  className?: string;
  children: ReactNode;
}

function anchorBox(anchor: PopoverAnchor): AnchorBox {
  if (anchor instanceof Element) return anchor.getBoundingClientRect();
  if ('left' in anchor) return anchor;
  return { top: anchor.y, bottom: anchor.y, left: anchor.x, right: anchor.x };
}

const MENU_ITEM = '[role="menuitem"]:not([aria-disabled="true"]), [role="menuitemcheckbox"]:not([aria-disabled="true"])';

// Presses inside the popover belong to it; the components that own it in the React tree (a card,
// a row) must not take them as their own clicks.
function keepInside(event: SyntheticEvent): void {
  event.stopPropagation();
}

export function Popover({ anchor, placement = 'bottom-start', width, onClose, className, children }: PopoverProps) {
  const ref = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState<{ top: number; left: number } | null>(null);
  // Read while rendering: by the time effects run, a field inside may already have taken the focus.
  const [focusBefore] = useState<Element | null>(() => document.activeElement);
  const anchorElement = anchor instanceof Element ? anchor : null;
  const layer = useLayer('popover', ref, onClose, anchorElement);

  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    const place = () => {
      const next = placePopover(
        anchorBox(anchor),
        { width: element.offsetWidth, height: element.offsetHeight },
        { width: window.innerWidth, height: window.innerHeight },
        placement,
      );
      setPosition((current) => (current && current.top === next.top && current.left === next.left ? current : next));
    };
    place();
    window.addEventListener('resize', place);
    // Content that grows or shrinks (a filtered list) must stay clear of the window's edges.
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(place);
    observer?.observe(element);
    return () => {
      window.removeEventListener('resize', place);
      observer?.disconnect();
    };
  }, [anchor, placement, width]);

  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    focusInto(element);
    return () => {
      const active = document.activeElement;
      // A press elsewhere has already put the focus where the user wants it; focus in a popover
      // opened from this one is still this one's to give back.
      const ours = !active || active === document.body || element.contains(active) || isInLayerAbove(layer, active);
      if (!ours) return;
      const target = focusReturnTarget(focusBefore);
      noteFocusHandoff(element, target);
      target?.focus();
    };
  }, [focusBefore, layer]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const element = ref.current;
    if (!element || event.defaultPrevented) return;
    if (event.key === 'Tab' && element.contains(event.target as Node)) {
      cycleTab(element, event);
      return;
    }
    // From the panel itself, the arrows step into its menu; between items the items step.
    if (event.target === element && (event.key === 'ArrowDown' || event.key === 'ArrowUp')) {
      const items = element.querySelectorAll<HTMLElement>(MENU_ITEM);
      const item = event.key === 'ArrowDown' ? items[0] : items[items.length - 1];
      if (item) {
        event.preventDefault();
        item.focus();
      }
    }
  };

  const style: CSSProperties = {
    top: position?.top ?? 0,
    left: position?.left ?? 0,
    ...(width === undefined ? {} : { width, minWidth: 0, maxWidth: 'calc(100vw - 16px)' }),
  };

  return createPortal(
    <div
      ref={ref}
      className={['popover', position ? 'is-placed' : '', className ?? ''].filter(Boolean).join(' ')}
      style={style}
      data-layer=""
      tabIndex={-1}
      onMouseDown={keepInside}
      onPointerDown={keepInside}
      onClick={keepInside}
      onDoubleClick={keepInside}
      onContextMenu={keepInside}
      onKeyDown={onKeyDown}
    >
      {children}
    </div>,
    document.body,
  );
}
