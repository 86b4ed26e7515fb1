/** Up to two letters from a name: the first letters of its first two words, or "?" for no words. */
export function initials(name: string | null | undefined): string {
  const words = (name ?? '').trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return '?';
  // Whole code points, so that a name starting with an emoji or an astral letter is not split.
  const first = (word: string | undefined) => (word ? Array.from(word)[0] : '');
  return (first(words[0]) + first(words[1])).toUpperCase();
}
