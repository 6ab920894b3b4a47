// Typed wrappers for the point of sale's commands: prices, orders, tabs,
// history, documents and the restaurant settings.

import { invoke } from '../lib/bridge';
import type { PreparedDocument } from '../documents/preparedDocument';
import type { MenuItem } from './restaurantCommands';

export type OrderType = 'inside' | 'outside';
export type PaymentType = 'prepaid' | 'postpaid';
export type PaymentMode = 'Cash' | 'Bank' | 'Online';
export type OrderStatus = 'open' | 'paid' | 'voided';

export const PAYMENT_MODES: PaymentMode[] = ['Cash', 'Bank', 'Online'];

export interface CartLine {
  menuItemId: string;
  qty: number;
}

export interface OrderLine {
  menuItemId: string;
  name: string;
  qty: number;
  unitPrice: number;
  taxPercent: number;
  lineSubtotal: number;
  lineTax: number;
  lineTotal: number;
  addedAt: string;
}

export interface OrderPayment {
  id: string;
  date: string;
  amount: number;
  mode: string;
  note?: string;
}

export interface RestaurantOrder {
  id: string;
  reference: string;
  type: OrderType;
  paymentType: PaymentType;
  status: OrderStatus;
  customerId: string;
  bookingId?: string;
  tableNo?: string;
  items: OrderLine[];
  subtotal: number;
  tax: number;
  discount: number;
  total: number;
  payments: OrderPayment[];
  amountPaid: number;
  balance: number;
  createdAt: string;
  settledAt?: string;
  waiterName?: string;
  voidReason?: string;
  voidedAt?: string;
  /** Added by the listing commands: the customer's name ("" when not found). */
  customerName?: string;
  customerPhone?: string;
}

export interface PricedCart {
  lines: OrderLine[];
  subtotal: number;
  tax: number;
  discount: number;
  total: number;
}

export interface RestaurantSettings {
  taxEnabled: boolean;
  kotPrintEnabled: boolean;
  defaultTaxPercent: number;
  defaultPrintFormat: 'half_a4' | 'a4' | 'roll_80mm';
}

export interface CheckedInGuest {
  id: string;
  label: string;
  customerId: string;
  name: string;
  phone: string;
  email: string;
}

export interface Customer {
  id: string;
  name: string;
  phone: string;
  email?: string;
}

export interface PosData {
  items: MenuItem[];
  categories: string[];
  settings: RestaurantSettings;
  guests: CheckedInGuest[];
  openTabs: RestaurantOrder[];
  userName: string;
}

export interface PlaceOrder {
  type: OrderType;
  paymentType: PaymentType;
  lines: CartLine[];
  discount: number | null;
  paymentMode: PaymentMode;
  bookingId: string;
  customerId: string;
  customerName: string;
  customerPhone: string;
  tableNo: string;
  waiterName: string;
}

export type HistoryRow = RestaurantOrder & { customerName: string; customerPhone: string };
export interface History {
  rows: HistoryRow[];
  exportRows: Record<string, string | number>[];
}

export interface OrderShare {
  body: string;
  email: string;
  phone: string;
}

export const posData = () => invoke<PosData>('restaurant_pos_data');
export const cartPrice = (lines: CartLine[], discount: number | null) => invoke<PricedCart>('restaurant_cart_price', { lines, discount });
export const customerSuggest = (name: string, phone: string) => invoke<Customer[]>('restaurant_customer_suggest', { name, phone });
export const orderPlace = (order: PlaceOrder) => invoke<RestaurantOrder>('restaurant_order_place', { ...order });
export const tabAddItems = (orderId: string, lines: CartLine[]) => invoke<RestaurantOrder>('restaurant_tab_add_items', { orderId, lines });
export const tabPay = (orderId: string, amount: number, mode: PaymentMode) =>
  invoke<RestaurantOrder>('restaurant_tab_pay', { orderId, amount, mode });
export const orderVoid = (orderId: string) => invoke<RestaurantOrder>('restaurant_order_void', { orderId });
export const orderRefund = (orderId: string) => invoke<RestaurantOrder>('restaurant_order_refund', { orderId });
export const orderHistory = (search: string, status: '' | 'paid' | 'voided') => invoke<History>('restaurant_order_history', { search, status });
/** The bill (type "") or the kitchen ticket; `fromLine` > 0 prints only the lines added from there on. */
export const orderDocument = (orderId: string, type: '' | 'kot', fromLine?: number) =>
  invoke<PreparedDocument>('restaurant_order_document', fromLine === undefined ? { orderId, type } : { orderId, type, fromLine });
export const orderShare = (orderId: string) => invoke<OrderShare>('restaurant_order_share', { orderId });
export const restaurantSettingsGet = () => invoke<RestaurantSettings>('restaurant_settings_get');
export const restaurantSettingsSave = (settings: RestaurantSettings) => invoke<RestaurantSettings>('restaurant_settings_save', { ...settings });

/** Open orders (tabs) in stored order; a booking's only when `bookingId` is given. */
export function restaurantTabsOpen(bookingId?: string): Promise<RestaurantOrder[]> {
  return invoke<RestaurantOrder[]>('restaurant_tabs_open', bookingId === undefined ? {} : { bookingId });
}
