import { isTone } from '../../core/helpers';

/** The style class that paints a tone; anything that is not a tone paints as stone. */
export function toneClass(tone: string | null | undefined): string {
  return `tone-${isTone(tone) ? tone : 'stone'}`;
}
