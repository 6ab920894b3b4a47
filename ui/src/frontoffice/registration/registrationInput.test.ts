import { describe, expect, it } from 'vitest';
import vectorsJson from '../../../../tests/vectors/registration_input.json';
import { checkOutAfter, cleanIdNumber, cleanPhone, cleanPincode, cleanVehicleNo, scanRefusal } from './registrationInput';

// The same vectors the core's tests read.
interface Vector {
  typed: string;
  clean: string;
}
const vectors: { phone: Vector[]; pincode: Vector[]; vehicleNo: Vector[]; idNumber: (Vector & { type: string })[] } = vectorsJson;

describe('registration input', () => {
  it.each([
    ['phone', cleanPhone],
    ['pincode', cleanPincode],
    ['vehicleNo', cleanVehicleNo],
  ] as const)('cleans %s as the core does', (field, clean) => {
    for (const v of vectors[field]) expect(clean(v.typed), v.typed).toBe(v.clean);
  });

  it('cleans ID numbers by type', () => {
    for (const v of vectors.idNumber) expect(cleanIdNumber(v.type, v.typed), v.type).toBe(v.clean);
  });

  it('refuses a scan before reading it', () => {
    expect(scanRefusal({ type: 'image/png', size: 5 * 1024 * 1024 })).toBeNull();
    expect(scanRefusal({ type: 'image/png', size: 5 * 1024 * 1024 + 1 })).toBe('Image is too large (max 5 MB)');
    expect(scanRefusal({ type: 'application/pdf', size: 10 })).toBe('Unsupported image type — please upload a JPEG, PNG, WebP, or GIF');
  });

  it('sets the check-out from the stay days', () => {
    expect(checkOutAfter('2026-02-27', '3')).toBe('2026-03-02');
    expect(checkOutAfter('2026-02-27', '')).toBe('2026-02-28');
    expect(checkOutAfter('2026-02-27', '0')).toBe('2026-02-28');
  });
});
