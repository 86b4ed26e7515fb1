// A dialog over a dimmed backdrop. It holds the focus while open and gives it back on closing.
import {
  useEffect,
  useId,
  useLayoutEffect,
  useRef,
  useState,
  type KeyboardEvent,
  type MouseEvent,
  type ReactNode,
  type SyntheticEvent,
} from 'react';
import { createPortal } from 'react-dom';
import { X } from 'lucide-react';
import {
  cycleTab,
  focusInto,
  focusReturnTarget,
  isLayerElement,
  isTopModal,
  noteFocusHandoff,
  pressDismissedPopover,
  useLayer,
} from './layers';
import './Modal.css';

export interface ModalProps {
  title?: string;
  icon?: ReactNode;
  width?: number;
  footer?: ReactNode;
  onClose: () => void;
  className?: string;
  children: ReactNode;
}

// The owners of a dialog in the React tree (a card, a row) must not take its presses as theirs.
function keepInside(event: SyntheticEvent): void {
  event.stopPropagation();
}

export function Modal({ title, icon, width = 560, footer, onClose, className, children }: ModalProps) {
  const dialogRef = useRef<HTMLDivElement>(null);
  const backdropRef = useRef<HTMLDivElement>(null);
  const titleId = useId();
  // Read while rendering: by the time effects run, a field inside may already have the focus.
  const [focusBefore] = useState<Element | null>(() => document.activeElement);
  const layer = useLayer('modal', backdropRef, onClose);
  // Where the current press on the backdrop began and ended; a click closes only when both
  // were on the backdrop itself, so that selecting text and overshooting keeps the dialog.
  const press = useRef<{ down: EventTarget | null; up: EventTarget | null }>({ down: null, up: null });

  useLayoutEffect(() => {
    const dialog = dialogRef.current;
    if (!dialog) return;
    focusInto(dialog);
    return () => {
      const target = focusReturnTarget(focusBefore);
      noteFocusHandoff(dialog, target);
      target?.focus();
    };
  }, [focusBefore]);

  // Focus that lands on the page behind the topmost dialog (a Tab from the body, say) is brought
  // back inside. Focus moving into another layer is left alone: a dialog or popover opening
  // above this one focuses its content before it has registered as a layer.
  useEffect(() => {
    const onFocusIn = (event: FocusEvent) => {
      const dialog = dialogRef.current;
      const target = event.target;
      if (!dialog || !(target instanceof Element) || !isTopModal(layer)) return;
      if (isLayerElement(target)) return;
      focusInto(dialog);
    };
    document.addEventListener('focusin', onFocusIn);
    return () => document.removeEventListener('focusin', onFocusIn);
  }, [layer]);

  const onBackdropMouseDown = (event: MouseEvent<HTMLDivElement>) => {
    const onBackdrop = event.target === event.currentTarget;
    // A press that only dismissed a popover ends there.
    press.current = { down: onBackdrop && !pressDismissedPopover(event.nativeEvent) ? event.target : null, up: null };
    // Keep the focus in the dialog rather than letting the press drop it on the page.
    if (onBackdrop) event.preventDefault();
    event.stopPropagation();
  };
  const onBackdropMouseUp = (event: MouseEvent<HTMLDivElement>) => {
    press.current.up = event.target;
  };
  const onBackdropClick = (event: MouseEvent<HTMLDivElement>) => {
    event.stopPropagation();
    const { down, up } = press.current;
    press.current = { down: null, up: null };
    const backdrop = event.currentTarget;
    if (event.target === backdrop && down === backdrop && (up ?? event.target) === backdrop) onClose();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const dialog = dialogRef.current;
    if (!dialog || event.defaultPrevented || !dialog.contains(event.target as Node)) return;
    cycleTab(dialog, event);
  };

  return createPortal(
    <div
      ref={backdropRef}
      className="modal-backdrop"
      data-layer=""
      onMouseDown={onBackdropMouseDown}
      onMouseUp={onBackdropMouseUp}
      onClick={onBackdropClick}
      onPointerDown={keepInside}
      onDoubleClick={keepInside}
      onContextMenu={keepInside}
    >
      <div
        ref={dialogRef}
        className={className ? `modal ${className}` : 'modal'}
        style={{ maxWidth: width }}
        role="dialog"
        aria-modal="true"
        aria-labelledby={title ? titleId : undefined}
        tabIndex={-1}
        onKeyDown={onKeyDown}
      >
        <div className="modal-head">
          {icon !== undefined && <span className="modal-icon">{icon}</span>}
          {title ? (
            <h2 className="modal-title" id={titleId}>
              {title}
            </h2>
          ) : (
            <span className="modal-title" />
          )}
          <button type="button" className="icon-btn" aria-label="Chiudi" title="Chiudi" onClick={onClose}>
            <X size={16} aria-hidden />
          </button>
        </div>
        <div className="modal-body">{children}</div>
        {footer !== undefined && <div className="modal-foot">{footer}</div>}
      </div>
    </div>,
    document.body,
  );
}
