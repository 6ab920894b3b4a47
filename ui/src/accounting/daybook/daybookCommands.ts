// Typed wrappers for the day book and balance sheet audit commands.

import { invoke } from '../../lib/bridge';

export interface DayBookRow {
  id: string;
  date: string;
  day: string;
  time: string;
  voucherType: string;
  voucherNo: string;
  ledgerId: string;
  ledgerName: string;
  category: string;
  narration: string;
  details: string[];
  paymentMode: string;
  amount: number;
  isDebit: boolean;
  dr: number | null;
  cr: number | null;
  bookingId: string | null;
  metadata: Record<string, unknown> | null;
}

export interface DayBook {
  rows: DayBookRow[];
  totals: { dr: number; cr: number };
  totalsLabel: string;
}

export interface DayBookFilter {
  yearId: string;
  year: number;
  month: number;
  from: string;
  to: string;
  search: string;
  sortColumn: '' | 'date' | 'amount';
  sortDirection: 'asc' | 'desc';
}

export interface VoucherFields {
  voucherType: string;
  ledgerId: string;
  amount: number;
  isDebit: boolean;
  paymentMode: string;
  date: string;
  time: string;
  narration: string;
}

export interface BulkRowInput {
  voucherType: string;
  ledgerId: string;
  amount: number;
  paymentMode: string;
  date: string;
  narration: string;
}

export interface Notice {
  level: 'success' | 'warning';
  text: string;
}

export interface AuditIssue {
  id: string;
  kind: string;
  severity: 'critical' | 'warning';
  title: string;
  detail: string;
  netImbalance: number;
  affectedTxIds: string[];
  proposedAction: 'round' | 'delete' | 'manual';
  actionLabel: string;
  autoFixable: boolean;
}

export interface AuditResult {
  totalAssets: number;
  totalLiabilities: number;
  difference: number;
  issues: AuditIssue[];
  explainedImbalance: number;
  unexplainedImbalance: number;
}

const withKey = <T extends object>(args: T, passkey: string | null) => (passkey === null ? args : { ...args, passkey });

export const daybookList = (filter: DayBookFilter) => invoke<DayBook>('daybook_list', { ...filter });
export const voucherGet = (id: string) => invoke<DayBookRow>('voucher_get', { id });
export const voucherPost = (fields: VoucherFields) => invoke<unknown>('voucher_post', { ...fields });
export const voucherUpdate = (id: string, fields: VoucherFields, passkey: string | null) =>
  invoke<unknown>('voucher_update', withKey({ id, ...fields }, passkey));
export const vouchersBulkEdit = (ids: string[], change: { paymentMode: string } | { ledgerId: string }, passkey: string | null) =>
  invoke<{ updated: number; notice: string }>('vouchers_bulk_edit', withKey({ ids, ...change }, passkey));
export const vouchersBulkAdd = (rows: BulkRowInput[]) => invoke<{ posted: number; skipped: number; notice: string }>('vouchers_bulk_add', { rows });
export const voucherDelete = (id: string, passkey: string | null) =>
  invoke<{ removed: number; notices: Notice[] }>('voucher_delete', withKey({ id }, passkey));
export const vouchersBulkDelete = (ids: string[], passkey: string | null) =>
  invoke<{ removed: number; notices: Notice[] }>('vouchers_bulk_delete', withKey({ ids }, passkey));
export const balanceAuditRun = (yearId: string) => invoke<AuditResult>('balance_audit_run', { yearId });
export const balanceAuditApply = (yearId: string, issueIds: string[], suspense: boolean) =>
  invoke<{ applied: number; suspensePosted: boolean; residualGap: number; notice: string }>('balance_audit_apply', {
    yearId,
    issueIds,
    suspense,
  });
