import type { ExportRow } from '../documents/exportTable';
import type { AuditEntryView } from './auditLogCommands';

/** Who made an entry, as the table and the export name them. */
export const performerName = (entry: AuditEntryView) => entry.performedBy?.displayName ?? 'System';

/** The CSV rows of the entries shown, in the order shown. */
export function activityExportRows(entries: AuditEntryView[]): ExportRow[] {
  return entries.map((entry) => ({
    Timestamp: entry.stamp,
    Category: entry.categoryLabel,
    Action: entry.action,
    Summary: entry.summary,
    'Entity ID': entry.entityId ?? '',
    Amount: entry.amount ?? '',
    'Performed By': performerName(entry),
    Username: entry.performedBy?.username ?? '',
    Role: entry.performedBy?.role ?? '',
  }));
}
