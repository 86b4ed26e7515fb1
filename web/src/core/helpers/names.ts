const NAME_MAX_LENGTH = 80;
const PASSWORD_MIN_LENGTH = 8;
const PASSWORD_MAX_LENGTH = 200;

export function normalizeName(text: string): string {
  return text.trim().replace(/\s+/g, ' ');
}

/** The problem with a user name, or null when it can be used. */
export function validateName(text: string): string | null {
  const name = normalizeName(text);
  if (!name) return 'Inserisci il tuo nome.';
  if (name.length > NAME_MAX_LENGTH) return 'Il nome è troppo lungo (max 80 caratteri).';
  return null;
}

/**
 * The problem with a password, or null. With `required` false an empty password passes,
 * but a short one is still refused.
 */
export function validatePassword(text: string, required = true): string | null {
  if (!text) return required ? 'Inserisci la password.' : null;
  if (text.length < PASSWORD_MIN_LENGTH) return 'La password deve avere almeno 8 caratteri.';
  if (text.length > PASSWORD_MAX_LENGTH) return 'La password è troppo lunga.';
  return null;
}
