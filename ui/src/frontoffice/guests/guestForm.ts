// Input cleaning of the guest edit form as typed; the core cleans again on save.

import type { Guest, GuestForm } from '../frontofficeCommands';

export const ID_PROOF_TYPES = ['Aadhaar', 'PAN', 'Passport', 'Driving License', 'Voter ID', 'Other'];

export function cleanDigits(text: string, limit: number): string {
  return text.replace(/\D/g, '').slice(0, limit);
}

export function cleanVehicle(text: string): string {
  return Array.from(text.toUpperCase()).slice(0, 13).join('');
}

const text = (value: unknown) => (typeof value === 'string' ? value : '');

/** The form's fields from a stored guest; an empty ID type shows as "Aadhaar". */
export function formOf(guest: Guest): GuestForm {
  return {
    name: text(guest.name),
    phone: text(guest.phone),
    email: text(guest.email),
    vehicleNo: text(guest.vehicleNo),
    address: text(guest.address),
    pincode: text(guest.pincode),
    idProofType: text(guest.idProofType) || 'Aadhaar',
    idProofNo: text(guest.idProofNo),
  };
}
