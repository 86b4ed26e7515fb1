// The stack of open popovers and modals. One place decides which of them a key or a press
// belongs to, so that nested layers (a menu inside a dialog, a dialog over a menu) agree.
import { useLayoutEffect, useState, type RefObject } from 'react';

export type LayerKind = 'popover' | 'modal';

export interface Layer {
  readonly kind: LayerKind;
  /** Taken when the layer first renders: parents render before their children, while their
      effects run after them, so this is the only order that matches what the user opened. */
  readonly order: number;
  element: Element | null;
  /** A popover's anchor element: presses on it belong to the popover's owner. */
  anchor: Element | null;
  close: () => void;
}

const stack: Layer[] = [];
let lastOrder = 0;

function topModalIndex(): number {
  for (let i = stack.length - 1; i >= 0; i -= 1) if (stack[i].kind === 'modal') return i;
  return -1;
}

function insideLaterLayer(layer: Layer, node: Node): boolean {
  return stack.some((other) => other.order > layer.order && other.element?.contains(node) === true);
}

/** Escape closes the popovers standing above the topmost modal, or else that modal, and is then
    spent. A popover left open under a dialog opened from it waits for the dialog to go first. */
function onKeyDown(event: KeyboardEvent): void {
  if (event.key !== 'Escape' || event.defaultPrevented || event.isComposing) return;
  const modalIndex = topModalIndex();
  const popovers = stack.filter((layer, index) => layer.kind === 'popover' && index > modalIndex).reverse();
  const targets = popovers.length > 0 ? popovers : modalIndex >= 0 ? [stack[modalIndex]] : [];
  if (targets.length === 0) return;
  event.preventDefault();
  event.stopImmediatePropagation();
  for (const layer of targets) layer.close();
}

const dismissingPresses = new WeakSet<Event>();

/** Runs in the capture phase, before any element sees the press, because a popover stops the
    presses made inside it from travelling further. */
function onPress(event: MouseEvent): void {
  const target = event.target;
  if (!(target instanceof Node)) return;
  for (const layer of [...stack]) {
    if (layer.kind !== 'popover') continue;
    if (layer.element?.contains(target) || layer.anchor?.contains(target)) continue;
    if (insideLaterLayer(layer, target)) continue;
    dismissingPresses.add(event);
    layer.close();
  }
}

// Installed when the kit loads, ahead of any page-wide shortcut listener on the document, so
// that a spent Escape is stopped before those see it (listeners on the window come later anyway).
if (typeof document !== 'undefined') {
  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('mousedown', onPress, true);
}

export function addLayer(layer: Layer): () => void {
  let index = stack.length;
  while (index > 0 && stack[index - 1].order > layer.order) index -= 1;
  stack.splice(index, 0, layer);
  return () => {
    const at = stack.indexOf(layer);
    if (at >= 0) stack.splice(at, 1);
  };
}

/** Keeps the layer registered while the component is mounted, with its latest close handler. */
export function useLayer(
  kind: LayerKind,
  ref: RefObject<Element | null>,
  onClose: () => void,
  anchor: Element | null = null,
): Layer {
  const [layer] = useState<Layer>(() => {
    lastOrder += 1;
    return { kind, order: lastOrder, element: null, anchor, close: onClose };
  });
  useLayoutEffect(() => {
    layer.element = ref.current;
    layer.anchor = anchor;
    layer.close = onClose;
  });
  useLayoutEffect(() => addLayer(layer), [layer]);
  return layer;
}

export function isTopModal(layer: Layer): boolean {
  const index = topModalIndex();
  return index >= 0 && stack[index] === layer;
}

/** Whether the node sits in a layer opened after this one (a popover inside a dialog, say). */
export function isInLayerAbove(layer: Layer, node: Node): boolean {
  return insideLaterLayer(layer, node);
}

/** Whether the node lies in a popover or dialog (their roots carry `data-layer`), registered or
    still mounting. */
export function isLayerElement(node: Element): boolean {
  return node.closest('[data-layer]') !== null;
}

/** Whether this press already closed a popover: a dialog's backdrop then leaves it at that. */
export function pressDismissedPopover(event: Event): boolean {
  return dismissingPresses.has(event);
}

// Where focus went when a layer closed with the focus inside it. A dialog opened from a menu item
// remembers that item, which is gone by the time the dialog closes; the handoff leads it on to
// where the menu put the focus instead.
const handoffs = new WeakMap<Element, Element>();

export function noteFocusHandoff(root: Element, target: Element | null): void {
  if (target) handoffs.set(root, target);
}

export function focusReturnTarget(element: Element | null): HTMLElement | null {
  let current = element;
  for (let hops = 0; current && !current.isConnected && hops < 8; hops += 1) {
    let node: Element | null = current;
    let next: Element | null = null;
    while (node && !next) {
      next = handoffs.get(node) ?? null;
      node = node.parentElement;
    }
    current = next;
  }
  return current instanceof HTMLElement && current.isConnected ? current : null;
}

/** Puts the focus on the element marked for autofocus inside root, or on root itself, unless the
    focus is already inside (a field that focused itself on mount). */
export function focusInto(root: HTMLElement): void {
  if (root.contains(document.activeElement)) return;
  const marked = root.querySelector<HTMLElement>('[data-autofocus], [autofocus]');
  (marked ?? root).focus();
}

const TABBABLE = [
  'a[href]',
  'button:not([disabled])',
  'input:not([disabled]):not([type="hidden"])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[tabindex]:not([tabindex="-1"])',
  '[contenteditable="true"]',
].join(', ');

interface TabKey {
  key: string;
  shiftKey: boolean;
  preventDefault(): void;
}

function follows(node: Node, other: Node): boolean {
  return (node.compareDocumentPosition(other) & Node.DOCUMENT_POSITION_PRECEDING) !== 0;
}

/** Keeps Tab and Shift+Tab cycling inside root: the next tabbable element in document order,
    wrapping at both ends. Returns whether the key was a Tab. */
export function cycleTab(root: HTMLElement, event: TabKey): boolean {
  if (event.key !== 'Tab') return false;
  event.preventDefault();
  const items = [...root.querySelectorAll<HTMLElement>(TABBABLE)].filter(
    (item) => item.tabIndex >= 0 && !item.closest('[hidden], [inert]'),
  );
  if (items.length === 0) return true;
  const active = document.activeElement;
  const from = active && root.contains(active) ? active : null;
  let next: HTMLElement | undefined;
  if (event.shiftKey) {
    next = (from ? items.filter((item) => follows(from, item)).pop() : undefined) ?? items[items.length - 1];
  } else {
    next = (from ? items.find((item) => item !== from && follows(item, from)) : undefined) ?? items[0];
  }
  next.focus();
  return true;
}
