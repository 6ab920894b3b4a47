// Typed wrappers for the check-out commands. The core prices, validates,
// posts and settles; these only carry.

import { invoke } from '../../lib/bridge';
import type { PreparedDocument } from '../../documents/preparedDocument';

export type SettlementMethod = 'Cash' | 'Online' | 'Bank' | 'Credit';

export interface CheckedInStay {
  bookingId: string;
  reference: string;
  guestName: string;
  rooms: string;
}

export interface CheckoutSession {
  checkOutDate: string;
  checkOutTime: string;
  discount: number;
  discountReason: string;
  narration: string;
  guestName: string;
  guestEmail: string;
  guestPhone: string;
}

export interface OpenTab {
  id: string;
  reference: string;
  itemCount: number;
  balance: number;
}

export interface Folio {
  reference: string;
  nights: number;
  roomTotal: number;
  addonsTotal: number;
  subtotal: number;
  advance: number;
  discount: number;
  total: number;
  tabsTotal: number;
  netPayable: number;
  netLabel: 'Net Payable' | 'Refund Due';
  openTabs: OpenTab[];
  /** The chosen tabs this settlement collects. */
  tabsSettled: SettledTab[];
  /** Folio total + the chosen tabs: what the guest hands over. */
  totalReceived: number;
}

export interface SettledTab {
  reference: string;
  amount: number;
}

export interface Settlement {
  bookingId: string;
  checkOutDate: string;
  checkOutTime: string;
  discount: number;
  discountReason: string;
  narration: string;
  paymentMode: SettlementMethod;
  tabIds: string[];
}

export interface FinalizedCheckout {
  booking: { id: string };
  entries: unknown[];
  tabsSettled: SettledTab[];
  totalReceived: number;
  notice: string;
  invoice: PreparedDocument;
}

export const checkoutList = () => invoke<CheckedInStay[]>('checkout_list');
export const checkoutStart = (bookingId: string) => invoke<CheckoutSession>('checkout_start', { bookingId });
export const checkoutFolio = ({ bookingId, checkOutDate, checkOutTime, discount, tabIds }: Settlement) =>
  invoke<Folio>('checkout_folio', { bookingId, checkOutDate, checkOutTime, discount, tabIds });
export const checkoutInvoice = (settlement: Settlement) => invoke<PreparedDocument>('checkout_invoice', { ...settlement });
export const checkoutFinalize = (settlement: Settlement) => invoke<FinalizedCheckout>('checkout_finalize', { ...settlement });
