// The point of sale's cart keeping and the texts that depend on counts,
// amounts and times. Prices and totals come from the core.

import type { CartLine } from './orderCommands';
import { counted } from './restaurantText';
import { MONTHS } from '../lib/format/dateTime';

const pad2 = (n: number) => String(n).padStart(2, '0');

/** The cart with one more of `id`; a new item goes last. */
export function cartWithOne(cart: CartLine[], id: string): CartLine[] {
  return cartStepped(cart, id, 1);
}

/** The cart with `id` raised or lowered by `delta`; a line reaching 0 leaves it. */
export function cartStepped(cart: CartLine[], id: string, delta: number): CartLine[] {
  const held = cart.find((line) => line.menuItemId === id);
  if (!held) return delta > 0 ? [...cart, { menuItemId: id, qty: delta }] : cart;
  return cart.map((line) => (line.menuItemId === id ? { ...line, qty: line.qty + delta } : line)).filter((line) => line.qty > 0);
}

export const qtyInCart = (cart: CartLine[], id: string) => cart.find((line) => line.menuItemId === id)?.qty ?? 0;

/** "{n} items", "1 item". */
export const itemsText = (n: number) => counted(n, 'item');

/** Amounts inside messages: two decimals. */
export const money2 = (amount: number) => amount.toFixed(2);

/** The question asked before recording more than the balance, or null when it is not more. */
export function overpaymentQuestion(amount: number, balance: number): string | null {
  if (!(amount - balance > 0.01)) return null;
  return `Payment ₹${amount} exceeds balance ₹${money2(balance)}. Record anyway?`;
}

/** "dd MMM yyyy HH:mm" in local time; "—" when unreadable. */
export function historyWhen(iso: string): string {
  const at = new Date(iso);
  if (Number.isNaN(at.getTime())) return '—';
  return `${pad2(at.getDate())} ${MONTHS[at.getMonth()] ?? ''} ${at.getFullYear()} ${pad2(at.getHours())}:${pad2(at.getMinutes())}`;
}

/** A typed amount: NaN when blank or unreadable. */
export function readAmount(text: string): number {
  return text.trim() === '' ? Number.NaN : Number(text);
}
