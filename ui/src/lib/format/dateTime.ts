// Date and time texts shown in the views.

/** Month names as dates show them ("05 Mar 2026"). */
export const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

const pad2 = (n: number) => String(n).padStart(2, '0');

/** "yyyy-MM-dd" of the local calendar day, as date fields and file names use it. */
export function isoDate(at: Date): string {
  return `${at.getFullYear()}-${pad2(at.getMonth() + 1)}-${pad2(at.getDate())}`;
}

/** Weekday names as day headings show them ("Fri 18 Dec"), Sunday first as `Date.getDay` counts. */
const WEEKDAYS = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];

/** The local calendar day of a "yyyy-MM-dd", at noon so that no daylight-saving shift moves it; null when unreadable. */
function calendarDay(isoDay: string): Date | null {
  const parts = /^(\d{4})-(\d{2})-(\d{2})$/.exec(isoDay);
  return parts ? new Date(Number(parts[1]), Number(parts[2]) - 1, Number(parts[3]), 12) : null;
}

/** The "yyyy-MM-dd" `days` calendar days after `isoDay` (before it when negative); anything else unchanged. */
export function addDays(isoDay: string, days: number): string {
  const day = calendarDay(isoDay);
  if (!day) return isoDay;
  day.setDate(day.getDate() + days);
  return isoDate(day);
}

/** A day as a column of days heads it: "Fri" over "18 Dec", and whether it falls on a weekend; null when unreadable. */
export function dayHeading(isoDay: string): { weekday: string; dayMonth: string; weekend: boolean } | null {
  const day = calendarDay(isoDay);
  if (!day) return null;
  const weekday = day.getDay();
  return { weekday: WEEKDAYS[weekday] ?? '', dayMonth: `${day.getDate()} ${MONTHS[day.getMonth()] ?? ''}`, weekend: weekday === 0 || weekday === 6 };
}

/** A date field's "yyyy-MM-dd" as the desk reads it, "dd/mm/yyyy"; anything else unchanged. */
export function dayMonthYear(isoDay: string): string {
  const parts = /^(\d{4})-(\d{2})-(\d{2})$/.exec(isoDay);
  return parts ? `${parts[3]}/${parts[2]}/${parts[1]}` : isoDay;
}

/** "dd MMM yyyy HH:mm" in local time, or "—" when the instant is missing or unreadable. */
export function formatDateTime(iso: string | null | undefined): string {
  if (!iso) return '—';
  const at = new Date(iso);
  if (Number.isNaN(at.getTime())) return '—';
  const month = MONTHS[at.getMonth()] ?? '';
  return `${pad2(at.getDate())} ${month} ${at.getFullYear()} ${pad2(at.getHours())}:${pad2(at.getMinutes())}`;
}

const BACKUP_CREATED = new Intl.DateTimeFormat('en-IN', {
  day: '2-digit',
  month: 'short',
  year: 'numeric',
  hour: '2-digit',
  minute: '2-digit',
});

const NANOS_PER_MILLI = BigInt(1_000_000);

/** When a backup was made, read from the nanoseconds in its file name ("db_backup_<ns>.json"); "—" when it has none. */
export function formatBackupCreated(fileName: string): string {
  const digits = /^db_backup_(\d+)/.exec(fileName)?.[1];
  if (!digits) return '—';
  const millis = Number(BigInt(digits) / NANOS_PER_MILLI);
  const at = new Date(millis);
  return Number.isNaN(at.getTime()) ? '—' : BACKUP_CREATED.format(at);
}
