import { afterEach, describe, expect, it, vi } from 'vitest';
import { EMOJI_GROUPS, TONES, TONE_IDS, findTone, isTone, randomTone } from './palette';

describe('tones', () => {
  it('lists nine distinct tones in swatch order', () => {
    expect(TONE_IDS).toEqual(['stone', 'lilac', 'cream', 'blush', 'rose', 'mint', 'teal', 'sky', 'periwinkle']);
    expect(new Set(TONES.map((tone) => tone.label)).size).toBe(9);
    for (const tone of TONES) expect(tone.hex).toMatch(/^#[0-9A-F]{6}$/);
  });

  it('recognises tone ids only', () => {
    expect(findTone('teal')).toEqual({ id: 'teal', label: 'Acqua', hex: '#BEE1E6' });
    expect(findTone('red')).toBeUndefined();
    expect(findTone(null)).toBeUndefined();
    expect(isTone('periwinkle')).toBe(true);
    expect(isTone('Periwinkle')).toBe(false);
    expect(isTone(3)).toBe(false);
  });
});

describe('randomTone', () => {
  afterEach(() => {
    vi.restoreAllMocks();
  });

  it.each([
    [0, 'stone'],
    [0.5, 'rose'],
    [0.999999, 'periwinkle'],
  ])('maps Math.random() = %d to %s', (value, expected) => {
    vi.spyOn(Math, 'random').mockReturnValue(value);
    expect(randomTone()).toBe(expected);
  });

  it('reaches every tone', () => {
    const seen = new Set(Array.from({ length: 500 }, () => randomTone()));
    expect([...seen].sort()).toEqual([...TONE_IDS].sort());
  });
});

describe('EMOJI_GROUPS', () => {
  const segmenter = new Intl.Segmenter('it', { granularity: 'grapheme' });

  it('has the four groups of 24 single emoji, with no repeats', () => {
    expect(EMOJI_GROUPS.map((group) => group.label)).toEqual(['Lavoro', 'Prodotto', 'Persone', 'Simboli']);
    for (const group of EMOJI_GROUPS) expect(group.emojis).toHaveLength(24);
    const all = EMOJI_GROUPS.flatMap((group) => group.emojis);
    expect(new Set(all).size).toBe(all.length);
    // A lost joiner would split an emoji into two pictures.
    for (const emoji of all) expect([...segmenter.segment(emoji)]).toHaveLength(1);
  });

  it('keeps the joiner of the technologist and the variation selectors', () => {
    const people = EMOJI_GROUPS[2].emojis;
    expect(people).toContain('\u{1F9D1}\u200D\u{1F4BB}');
    expect(EMOJI_GROUPS[0].emojis[1]).toBe('\u{1F5C2}\uFE0F');
    expect(EMOJI_GROUPS[3].emojis.filter((emoji) => emoji.endsWith('\uFE0F'))).toEqual(['☑️', '⚠️', '♻️']);
  });
});
