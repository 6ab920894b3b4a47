// The printed voucher's content, from a day-book row and the chart.

import type { LedgerGroupRow, LedgerRow } from '../accountingCommands';
import type { DayBookRow } from './daybookCommands';

const TITLES: Record<string, string> = {
  Receipt: 'Receipt Voucher',
  Payment: 'Payment Voucher',
  Journal: 'Journal Voucher',
  Contra: 'Contra Voucher',
  Sales: 'Sales Voucher',
  Purchase: 'Purchase Voucher',
};

// The ledger a payment mode posts its other side to.
const COUNTERPART: Record<string, string> = { Cash: 'l1', 'Petty Cash': 'l1', Bank: 'l2', Online: 'l2', Credit: 'l10' };

export interface PrintLine {
  head: string;
  group: string;
  side: 'Dr' | 'Cr';
  /** The amount stands in the debit row only. */
  amount: number | null;
}

export interface PrintedVoucher {
  title: string;
  voucherNo: string;
  lines: PrintLine[];
  /** "— equal —", or the posting's side when there is no second row. */
  totalLabel: string;
  amount: number;
  narration: string;
}

export function printedVoucher(row: DayBookRow, ledgers: LedgerRow[], groups: LedgerGroupRow[]): PrintedVoucher {
  const groupOf = (ledger: LedgerRow | undefined) => groups.find((group) => group.id === ledger?.groupId)?.name ?? '';
  const own = ledgers.find((ledger) => ledger.id === row.ledgerId);
  const side = row.isDebit ? 'Dr' : 'Cr';
  const lines: PrintLine[] = [
    { head: own?.name || row.category || 'Unknown ledger', group: groupOf(own), side, amount: row.isDebit ? row.amount : null },
  ];
  const counterpartId = COUNTERPART[row.paymentMode];
  const other = counterpartId === undefined ? undefined : ledgers.find((ledger) => ledger.id === counterpartId);
  if (other) {
    lines.push({
      head: other.name,
      group: `${groupOf(other)} · via ${row.paymentMode}`,
      side: row.isDebit ? 'Cr' : 'Dr',
      amount: row.isDebit ? null : row.amount,
    });
  }
  return {
    title: TITLES[row.voucherType] ?? 'Voucher',
    voucherNo: row.voucherNo || row.id,
    lines,
    totalLabel: lines.length > 1 ? '— equal —' : side,
    amount: row.amount,
    narration: row.narration || 'No narration provided.',
  };
}
