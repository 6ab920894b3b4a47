// Cleaning of the company-identity fields while they are typed (the core cleans them again on save).

const PHONE_DIGITS = 10;
const GSTN_LENGTH = 15;

/** Digits only, at most ten. */
export function cleanPhone(typed: string): string {
  return typed.replace(/\D/g, '').slice(0, PHONE_DIGITS);
}

/**
 * Capitals A–Z and digits only, at most fifteen. Letters outside A–Z are
 * dropped before capitalising, so that "ß" does not turn into "SS".
 */
export function cleanGstn(typed: string): string {
  return typed
    .replace(/[^A-Za-z0-9]/g, '')
    .toUpperCase()
    .slice(0, GSTN_LENGTH);
}
