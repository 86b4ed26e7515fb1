/** The nine colour tones of workstreams, boards, tags and statuses. */
export type Tone = 'stone' | 'lilac' | 'cream' | 'blush' | 'rose' | 'mint' | 'teal' | 'sky' | 'periwinkle';

export interface ToneInfo {
  readonly id: Tone;
  readonly label: string;
  readonly hex: string;
}

/** In swatch order. */
export const TONES: readonly ToneInfo[] = [
  { id: 'stone', label: 'Pietra', hex: '#F0EFEB' },
  { id: 'lilac', label: 'Lilla', hex: '#EAE4E9' },
  { id: 'cream', label: 'Crema', hex: '#FFF1E6' },
  { id: 'blush', label: 'Cipria', hex: '#FDE2E4' },
  { id: 'rose', label: 'Rosa', hex: '#FAD2E1' },
  { id: 'mint', label: 'Menta', hex: '#E2ECE9' },
  { id: 'teal', label: 'Acqua', hex: '#BEE1E6' },
  { id: 'sky', label: 'Cielo', hex: '#DFE7FD' },
  { id: 'periwinkle', label: 'Pervinca', hex: '#CDDAFD' },
];

export const TONE_IDS: readonly Tone[] = TONES.map((tone) => tone.id);

export function isTone(value: unknown): value is Tone {
  return typeof value === 'string' && (TONE_IDS as readonly string[]).includes(value);
}

/** The tone's entry, or undefined for a text that is not a tone. */
export function findTone(id: string | null | undefined): ToneInfo | undefined {
  return TONES.find((tone) => tone.id === id);
}

export function randomTone(): Tone {
  return TONE_IDS[Math.floor(Math.random() * TONE_IDS.length)];
}

export interface EmojiGroup {
  readonly label: string;
  readonly emojis: readonly string[];
}

/**
 * The icon picker's emoji, in display order. Some entries carry an invisible variation
 * selector (U+FE0F) or, in the technologist, a zero-width joiner (U+200D);
 * keep them when editing.
 */
export const EMOJI_GROUPS: readonly EmojiGroup[] = [
  {
    label: 'Lavoro',
    emojis: [
      '📋', '🗂️', '📁', '📌', '📎', '🧾', '📊', '📈', '📉', '🗃️', '🧮', '💼',
      '🏢', '🏷️', '🔖', '📦', '🗓️', '📅', '⏱️', '⏳', '🧭', '🗺️', '🎯', '🏁',
    ],
  },
  {
    label: 'Prodotto',
    emojis: [
      '🚀', '🛠️', '⚙️', '🔧', '🧩', '🧪', '🔬', '💡', '✨', '🔥', '⚡', '🌱',
      '🌊', '🏗️', '⛰️', '🐞', '🔒', '🔑', '🧠', '🤖', '📱', '💻', '🖥️', '🌐',
    ],
  },
  {
    label: 'Persone',
    emojis: [
      '👥', '🤝', '🙋', '💬', '📞', '📣', '🗣️', '✍️', '📝', '📖', '🎓', '🧑‍💻',
      '👀', '🙌', '👍', '❤️', '⭐', '🏆', '🎉', '☕', '🍩', '🧘', '🎨', '🎧',
    ],
  },
  {
    label: 'Simboli',
    emojis: [
      '✅', '☑️', '❗', '❓', '⚠️', '🛑', '🟢', '🟡', '🔴', '🔵', '🟣', '🟠',
      '⬜', '🔶', '🔷', '💎', '🧲', '🧿', '♻️', '➕', '🔁', '🔗', '📍', '🚩',
    ],
  },
];
