// Small pieces of the registration views that carry no business rule.

import type { GuestEntry, PastGuest } from './registrationCommands';

/** A number field's value: null while blank, the number otherwise (never below 0). */
export function amountOrNull(typed: string): number | null {
  if (typed.trim() === '') return null;
  const value = Number(typed);
  return Number.isFinite(value) ? Math.max(0, value) : null;
}

/** "1 Night", "3 Nights". */
export const nightsText = (nights: number) => `${nights} ${nights === 1 ? 'Night' : 'Nights'}`;

const text = (value: unknown) => (typeof value === 'string' ? value : '');

/** A past guest copied whole into the form, its id included. */
export function guestFromRecord(guest: PastGuest): GuestEntry {
  return {
    id: guest.id,
    name: text(guest.name),
    phone: text(guest.phone),
    email: text(guest.email),
    idProofType: text(guest.idProofType) || 'Aadhaar',
    idProofNo: text(guest.idProofNo),
    idProofImage: text(guest.idProofImage),
    address: text(guest.address),
    pincode: text(guest.pincode),
    vehicleNo: text(guest.vehicleNo),
  };
}

/** Route parameters the Reception screen acts on once, then removes. */
export function registrationRequest(search: string): { checkin: boolean; bookingId: string | null } {
  const params = new URLSearchParams(search);
  return { checkin: params.get('checkin') === 'true', bookingId: params.get('bookingId') };
}
