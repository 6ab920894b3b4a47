// Typed wrappers for the booking history and the booking maintenance tools.
// Ranges, search, sorting, wording and every write live in the core.

import { invoke } from '../../lib/bridge';
import type { ExportRow } from '../../documents/exportTable';

export type HistoryRange = 'all' | 'today' | 'week' | 'month' | 'year' | 'custom';
export type HistoryColumn = 'receipt' | 'guest' | 'checkIn' | 'checkOut' | 'rooms';
export type SortDirection = 'asc' | 'desc';

export interface HistoryFilter {
  range: HistoryRange;
  from: string;
  to: string;
  search: string;
}

export interface HistorySort {
  column: HistoryColumn;
  direction: SortDirection;
}

export interface HistoryRow {
  id: string;
  guestName: string;
  phone: string;
  checkInDate: string;
  checkInTime: string;
  checkOutDate: string;
  checkOutTime: string;
  rooms: string;
  status: string;
}

export interface HistoryList {
  count: number;
  checkedOutTotal: number;
  rows: HistoryRow[];
}

function filterArgs(filter: HistoryFilter): Record<string, string> {
  const args: Record<string, string> = { range: filter.range };
  if (filter.range === 'custom') {
    args.from = filter.from;
    args.to = filter.to;
  }
  if (filter.search) args.search = filter.search;
  return args;
}

export function historyList(filter: HistoryFilter, sort: HistorySort | null): Promise<HistoryList> {
  const args: Record<string, string> = filterArgs(filter);
  if (sort) {
    args.sortColumn = sort.column;
    args.sortDirection = sort.direction;
  }
  return invoke<HistoryList>('history_list', args);
}

export function historyReport(filter: HistoryFilter): Promise<{ baseName: string; title: string; rows: ExportRow[] }> {
  return invoke('history_report', filterArgs(filter));
}

export function deleteBooking(id: string, passkey: string | null): Promise<{ removedTransactions: number; voidId: string }> {
  return invoke('booking_delete', passkey === null ? { id } : { id, passkey });
}

// ---- maintenance tools (admin console) -----------------------------------

export interface CounterStatus {
  counter: number;
  nextReceipt: string;
  bookingsOnFile: number;
  drift: number;
  driftText: string;
  verdict: string;
}

export function bookingCounterGet(): Promise<CounterStatus> {
  return invoke<CounterStatus>('booking_counter_get');
}

export function bookingCounterSet(value: number): Promise<CounterStatus> {
  return invoke<CounterStatus>('booking_counter_set', { value });
}

export interface VoidRecord {
  id: string;
  bookingId: string;
  line: string;
  bill: string | null;
  deletedTransactionCount?: number;
  resolvedAction?: string;
}

export interface VoidRegister {
  openCount: number;
  resolvedCount: number;
  total: number;
  open: VoidRecord[];
  resolved: VoidRecord[];
}

export function voidedBookingsList(): Promise<VoidRegister> {
  return invoke<VoidRegister>('voided_bookings_list');
}

export function voidedBookingRestore(id: string): Promise<{ bookingId: string; transactions: unknown[] }> {
  return invoke('voided_booking_restore', { id });
}

export function voidedBookingStub(id: string, guestName: string, amount: string, note: string): Promise<VoidRecord> {
  return invoke<VoidRecord>('voided_booking_stub', { id, guestName, amount, note });
}

export interface RepairIssue {
  id: string;
  kind: string;
  severity: 'critical' | 'warning';
  title: string;
  detail: string;
  action: string;
  autoFix: boolean;
}

export function bookingRepairAudit(): Promise<{ issues: RepairIssue[]; summary: string }> {
  return invoke('booking_repair_audit');
}

export function bookingRepairApply(issueIds: string[]): Promise<{ applied: number; rooms: string[]; bookings: string[] }> {
  return invoke('booking_repair_apply', { issueIds });
}
