// The History table's own view state: the three-click header sort and the
// empty-table wording.

import type { HistoryColumn, HistoryList, HistorySort } from './historyCommands';

export const HISTORY_COLUMNS: { column: HistoryColumn; label: string }[] = [
  { column: 'receipt', label: 'Receipt No' },
  { column: 'guest', label: 'Guest Name' },
  { column: 'checkIn', label: 'Check-In' },
  { column: 'checkOut', label: 'Check-Out' },
  { column: 'rooms', label: 'Rooms' },
];

/** A click on a header cycles ascending, descending, unsorted; another column starts ascending. */
export function nextSort(current: HistorySort | null, clicked: HistoryColumn): HistorySort | null {
  if (current?.column !== clicked) return { column: clicked, direction: 'asc' };
  return current.direction === 'asc' ? { column: clicked, direction: 'desc' } : null;
}

/** What the table reads when it has no rows; null when it has some. */
export function emptyHistoryText(list: HistoryList): string | null {
  if (list.rows.length > 0) return null;
  return list.checkedOutTotal === 0 ? 'No past booking history found' : 'No records match the selected filters';
}

/** Custom range defaults: 30 days ago and today, as yyyy-MM-dd. */
export function defaultCustomDates(today: Date): { from: string; to: string } {
  const day = (at: Date) => `${at.getFullYear()}-${String(at.getMonth() + 1).padStart(2, '0')}-${String(at.getDate()).padStart(2, '0')}`;
  const from = new Date(today.getFullYear(), today.getMonth(), today.getDate() - 30, 12);
  return { from: day(from), to: day(today) };
}
