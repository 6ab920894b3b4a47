import { Lock, ScrollText, SearchX, TriangleAlert } from 'lucide-react';
import { useState } from 'react';
import { ExportButton } from '../documents/ExportButton';
import { EmptyState } from '../lib/ui/EmptyState';
import { PageHeader } from '../lib/ui/PageHeader';
import { activityExportRows } from './activityExport';
import { ActivityFilters, initialFilters } from './ActivityFilters';
import { ActivityTable } from './ActivityTable';
import type { AuditSortColumn } from './auditLogCommands';
import { nextSort, useAuditLog, type AuditFilters, type AuditSort, type AuditLogState } from './useAuditLog';
import './ActivityLog.css';

/** What the table body says when it has no rows to show. */
function placeholderOf({ page, failed }: AuditLogState) {
  if (page === null) {
    return failed ? (
      <EmptyState icon={<TriangleAlert />} tone="danger" title="Could not load the activity log" />
    ) : (
      <p className="rv-activity__loading" role="status">
        Loading…
      </p>
    );
  }
  if (page.total === 0) {
    return (
      <EmptyState icon={<ScrollText />} title="No actions recorded yet">
        Actions taken in Roomvale will appear here as an append-only audit trail.
      </EmptyState>
    );
  }
  return (
    <EmptyState icon={<SearchX />} title="No matching entries">
      Try adjusting your filters or search query.
    </EmptyState>
  );
}

/** The audit trail: read-only, searched, filtered and sorted by the core, exported as CSV. */
export default function ActivityLog() {
  const [filters, setFilters] = useState<AuditFilters>(initialFilters);
  const [sort, setSort] = useState<AuditSort | null>(null);
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(new Set());
  const log = useAuditLog(filters, sort);
  const entries = log.page?.entries ?? [];

  function toggle(id: string) {
    setExpanded((current) => {
      const next = new Set(current);
      if (!next.delete(id)) next.add(id);
      return next;
    });
  }

  return (
    <div className="rv-activity" data-testid="activity-log">
      <PageHeader
        title={
          <>
            Activity <span className="rv-activity__accent">Log</span>
          </>
        }
        purpose={log.page === null ? 'Append-only audit trail' : `Append-only audit trail — ${entries.length}/${log.page.total} entries`}
        action={
          <ExportButton
            format="csv"
            rows={() => activityExportRows(entries)}
            baseName="Activity_Log"
            aria-label="Export activity log as CSV"
            disabled={log.page === null}
          />
        }
      />
      <ActivityFilters value={filters} onChange={setFilters} />
      <ActivityTable
        entries={entries}
        sort={sort}
        onSort={(column: AuditSortColumn) => setSort((current) => nextSort(current, column))}
        expanded={expanded}
        onToggle={toggle}
        placeholder={placeholderOf(log)}
        busy={log.loading}
      />
      <p className="rv-activity__note">
        <Lock aria-hidden="true" />
        Read-only. Entries are not editable or deletable — this is your audit trail.
      </p>
    </div>
  );
}
