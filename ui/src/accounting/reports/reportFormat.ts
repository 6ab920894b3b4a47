import { MONTHS } from '../../lib/format/dateTime';
// How the reports print their figures.

const pad2 = (n: number) => String(n).padStart(2, '0');

/** "5000.00", or "-" for an empty trial-balance column. */
export function twoDecimalsOrDash(amount: number): string {
  return amount === 0 ? '-' : amount.toFixed(2);
}

/** "₹500" on a statement's side, "-" when the row has nothing there. */
export function sideAmount(amount: number | null): string {
  return amount === null ? '-' : `₹${amount}`;
}

/** The statement's date and time lines: "05 Jan 2026" and "17:30", local time. */
export function statementDate(iso: string): { day: string; time: string } {
  const at = new Date(iso);
  if (Number.isNaN(at.getTime())) return { day: '—', time: '' };
  return {
    day: `${pad2(at.getDate())} ${MONTHS[at.getMonth()]} ${at.getFullYear()}`,
    time: `${pad2(at.getHours())}:${pad2(at.getMinutes())}`,
  };
}

/** A running balance as its size and side, as the statement's last column shows it. */
export function runningBalance(balance: number, nature: string): string {
  const debitNatured = nature === 'Asset' || nature === 'Expense';
  const side = balance >= 0 === debitNatured ? 'Dr' : 'Cr';
  return `₹${Math.abs(balance)} ${side}`;
}
