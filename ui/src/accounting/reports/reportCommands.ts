// Typed wrappers for the finance report commands the views call.

import { invoke } from '../../lib/bridge';

export interface TrialBalanceRow {
  ledgerId: string | null;
  name: string;
  dr: number;
  cr: number;
}
export interface TrialBalance {
  rows: TrialBalanceRow[];
  totals: { dr: number; cr: number };
}

export interface GroupLedger {
  ledgerId: string;
  name: string;
  amount: number;
}
export interface ReportGroup {
  groupId: string | null;
  name: string;
  amount: number;
  ledgers: GroupLedger[];
}

export interface ProfitLoss {
  revenue: number;
  expenditure: number;
  result: number;
  label: 'Net Profit' | 'Net Loss';
  incomeGroups: ReportGroup[];
  expenseGroups: ReportGroup[];
}

export interface BalanceSheet {
  liabilityGroups: ReportGroup[];
  profitLoss: number;
  openingBalanceEquity: number;
  totalLiabilities: number;
  assetGroups: ReportGroup[];
  totalAssets: number;
  outOfSync: boolean;
  warning: string | null;
}

export interface StatementRow {
  id: string;
  date: string;
  voucherType: string;
  voucherNo: string | null;
  particulars: string;
  narration: string;
  dr: number | null;
  cr: number | null;
  balance: number;
}
export interface LedgerStatement {
  ledger: { id: string; name: string; groupName: string; nature: string };
  opening: { dr: number | null; cr: number | null };
  rows: StatementRow[];
  totals: { dr: number; cr: number };
  closing: { amount: number; side: 'Dr' | 'Cr' };
  shown: number;
  all: number;
}

export interface QuickAmount {
  label: string;
  amount: number;
}
export interface GuestOutstanding {
  customerId: string;
  name: string;
  phone: string | null;
  outstanding: number;
  owed: number;
  paid: number;
  percentPaid: number;
  status: 'Settled' | 'Credit' | 'Partial · Owes' | 'Owes';
  settlements: number;
  lastActivity: string;
  quickAmounts: QuickAmount[];
}
export interface DebtorsOutstanding {
  guests: GuestOutstanding[];
  owing: number;
  total: number;
}

export type SettleMode = 'Cash' | 'Online' | 'Bank';
export interface SettleRequest {
  yearId: string;
  customerId: string;
  amount: number;
  mode: SettleMode;
  narration: string;
  confirmExcess: boolean;
}

export const trialBalanceGet = (yearId: string) => invoke<TrialBalance>('trial_balance_get', { yearId });
export const profitLossGet = (yearId: string) => invoke<ProfitLoss>('profit_loss_get', { yearId });
export const balanceSheetGet = (yearId: string) => invoke<BalanceSheet>('balance_sheet_get', { yearId });
export const ledgerStatementGet = (ledgerId: string, yearId: string, search: string) =>
  invoke<LedgerStatement>('ledger_statement_get', { ledgerId, yearId, search });
export const debtorsOutstandingGet = (yearId: string) => invoke<DebtorsOutstanding>('debtors_outstanding_get', { yearId });
export const debtorSettlePreview = (outstanding: number, amount: number) =>
  invoke<{ preview: string }>('debtor_settle_preview', { outstanding, amount });
export const debtorSettle = (request: SettleRequest) => invoke<{ id: string; amount: number }>('debtor_settle', { ...request });
export const financeYearsOffered = () => invoke<{ years: number[]; current: number }>('finance_years_offered');
