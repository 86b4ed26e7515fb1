import { describe, expect, it } from 'vitest';
import { placePopover, type Placement } from './placePopover';

const viewport = { width: 1000, height: 800 };
const size = { width: 240, height: 300 };

describe('placePopover', () => {
  it.each<[string, Placement, { top: number; left: number; right: number; bottom: number }, { top: number; left: number }]>([
    ['bottom-start: under the anchor, left edges aligned', 'bottom-start', { top: 100, left: 200, right: 300, bottom: 130 }, { top: 136, left: 200 }],
    ['bottom-end: under the anchor, right edges aligned', 'bottom-end', { top: 100, left: 400, right: 500, bottom: 130 }, { top: 136, left: 260 }],
    ['top-start: above the anchor', 'top-start', { top: 500, left: 200, right: 300, bottom: 530 }, { top: 194, left: 200 }],
    ['right-start: beside the anchor, tops aligned', 'right-start', { top: 100, left: 200, right: 300, bottom: 130 }, { top: 100, left: 306 }],
    ['near the bottom edge it flips above the anchor', 'bottom-start', { top: 600, left: 200, right: 300, bottom: 630 }, { top: 294, left: 200 }],
    ['bottom-end near the bottom flips too', 'bottom-end', { top: 600, left: 400, right: 500, bottom: 630 }, { top: 294, left: 260 }],
    ['a flip with no room above is clamped to the top margin', 'bottom-start', { top: 250, left: 200, right: 300, bottom: 600 }, { top: 8, left: 200 }],
    ['right-start near the bottom is lifted to 6 px above the window bottom', 'right-start', { top: 700, left: 200, right: 300, bottom: 730 }, { top: 494, left: 306 }],
    ['top-start with no room above is clamped to 8 px', 'top-start', { top: 100, left: 200, right: 300, bottom: 130 }, { top: 8, left: 200 }],
    ['near the right edge it is pushed left to 8 px inside', 'bottom-start', { top: 100, left: 900, right: 980, bottom: 130 }, { top: 136, left: 752 }],
    ['right-start near the right edge is pushed left as well', 'right-start', { top: 100, left: 800, right: 900, bottom: 130 }, { top: 100, left: 752 }],
    ['bottom-end past the left edge is pushed right to 8 px', 'bottom-end', { top: 100, left: 0, right: 100, bottom: 130 }, { top: 136, left: 8 }],
    ['a point anchor opens at the point', 'bottom-start', { top: 50, left: 60, right: 60, bottom: 50 }, { top: 56, left: 60 }],
  ])('%s', (_name, placement, anchor, expected) => {
    expect(placePopover(anchor, size, viewport, placement)).toEqual(expected);
  });

  it('keeps a popover taller than the window at the top margin', () => {
    expect(placePopover({ top: 100, left: 10, right: 50, bottom: 120 }, { width: 240, height: 900 }, viewport, 'bottom-start')).toEqual({
      top: 8,
      left: 10,
    });
  });
});
