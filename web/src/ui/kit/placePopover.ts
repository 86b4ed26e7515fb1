// Where a popover goes, as a pure function of the anchor, the popover's measured size and the
// window, so that the rule can be checked without a layout engine.

export type Placement = 'bottom-start' | 'bottom-end' | 'top-start' | 'right-start';

export interface AnchorBox {
  top: number;
  left: number;
  right: number;
  bottom: number;
}

export interface Size {
  width: number;
  height: number;
}

/** Distance between the anchor and the popover. */
const GAP = 6;
/** Distance the popover keeps from the window's edges. */
const MARGIN = 8;

export function placePopover(
  anchor: AnchorBox,
  size: Size,
  viewport: Size,
  placement: Placement,
): { top: number; left: number } {
  let top =
    placement === 'right-start'
      ? anchor.top
      : placement === 'top-start'
        ? anchor.top - size.height - GAP
        : anchor.bottom + GAP;
  let left =
    placement === 'right-start'
      ? anchor.right + GAP
      : placement === 'bottom-end'
        ? anchor.right - size.width
        : anchor.left;

  if (top + size.height > viewport.height - MARGIN) {
    // Below the anchor there is no room: open above it. A side popover has nothing above its
    // anchor to avoid, so it only rises until its bottom clears the window's edge.
    const ceiling = placement === 'right-start' ? viewport.height : anchor.top;
    top = Math.max(MARGIN, ceiling - size.height - GAP);
  }
  if (top < MARGIN) top = MARGIN;
  if (left + size.width > viewport.width - MARGIN) left = viewport.width - size.width - MARGIN;
  if (left < MARGIN) left = MARGIN;
  return { top, left };
}
