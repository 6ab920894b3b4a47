// Typed wrappers for the registration commands. The core validates, prices,
// numbers and posts; these only carry.

import { invoke } from '../../lib/bridge';
import type { PreparedDocument } from '../../documents/preparedDocument';

export type RegistrationMode = 'Direct' | 'Advance';
export type AdvanceMode = 'Cash' | 'Online' | 'Bank';

export interface GuestEntry {
  id: string | null;
  name: string;
  phone: string;
  email: string;
  idProofType: string;
  idProofNo: string;
  idProofImage: string;
  address: string;
  pincode: string;
  vehicleNo: string;
}

export interface RegistrationForm {
  bookingId: string | null;
  mode: RegistrationMode;
  roomIds: string[];
  guest: GuestEntry;
  arrivalDate: string;
  checkOutDate: string;
  arrivalTime: string;
  checkOutTime: string;
  advancePayment: number | null;
  paymentMode: AdvanceMode;
  members: { males: number | null; females: number | null; children: number | null };
  comingFrom: string;
  goingTo: string;
  purposeOfVisit: string;
  referenceBy: string;
  addons: Record<string, number>;
  discount: number | null;
  discountReason: string;
  narration: string;
  /** A reservation that holds no room yet: which room type, and how many rooms of it. */
  roomTypeId?: string | null;
  roomCount?: number;
}

export interface SelectableRoom {
  id: string;
  number: string;
  floor: string;
  status: string;
  typeName: string;
  price: number;
  booked: boolean;
}

export interface AddonChoice {
  id: string;
  name?: unknown;
  category?: unknown;
  price?: unknown;
}

export interface FormAnswer {
  form: RegistrationForm;
  title: string;
  receiptLabel: string;
  receiptNo: string;
  warning: string | null;
  status: string | null;
  passkeyRequired: boolean;
  rooms: SelectableRoom[];
  roomTypes: { id: string; name: string; price: number }[];
  addons: AddonChoice[];
}

export interface Quote {
  nights: number;
  roomCharges: number;
  addonCharges: number;
  serviceCharges: number;
  total: number;
  advance: number;
  discount: number;
  balance: number;
}

export interface SavedRegistration {
  booking: Record<string, unknown> & { id: string; status: string };
  customer: Record<string, unknown> & { id: string };
  receipt: PreparedDocument | null;
  notices: string[];
}

export interface ArrivalRow {
  bookingId: string;
  guestName: string;
  arrival: string;
  guests: string;
  bookedAt: string;
  advance: number;
}

export type PastGuest = Record<string, unknown> & { id: string; name?: unknown; phone?: unknown };

export const registrationForm = (bookingId: string | null) => invoke<FormAnswer>('registration_form', { bookingId });
export const registrationQuote = (form: RegistrationForm) => invoke<Quote>('registration_quote', { form });
/** `confirmOverbook`: save a reservation by room type even though a night of it is overbooked. */
export const registrationSave = (form: RegistrationForm, passkey?: string | null, confirmOverbook = false) =>
  invoke<SavedRegistration>('registration_save', { form, ...(passkey ? { passkey } : {}), ...(confirmOverbook ? { confirmOverbook } : {}) });
export const advanceReceiptDocument = (bookingId: string) => invoke<PreparedDocument>('advance_receipt_document', { bookingId });
export const registrationDocument = (form: RegistrationForm) => invoke<PreparedDocument>('registration_document', { form });
export const arrivalsList = () => invoke<{ count: number; rows: ArrivalRow[] }>('arrivals_list');
export const guestSuggestions = (text: string) => invoke<PastGuest[]>('guest_suggestions', { text });
