// Dev-only stand-ins for the activity log query and the table export, for
// looking at the Activity Log screen with `?fake=admin` (add &activity=empty
// for a log without entries). Filtering and sorting here are rough copies of
// the core's, good enough to click through the screen.

import type { AuditEntryView, AuditQuery, AuditSortColumn } from '../activity/auditLogCommands';
import { MONTHS } from '../lib/format/dateTime';

type Handler = (args: Record<string, unknown>) => unknown;

const LABELS: Record<string, string> = {
  booking: 'Booking',
  transaction: 'Transaction',
  ledger: 'Ledger',
  inventory: 'Inventory',
  customer: 'Customer',
  system: 'System',
};
const pad = (n: number) => String(n).padStart(2, '0');

const PEOPLE = [
  { id: 'u_default_superadmin', displayName: 'Administrator', username: 'admin', role: 'superadmin' },
  { id: 'u_2', displayName: 'Meera Nair', username: 'meera', role: 'receptionist' },
  { id: 'u_3', displayName: 'Ravi Kumar', username: 'ravi', role: 'accountant' },
];

type Sample = [
  category: string,
  action: string,
  summary: string,
  entityId?: string,
  amount?: number,
  metadata?: Record<string, unknown>,
  who?: number | null,
];

const SAMPLES: Sample[] = [
  [
    'booking',
    'create',
    'New booking RV-2404-018 for Arjun Mehta, rooms 101, 102',
    'b_1713787590_k2',
    8400,
    { rooms: ['r_101', 'r_102'], nights: 2 },
    1,
  ],
  ['transaction', 'create', 'Advance received from Arjun Mehta', 't_1713787601_a9', 3000, { mode: 'UPI', voucher: 'RCPT-0412' }, 1],
  ['booking', 'checkout', 'Checked out RV-2404-011 (Priya Sharma), settled in cash', 'b_1713601200_x1', 12650, { paidVia: 'Cash', refund: 0 }, 1],
  ['inventory', 'update', 'Stock adjusted: Bath towels −4 (Main godown)', 'i_towel', undefined, { godown: 'Main', before: 64, after: 60 }, 0],
  ['customer', 'update', 'Guest record updated: 9876543210', 'c_9876543210', undefined, { fields: ['address', 'idProof'] }, 1],
  [
    'system',
    'config',
    'Backup schedule changed to every 5 minutes, daily at 23:30',
    undefined,
    undefined,
    { intervalMinutes: 5, dailyTime: '23:30' },
    0,
  ],
  ['transaction', 'delete', 'Voucher PAY-0031 deleted', 't_1713500000_q3', 1850, { ledger: 'Laundry', reason: 'Duplicate entry' }, 2],
  ['booking', 'update', 'Booking RV-2404-016 extended to 26 Apr 2024', 'b_1713700000_m4', 4200, undefined, 1],
  [
    'system',
    'restore',
    'Database restored from db_backup_1713700000000000000.json',
    undefined,
    undefined,
    { file: 'db_backup_1713700000000000000.json' },
    0,
  ],
  ['ledger', 'create', 'Ledger "Electricity" created under Indirect Expenses', 'l_electricity', undefined, undefined, 2],
  ['system', 'other', 'Daily backup completed', undefined, undefined, undefined, null],
  ['booking', 'delete', 'Reservation RV-2404-009 cancelled and removed', 'b_1713400000_z8', undefined, { deletedRooms: ['r_204'] }, 0],
];

function makeEntries(): AuditEntryView[] {
  const now = Date.now();
  return Array.from({ length: 36 }, (_, i) => {
    const [category, action, summary, entityId, amount, metadata, who] = SAMPLES[i % SAMPLES.length]!;
    const at = new Date(now - i * 5.3 * 3600_000 - (i % 7) * 61_000);
    const date = `${pad(at.getDate())} ${MONTHS[at.getMonth()]} ${at.getFullYear()}`;
    const time = `${pad(at.getHours())}:${pad(at.getMinutes())}:${pad(at.getSeconds())}`;
    return {
      id: `a_${at.getTime()}_${i.toString(36)}`,
      timestamp: at.toISOString(),
      category,
      action,
      summary,
      ...(entityId ? { entityId } : {}),
      ...(amount !== undefined ? { amount: amount + (i % 3) * 150 } : {}),
      ...(metadata ? { metadata } : {}),
      ...(who === null || who === undefined ? {} : { performedBy: PEOPLE[who]! }),
      categoryLabel: LABELS[category] ?? category,
      date,
      time,
      stamp: `${date} ${time}`,
    };
  });
}

function dayStart(iso: string): number {
  const [y, m, d] = iso.split('-').map(Number);
  return new Date(y!, (m ?? 1) - 1, d ?? 1).getTime();
}

function periodRange(q: AuditQuery): [number, number] | null {
  const today = new Date();
  today.setHours(0, 0, 0, 0);
  const endOfToday = today.getTime() + 86_400_000 - 1;
  const daysBack = { today: 0, last7: 6, last30: 29 } as Record<string, number>;
  if (q.period in daysBack) return [today.getTime() - daysBack[q.period]! * 86_400_000, endOfToday];
  // An empty custom day leaves that end open.
  if (q.period === 'custom') return [q.from ? dayStart(q.from) : -Infinity, q.to ? dayStart(q.to) + 86_400_000 - 1 : Infinity];
  return null;
}

const SORT_VALUE: Record<AuditSortColumn, (e: AuditEntryView) => string | number | undefined> = {
  when: (e) => Date.parse(e.timestamp),
  category: (e) => e.categoryLabel.toLowerCase(),
  action: (e) => e.action,
  summary: (e) => e.summary.toLowerCase(),
  performedBy: (e) => e.performedBy?.displayName.toLowerCase(),
  amount: (e) => e.amount,
};

function query(all: AuditEntryView[], q: AuditQuery) {
  // Entries recorded after `asOf` are neither shown nor counted.
  const asOf = q.asOf ?? Infinity;
  const entries = all.filter((e) => Date.parse(e.timestamp) <= asOf);
  const text = q.search.trim().toLowerCase();
  const range = periodRange(q);
  const shown = entries.filter((e) => {
    const at = Date.parse(e.timestamp);
    if (range && (at < range[0] || at > range[1])) return false;
    if (q.category && e.category !== q.category) return false;
    if (q.action && e.action !== q.action) return false;
    if (!text) return true;
    return [e.summary, e.entityId, e.category, e.action, e.performedBy?.displayName, e.performedBy?.username].some((field) =>
      field?.toLowerCase().includes(text),
    );
  });
  if (q.sortColumn) {
    const value = SORT_VALUE[q.sortColumn];
    const sign = q.sortDirection === 'desc' ? -1 : 1;
    shown.sort((a, b) => {
      const [x, y] = [value(a), value(b)];
      if (x === undefined || x === '') return y === undefined || y === '' ? 0 : 1;
      if (y === undefined || y === '') return -1;
      return (x < y ? -1 : x > y ? 1 : 0) * sign;
    });
  }
  return { total: entries.length, entries: shown };
}

export function activityHandlers(params: URLSearchParams): Record<string, Handler> {
  const entries = params.get('activity') === 'empty' ? [] : makeEntries();
  return {
    audit_log_query: (args) => query(entries, args as unknown as AuditQuery),
    dialog_save: ({ defaultPath }) => `/home/frontdesk/Documents/${String(defaultPath)}`,
    export_table: ({ rows, path }) => {
      console.info(`[dev] export_table: ${(rows as unknown[]).length} rows → ${String(path)}`);
      return null;
    },
  };
}
