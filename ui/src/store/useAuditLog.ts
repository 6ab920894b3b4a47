import { useEffect, useState } from 'react';
import { useNotices } from '../lib/notices/useNotices';
import { auditLogQuery, type AuditPage, type AuditQuery, type AuditSortColumn, type SortDirection } from './auditLogCommands';

/** How long typing in the search field must pause before the core is asked. */
export const SEARCH_PAUSE_MS = 150;

export type AuditFilters = Omit<AuditQuery, 'sortColumn' | 'sortDirection'>;

export interface AuditSort {
  column: AuditSortColumn;
  direction: SortDirection;
}

/** A header click: ascending, then descending, then back to the stored order. */
export function nextSort(current: AuditSort | null, column: AuditSortColumn): AuditSort | null {
  if (current?.column !== column) return { column, direction: 'asc' };
  return current.direction === 'asc' ? { column, direction: 'desc' } : null;
}

export interface AuditLogState {
  /** The last answer; null until the first one arrives. */
  page: AuditPage | null;
  /** A query is on its way. */
  loading: boolean;
  /** The newest query failed (its notice has been shown). */
  failed: boolean;
}

/** `value`, once it has stayed the same for `pauseMs`. */
function useSettled<T>(value: T, pauseMs: number): T {
  const [settled, setSettled] = useState(value);
  useEffect(() => {
    const timer = setTimeout(() => setSettled(value), pauseMs);
    return () => clearTimeout(timer);
  }, [value, pauseMs]);
  return settled;
}

/**
 * The entries for the current filters and sort, asked of the core again
 * whenever they change. Only the newest question's answer is shown.
 */
export function useAuditLog(filters: AuditFilters, sort: AuditSort | null): AuditLogState {
  const notify = useNotices();
  const search = useSettled(filters.search, SEARCH_PAUSE_MS);
  const [state, setState] = useState<AuditLogState>({ page: null, loading: true, failed: false });
  const { category, action, period, from, to } = filters;
  const sortColumn = sort?.column ?? '';
  const sortDirection = sort?.direction ?? 'asc';

  useEffect(() => {
    // A custom period waits until both of its days are filled in.
    if (period === 'custom' && (from === '' || to === '')) return;
    let newest = true;
    setState((current) => ({ ...current, loading: true }));
    auditLogQuery({ search, category, action, period, from, to, sortColumn, sortDirection }).then(
      (page) => newest && setState({ page, loading: false, failed: false }),
      (err: unknown) => {
        if (!newest) return;
        setState((current) => ({ ...current, loading: false, failed: true }));
        notify.error('Could not load the activity log: ', err);
      },
    );
    return () => {
      newest = false;
    };
  }, [search, category, action, period, from, to, sortColumn, sortDirection, notify]);

  return state;
}
