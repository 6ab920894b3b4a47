// What the Checkout Terminal words and derives from the core's answers.

import { formatRupees } from '../../documents/amount';
import type { CheckoutSession, OpenTab, SettlementMethod, Settlement } from './checkoutCommands';

export const METHODS: { value: SettlementMethod; label: string; title?: string }[] = [
  { value: 'Cash', label: 'CASH' },
  { value: 'Online', label: 'ONLINE' },
  { value: 'Bank', label: 'BANK' },
  { value: 'Credit', label: 'PAY LATER', title: 'Guest leaves now and pays later. The balance is posted to Sundry Debtors.' },
];

export const PAY_LATER_WARNING =
  '⚠ Pay Later — guest is leaving without settling. Outstanding balance will be added to Sundry Debtors and must be collected via Finance → Sundry Debtors → Settle when paid.';

export const REASON_LIMIT = 120;
export const NARRATION_LIMIT = 240;

/** Amounts on the folio: the rupee format without the symbol ("12,500"). */
export function folioAmount(amount: number): string {
  return formatRupees(amount, false);
}

export function tabLabel(tab: OpenTab): string {
  return `${tab.reference} · ${tab.itemCount} items`;
}

/** The note under the tabs once any is chosen; null with none chosen. */
export function tabsNote(tabs: OpenTab[], chosen: string[]): string | null {
  const picked = tabs.filter((tab) => chosen.includes(tab.id));
  if (picked.length === 0) return null;
  const sum = picked.reduce((total, tab) => total + tab.balance, 0);
  return `+${folioAmount(sum)} will be added to net payable`;
}

export function toggled(ids: string[], id: string): string[] {
  return ids.includes(id) ? ids.filter((each) => each !== id) : [...ids, id];
}

/** The discount as typed: blank is 0; below 0 or unreadable stays 0. */
export function discountOf(text: string): number {
  const value = Number(text);
  return text.trim() === '' || !Number.isFinite(value) || value < 0 ? 0 : value;
}

export function initialOf(name: string): string {
  return (name.trim()[0] ?? '?').toUpperCase();
}

/** The terminal's working state for one selected stay. */
export interface Working {
  checkOutDate: string;
  checkOutTime: string;
  discountText: string;
  discountReason: string;
  narration: string;
  paymentMode: SettlementMethod;
  tabIds: string[];
}

export function startWorking(session: CheckoutSession): Working {
  return {
    checkOutDate: session.checkOutDate,
    checkOutTime: session.checkOutTime,
    discountText: session.discount > 0 ? String(session.discount) : '',
    discountReason: session.discountReason,
    narration: session.narration,
    paymentMode: 'Cash',
    tabIds: [],
  };
}

export function settlementOf(bookingId: string, w: Working): Settlement {
  return {
    bookingId,
    checkOutDate: w.checkOutDate,
    checkOutTime: w.checkOutTime,
    discount: discountOf(w.discountText),
    discountReason: w.discountReason,
    narration: w.narration,
    paymentMode: w.paymentMode,
    tabIds: w.tabIds,
  };
}

/** The settlement-exists refusal stays up longer: it asks for work in Finance. */
export function refusalDuration(message: string): number | undefined {
  return message.startsWith('This booking was checked out on Pay Later') ? 9000 : undefined;
}
