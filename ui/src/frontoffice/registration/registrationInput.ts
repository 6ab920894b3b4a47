// The form's cleaning as typed; the core cleans again with the same rules
// (shared vectors in tests/vectors/registration_input.json).

const limit = (text: string, atMost: number) => Array.from(text).slice(0, atMost).join('');
const upperAscii = (text: string) => text.replace(/[a-z]/g, (c) => c.toUpperCase());

export const cleanPhone = (typed: string) => typed.replace(/\D/g, '').slice(0, 10);
export const cleanPincode = (typed: string) => typed.replace(/\D/g, '').slice(0, 6);
export const cleanVehicleNo = (typed: string) => upperAscii(limit(typed, 13));

export function cleanIdNumber(idType: string, typed: string): string {
  switch (idType) {
    case 'Aadhaar':
      return typed.replace(/\D/g, '').slice(0, 12);
    case 'PAN Card':
      return upperAscii(typed.replace(/[^A-Za-z0-9]/g, '')).slice(0, 10);
    case 'Passport':
      return upperAscii(typed.replace(/[^A-Za-z0-9]/g, '')).slice(0, 8);
    case 'Driving License':
      return upperAscii(limit(typed, 16));
    default:
      return typed;
  }
}

export const ID_TYPES: { value: string; placeholder: string }[] = [
  { value: 'Aadhaar', placeholder: '12-digit Aadhaar' },
  { value: 'PAN Card', placeholder: 'ABCDE1234F' },
  { value: 'Passport', placeholder: 'A1234567' },
  { value: 'Driving License', placeholder: 'DL Number' },
];

export const SCAN_TYPES = ['image/jpeg', 'image/png', 'image/webp', 'image/gif'];
export const SCAN_MAX_BYTES = 5 * 1024 * 1024;

/** Why a picked ID scan is refused before it is read, or null when it may be read. */
export function scanRefusal(file: { type: string; size: number }): string | null {
  if (!SCAN_TYPES.includes(file.type)) return 'Unsupported image type — please upload a JPEG, PNG, WebP, or GIF';
  if (file.size > SCAN_MAX_BYTES) return 'Image is too large (max 5 MB)';
  return null;
}

/** "Stay Days": N days after arrival (one when N is 0 or blank). */
export function checkOutAfter(arrivalDate: string, typed: string): string | null {
  const days = Number.parseInt(typed, 10);
  const step = Number.isFinite(days) && days > 0 ? days : 1;
  const [y, m, d] = arrivalDate.split('-').map(Number);
  if (!y || !m || !d) return null;
  const date = new Date(Date.UTC(y, m - 1, d + step));
  return date.toISOString().slice(0, 10);
}
