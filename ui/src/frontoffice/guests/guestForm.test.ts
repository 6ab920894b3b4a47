import { describe, expect, it } from 'vitest';
import { cleanDigits, cleanVehicle, formOf } from './guestForm';

describe('guest form cleaning', () => {
  it.each([
    ['98765-43210 99', 10, '9876543210'],
    ['411 001-9', 6, '411001'],
    ['abc', 6, ''],
  ])('keeps the digits of %s up to %i', (typed, limit, kept) => {
    expect(cleanDigits(typed, limit)).toBe(kept);
  });

  it('upper-cases vehicle numbers and keeps 13 characters', () => {
    expect(cleanVehicle('mh12ab1234xyz99')).toBe('MH12AB1234XYZ');
  });

  it('reads missing fields as empty and an empty ID type as Aadhaar', () => {
    expect(formOf({ id: 'c1', name: 'Asha', phone: '98', idProofImage: 'data:' })).toEqual({
      name: 'Asha',
      phone: '98',
      email: '',
      vehicleNo: '',
      address: '',
      pincode: '',
      idProofType: 'Aadhaar',
      idProofNo: '',
    });
  });
});
