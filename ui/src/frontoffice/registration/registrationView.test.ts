import { describe, expect, it } from 'vitest';
import { amountOrNull, guestFromRecord, registrationRequest } from './registrationView';

describe('registration view helpers', () => {
  it.each([
    ['', null],
    ['  ', null],
    ['1500', 1500],
    ['12.5', 12.5],
    ['-4', 0],
    ['abc', null],
  ])('reads %j as %j', (typed, value) => {
    expect(amountOrNull(typed)).toBe(value);
  });

  it('copies a past guest whole, with its id and a default ID type', () => {
    expect(guestFromRecord({ id: 'c1', name: 'Asha', phone: '98', idProofImage: 'data:image/png;base64,AA', stray: 1 })).toEqual({
      id: 'c1',
      name: 'Asha',
      phone: '98',
      email: '',
      idProofType: 'Aadhaar',
      idProofNo: '',
      idProofImage: 'data:image/png;base64,AA',
      address: '',
      pincode: '',
      vehicleNo: '',
    });
  });

  it('reads the check-in and booking links', () => {
    expect(registrationRequest('?checkin=true')).toEqual({ checkin: true, bookingId: null });
    expect(registrationRequest('?bookingId=260314-HTL-0042')).toEqual({ checkin: false, bookingId: '260314-HTL-0042' });
  });
});
