// What the forms that choose a password or a passkey check as typed. The core
// stores what it is given (a password of at least four characters, any
// passkey); these keep a mistyped or too weak secret from reaching it.

/** A secret typed twice: the entry and its confirmation. */
export interface SecretPair {
  first: string;
  second: string;
}

export const EMPTY_PAIR: SecretPair = { first: '', second: '' };

export const PASSWORDS_DIFFER = 'Passwords do not match';
export const PASSKEYS_DIFFER = 'Passkeys do not match';
export const PASSKEY_FORMAT = 'Passkey must be 4 to 8 digits';

const PASSKEY_DIGITS = { fewest: 4, most: 8 };

/**
 * The confirmation's error: shown as soon as it departs from the entry, and
 * once the form was submitted for any difference (a confirmation still being
 * typed is not yet wrong).
 */
export function mismatchError({ first, second }: SecretPair, submitted: boolean, differ: string): string | null {
  if (first === second) return null;
  return submitted || !first.startsWith(second) ? differ : null;
}

export function passwordLengthError(password: string, shortest: number): string | null {
  return password.length < shortest ? `Password must be at least ${shortest} characters` : null;
}

export function passkeyFormatError(passkey: string): string | null {
  const digitsOnly = /^\d*$/.test(passkey);
  return digitsOnly && passkey.length >= PASSKEY_DIGITS.fewest && passkey.length <= PASSKEY_DIGITS.most ? null : PASSKEY_FORMAT;
}

/** A passkey as it is typed: digits only, at most eight. */
export function cleanPasskey(typed: string): string {
  return typed.replace(/\D/g, '').slice(0, PASSKEY_DIGITS.most);
}
