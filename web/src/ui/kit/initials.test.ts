import { describe, expect, it } from 'vitest';
import { initials } from './initials';
import { toneClass } from './tone';

describe('initials', () => {
  it.each([
    ['  anna  maria rossi ', 'AM'],
    ['Luca', 'L'],
    ['élodie durand', 'ÉD'],
    ['', '?'],
    ['   ', '?'],
    [undefined, '?'],
    ['🙂 bob', '🙂B'],
  ])('%j → %s', (name, expected) => {
    expect(initials(name)).toBe(expected);
  });
});

describe('toneClass', () => {
  it.each([
    ['mint', 'tone-mint'],
    ['periwinkle', 'tone-periwinkle'],
    [null, 'tone-stone'],
    [undefined, 'tone-stone'],
    ['purple', 'tone-stone'],
  ])('%j → %s', (tone, expected) => {
    expect(toneClass(tone)).toBe(expected);
  });
});
