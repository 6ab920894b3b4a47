import { MONTHS } from '../lib/format/dateTime';
// Texts of the "Fiscal Year" tab.

/** "2026-04-01" → "01 Apr 2026" (the day read as local midnight); the text itself when it is no date. */
export function calendarDateText(date: string): string {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date);
  if (!match) return date;
  const at = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  if (Number.isNaN(at.getTime())) return date;
  return `${String(at.getDate()).padStart(2, '0')} ${MONTHS[at.getMonth()] ?? ''} ${at.getFullYear()}`;
}

/** "01 Apr 2026 – 31 Mar 2027". */
export function yearRangeText(year: { startDate: string; endDate: string }): string {
  return `${calendarDateText(year.startDate)} – ${calendarDateText(year.endDate)}`;
}
