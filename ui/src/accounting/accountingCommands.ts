// Typed wrappers for the accounting commands the views call.

import { invoke } from '../lib/bridge';

export type Nature = 'Asset' | 'Liability' | 'Income' | 'Expense' | 'Equity';
export const NATURES: Nature[] = ['Asset', 'Liability', 'Income', 'Expense', 'Equity'];

export interface Balance {
  dr: number;
  cr: number;
  netBal: number;
  opening: number;
  nature: string;
  side: 'Dr' | 'Cr';
  amount: number;
}

export interface LedgerGroupRow {
  id: string;
  name: string;
  nature: string;
  ledgerCount: number;
  /** Why deleting would be refused, or null. */
  deleteRefusal: string | null;
}

export interface LedgerRow {
  id: string;
  name: string;
  groupId: string;
  groupName: string;
  nature: string;
  openingBalance: number;
  balance: Balance;
  deleteRefusal: string | null;
}

export interface FinancialYear {
  id: string;
  label: string;
  startDate: string;
  endDate: string;
  isCurrent: boolean;
}

export const ledgerGroupsList = () => invoke<LedgerGroupRow[]>('ledger_groups_list');
export const ledgerGroupCreate = (name: string, nature: Nature) => invoke<LedgerGroupRow>('ledger_group_create', { name, nature });
export const ledgerGroupDelete = (id: string) => invoke<null>('ledger_group_delete', { id });

export const ledgersList = (yearId: string, search: string) => invoke<LedgerRow[]>('ledgers_list', { yearId, search });
export const ledgerCreate = (name: string, groupId: string, openingBalance: number) =>
  invoke<unknown>('ledger_create', { name, groupId, openingBalance });
export const ledgerUpdate = (id: string, name: string, groupId: string) => invoke<unknown>('ledger_update', { id, name, groupId });
export const ledgerDelete = (id: string, passkey: string | null) => invoke<null>('ledger_delete', passkey === null ? { id } : { id, passkey });

export const fiscalYearsList = () => invoke<FinancialYear[]>('fiscal_years_list');
export const fiscalYearLabel = (startDate: string, endDate: string) => invoke<string | null>('fiscal_year_label', { startDate, endDate });
export const fiscalYearCreate = (startDate: string, endDate: string, label: string) =>
  invoke<FinancialYear>('fiscal_year_create', { startDate, endDate, label });
export const fiscalYearSetCurrent = (id: string) => invoke<FinancialYear[]>('fiscal_year_set_current', { id });
export const fiscalYearDelete = (id: string) => invoke<null>('fiscal_year_delete', { id });

export const ledgerBalance = (ledgerId: string, yearId: string) => invoke<unknown>('ledger_balance', { ledgerId, yearId });
export const voucherNextNumber = (voucherType: string) => invoke<{ number: number; voucherNo: string }>('voucher_next_number', { voucherType });
