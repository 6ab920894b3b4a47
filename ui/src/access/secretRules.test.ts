import { describe, expect, it } from 'vitest';
import { cleanPasskey, mismatchError, passkeyFormatError, passwordLengthError, PASSWORDS_DIFFER } from './secretRules';

describe('a secret typed twice', () => {
  it.each([
    { first: 'harbour42', second: '', submitted: false, shown: null },
    { first: 'harbour42', second: 'harb', submitted: false, shown: null },
    { first: 'harbour42', second: 'harx', submitted: false, shown: PASSWORDS_DIFFER },
    { first: 'harbour42', second: 'harbour42!', submitted: false, shown: PASSWORDS_DIFFER },
    { first: 'harbour42', second: 'harb', submitted: true, shown: PASSWORDS_DIFFER },
    { first: 'harbour42', second: '', submitted: true, shown: PASSWORDS_DIFFER },
    { first: 'harbour42', second: 'harbour42', submitted: true, shown: null },
    { first: '', second: '', submitted: true, shown: null },
  ])('$first / $second (submitted: $submitted) → $shown', ({ first, second, submitted, shown }) => {
    expect(mismatchError({ first, second }, submitted, PASSWORDS_DIFFER)).toBe(shown);
  });
});

describe('what a new password and passkey must be', () => {
  it.each([
    ['1234567', 'Password must be at least 8 characters'],
    ['12345678', null],
    ['  spaced  ', null],
  ])('password %j → %s', (password, shown) => {
    expect(passwordLengthError(password, 8)).toBe(shown);
  });

  it.each([
    ['', false],
    ['123', false],
    ['1234', true],
    ['12345678', true],
    ['123456789', false],
    ['12a4', false],
  ])('passkey %j is accepted: %s', (passkey, accepted) => {
    expect(passkeyFormatError(passkey) === null).toBe(accepted);
  });

  it.each([
    ['24-68', '2468'],
    ['1234 5678 90', '12345678'],
    ['abcd', ''],
  ])('a passkey typed as %j keeps %j', (typed, kept) => {
    expect(cleanPasskey(typed)).toBe(kept);
  });
});
