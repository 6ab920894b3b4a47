import { useEffect, useState } from 'react';
import { useNotices } from '../lib/notices/useNotices';
import { auditLogQuery, type AuditPage, type AuditQuery, type AuditSortColumn, type SortDirection } from './auditLogCommands';

/** How long typing in the search field must pause before the core is asked. */
export const SEARCH_PAUSE_MS = 150;

export type AuditFilters = Omit<AuditQuery, 'sortColumn' | 'sortDirection' | 'asOf'>;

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
  /** The newest query failed (its notice has been shown) and `page` is null. */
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
 * whenever they change. Only the newest question's answer is shown. Every
 * question is about the log as it stood when the screen opened, so the list
 * and its total stay put while the screen is open.
 */
export function useAuditLog(filters: AuditFilters, sort: AuditSort | null): AuditLogState {
  const notify = useNotices();
  const search = useSettled(filters.search, SEARCH_PAUSE_MS);
  const [asOf] = useState(() => Date.now());
  const [state, setState] = useState<AuditLogState>({ page: null, loading: true, failed: false });
  const { category, action, period, from, to } = filters;
  const sortColumn = sort?.column ?? '';
  const sortDirection = sort?.direction ?? 'asc';

  // A new question shows the list as loading until its answer comes.
  const question = JSON.stringify([search, category, action, period, from, to, sortColumn, sortDirection]);
  const [asked, setAsked] = useState(question);
  if (asked !== question) {
    setAsked(question);
    setState((current) => ({ ...current, loading: true }));
  }

  useEffect(() => {
    // An empty custom day leaves that end of the period open.
    let newest = true;
    auditLogQuery({ search, category, action, period, from, to, sortColumn, sortDirection, asOf }).then(
      (page) => newest && setState({ page, loading: false, failed: false }),
      (err: unknown) => {
        if (!newest) return;
        // The previous answer belongs to other filters: it is not shown under these.
        setState({ page: null, loading: false, failed: true });
        notify.error('Could not load the activity log: ', err);
      },
    );
    return () => {
      newest = false;
    };
  }, [search, category, action, period, from, to, sortColumn, sortDirection, asOf, notify]);

  return state;
}
