import { describe, expect, it } from 'vitest';
import { normalizeName, validateName, validatePassword } from './names';

const TOO_SHORT = 'La password deve avere almeno 8 caratteri.';
const TOO_LONG = 'La password è troppo lunga.';
const MISSING = 'Inserisci la password.';

describe('normalizeName', () => {
  it.each([
    ['  Anna   Maria\tRossi \n', 'Anna Maria Rossi'],
    ['Luca', 'Luca'],
    ['   ', ''],
  ])('%j → %j', (text, expected) => {
    expect(normalizeName(text)).toBe(expected);
  });
});

describe('validateName', () => {
  it.each([
    ['', 'Inserisci il tuo nome.'],
    [' \t ', 'Inserisci il tuo nome.'],
    ['Anna', null],
    ['a'.repeat(80), null],
    // Spaces that normalisation removes do not count.
    [`  ${'a'.repeat(40)}     ${'b'.repeat(39)}  `, null],
    ['a'.repeat(81), 'Il nome è troppo lungo (max 80 caratteri).'],
  ])('%j → %j', (text, expected) => {
    expect(validateName(text)).toBe(expected);
  });
});

describe('validatePassword', () => {
  it.each([
    ['', true, MISSING],
    ['', false, null],
    ['1234567', true, TOO_SHORT],
    ['1234567', false, TOO_SHORT],
    ['       ', false, TOO_SHORT],
    ['12345678', true, null],
    ['x'.repeat(200), true, null],
    ['x'.repeat(201), false, TOO_LONG],
    // Four emoji are eight UTF-16 code units.
    ['🔑🔑🔑🔑', true, null],
    ['🔑🔑🔑', true, TOO_SHORT],
  ])('(%j, %s) → %j', (text, required, expected) => {
    expect(validatePassword(text, required)).toBe(expected);
  });

  it('requires a password by default', () => {
    expect(validatePassword('')).toBe(MISSING);
  });
});
