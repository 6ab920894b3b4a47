// What the day book's fields accept and how its figures read; no calls here.

export const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];

/** Only digits and one point remain; everything from a second point on is dropped ("12.3.4" → "12.3"). */
export function amountTyped(text: string): string {
  const kept = text.replace(/[^0-9.]/g, '');
  const first = kept.indexOf('.');
  if (first < 0) return kept;
  const second = kept.indexOf('.', first + 1);
  return second < 0 ? kept : kept.slice(0, second);
}

/** The typed amount as a number; 0 when empty or unreadable. */
export function amountValue(text: string): number {
  const value = Number.parseFloat(text);
  return Number.isFinite(value) ? value : 0;
}

/** "₹1,250.00": two decimals, grouped in the Indian manner. */
export function rupees2(amount: number): string {
  return `₹${amount.toLocaleString('en-IN', { minimumFractionDigits: 2, maximumFractionDigits: 2 })}`;
}

/** "yyyy-MM-dd" and "HH:mm" of a moment, local time. */
export function localDateTime(at: Date): { date: string; time: string } {
  const pad = (n: number) => String(n).padStart(2, '0');
  return {
    date: `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`,
    time: `${pad(at.getHours())}:${pad(at.getMinutes())}`,
  };
}

/**
 * Where the day book goes after a voucher is posted: the posting's year, and
 * "All Year" unless the month shown is the posting's own.
 */
export function filtersAfterPosting(shown: { year: number; month: number }, postedDate: string): { year: number; month: number } {
  const [year, month] = postedDate.split('-').map(Number);
  if (!year || !month) return shown;
  return { year, month: shown.month === month ? month : 0 };
}

/** "1 entry" / "3 entries". */
export function entriesText(n: number): string {
  return `${n} ${n === 1 ? 'entry' : 'entries'}`;
}

/** The rows of a long list to draw: those in view plus a margin, with the space above and below. */
export function visibleWindow(
  count: number,
  rowHeight: number,
  scrollTop: number,
  viewHeight: number,
  margin = 8,
): { first: number; last: number; above: number; below: number } {
  const first = Math.max(0, Math.floor(scrollTop / rowHeight) - margin);
  const last = Math.min(count, Math.ceil((scrollTop + viewHeight) / rowHeight) + margin);
  return { first, last, above: first * rowHeight, below: Math.max(0, (count - last) * rowHeight) };
}

/** "<n> fix(es) selected", with " + suspense entry" while the option is on. */
export function fixesSelectedText(n: number, suspense: boolean): string {
  return `${n} fix(es) selected${suspense ? ' + suspense entry' : ''}`;
}
