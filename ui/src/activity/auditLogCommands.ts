// The activity log as the core answers it: filtered and sorted by the core.

import { invoke } from '../lib/bridge';

export interface AuditPerformer {
  id: string;
  displayName: string;
  username: string;
  role: string;
}

/** A stored audit entry with the texts the screen shows, already worded by the core. */
export interface AuditEntryView {
  id: string;
  timestamp: string;
  category: string;
  action: string;
  summary: string;
  entityId?: string;
  amount?: number;
  metadata?: Record<string, unknown>;
  performedBy?: AuditPerformer;
  categoryLabel: string;
  /** "dd MMM yyyy", local. */
  date: string;
  /** "HH:mm:ss", local. */
  time: string;
  /** "dd MMM yyyy HH:mm:ss", the export's timestamp. */
  stamp: string;
}

export type AuditPeriod = 'all' | 'today' | 'last7' | 'last30' | 'custom';
export type AuditSortColumn = 'when' | 'category' | 'action' | 'summary' | 'performedBy' | 'amount';
export type SortDirection = 'asc' | 'desc';

export interface AuditQuery {
  search: string;
  /** "" for every category. */
  category: string;
  /** "" for every action. */
  action: string;
  period: AuditPeriod;
  /** yyyy-MM-dd, used with the custom period. */
  from: string;
  to: string;
  /** "" keeps the stored order, newest first. */
  sortColumn: AuditSortColumn | '';
  sortDirection: SortDirection;
  /** Milliseconds since the epoch: entries recorded later are left out and not counted. */
  asOf?: number;
}

export interface AuditPage {
  /** Every entry in the log (up to `asOf`, when asked with one). */
  total: number;
  /** The entries the filters let through, in the asked order. */
  entries: AuditEntryView[];
}

export const auditLogQuery = (query: AuditQuery) => invoke<AuditPage>('audit_log_query', { ...query });

export const CATEGORY_OPTIONS = [
  { value: 'booking', label: 'Booking' },
  { value: 'transaction', label: 'Transaction' },
  { value: 'ledger', label: 'Ledger' },
  { value: 'inventory', label: 'Inventory' },
  { value: 'customer', label: 'Customer' },
  { value: 'system', label: 'System' },
] as const;

export const ACTION_OPTIONS = [
  { value: 'create', label: 'Create' },
  { value: 'update', label: 'Update' },
  { value: 'delete', label: 'Delete' },
  { value: 'checkout', label: 'Checkout' },
  { value: 'restore', label: 'Restore' },
  { value: 'config', label: 'Config' },
] as const;

export const PERIOD_OPTIONS: { value: AuditPeriod; label: string }[] = [
  { value: 'all', label: 'All time' },
  { value: 'today', label: 'Today' },
  { value: 'last7', label: 'Last 7 days' },
  { value: 'last30', label: 'Last 30 days' },
  { value: 'custom', label: 'Custom…' },
];
