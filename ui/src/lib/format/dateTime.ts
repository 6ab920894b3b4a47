// Date and time texts shown in the views.

/** Month names as dates show them ("05 Mar 2026"). */
export const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

const pad2 = (n: number) => String(n).padStart(2, '0');

/** "yyyy-MM-dd" of the local calendar day, as date fields and file names use it. */
export function isoDate(at: Date): string {
  return `${at.getFullYear()}-${pad2(at.getMonth() + 1)}-${pad2(at.getDate())}`;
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
