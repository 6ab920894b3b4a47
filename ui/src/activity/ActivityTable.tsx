import {
  ArchiveRestore,
  ArrowDown,
  ArrowUp,
  ChevronsUpDown,
  ChevronDown,
  ChevronRight,
  CircleDot,
  LogOut,
  Pencil,
  Plus,
  Settings2,
  Trash2,
} from 'lucide-react';
import type { ReactNode } from 'react';
import { Avatar } from '../lib/ui/Avatar';
import { IconButton } from '../lib/ui/Button';
import { Table } from '../lib/ui/Table';
import { performerName } from './activityExport';
import type { AuditEntryView, AuditSortColumn } from './auditLogCommands';
import type { AuditSort } from './useAuditLog';

const COLUMNS: { column: AuditSortColumn; label: string }[] = [
  { column: 'when', label: 'When' },
  { column: 'category', label: 'Category' },
  { column: 'action', label: 'Action' },
  { column: 'summary', label: 'Summary' },
  { column: 'performedBy', label: 'Performed By' },
  { column: 'amount', label: 'Amount' },
];
const COLUMN_COUNT = COLUMNS.length + 1;

/** Icon and tone per action; tones follow the status colours (removals red, additions green). */
const ACTIONS: Record<string, { icon: ReactNode; tone: string }> = {
  create: { icon: <Plus />, tone: 'success' },
  update: { icon: <Pencil />, tone: 'info' },
  delete: { icon: <Trash2 />, tone: 'danger' },
  checkout: { icon: <LogOut />, tone: 'info' },
  restore: { icon: <ArchiveRestore />, tone: 'warn' },
  config: { icon: <Settings2 />, tone: 'neutral' },
};
const OTHER_ACTION = { icon: <CircleDot />, tone: 'neutral' };

const RUPEES = new Intl.NumberFormat('en-IN', { maximumFractionDigits: 2 });

export const formatAmount = (amount: number | undefined) =>
  typeof amount === 'number' && Number.isFinite(amount) ? `₹${RUPEES.format(amount)}` : '—';

/** Objects and lists as JSON text, anything else as text. */
export const metadataText = (value: unknown) => (typeof value === 'object' && value !== null ? JSON.stringify(value) : String(value));

const hasMetadata = (entry: AuditEntryView) => !!entry.metadata && Object.keys(entry.metadata).length > 0;

export interface ActivityTableProps {
  entries: AuditEntryView[];
  sort: AuditSort | null;
  onSort(column: AuditSortColumn): void;
  expanded: ReadonlySet<string>;
  onToggle(id: string): void;
  /** What the body shows instead of rows (loading, empty, failed). */
  placeholder: ReactNode;
  busy: boolean;
}

export function ActivityTable({ entries, sort, onSort, expanded, onToggle, placeholder, busy }: ActivityTableProps) {
  return (
    <div className="rv-activity__table" aria-busy={busy}>
      <Table label="Activity log">
        <thead>
          <tr>
            {COLUMNS.map(({ column, label }) => (
              <SortHeader key={column} column={column} label={label} sort={sort} onSort={onSort} />
            ))}
            <th scope="col" className="rv-table__actions">
              Actions
            </th>
          </tr>
        </thead>
        <tbody>
          {entries.length === 0 ? (
            <tr>
              <td colSpan={COLUMN_COUNT} className="rv-activity__placeholder">
                {placeholder}
              </td>
            </tr>
          ) : (
            entries.map((entry) => <EntryRows key={entry.id} entry={entry} open={expanded.has(entry.id)} onToggle={() => onToggle(entry.id)} />)
          )}
        </tbody>
      </Table>
    </div>
  );
}

function SortHeader({
  column,
  label,
  sort,
  onSort,
}: {
  column: AuditSortColumn;
  label: string;
  sort: AuditSort | null;
  onSort(column: AuditSortColumn): void;
}) {
  const direction = sort?.column === column ? sort.direction : null;
  const arrow = direction === 'asc' ? <ArrowUp /> : direction === 'desc' ? <ArrowDown /> : <ChevronsUpDown />;
  return (
    <th
      scope="col"
      aria-sort={direction === 'asc' ? 'ascending' : direction === 'desc' ? 'descending' : 'none'}
      className={column === 'amount' ? 'num' : undefined}
    >
      <button type="button" className="rv-activity__sort" data-sorted={direction !== null} onClick={() => onSort(column)}>
        {label}
        <span className="rv-activity__sort-arrow" aria-hidden="true">
          {arrow}
        </span>
      </button>
    </th>
  );
}

function EntryRows({ entry, open, onToggle }: { entry: AuditEntryView; open: boolean; onToggle(): void }) {
  const expandable = hasMetadata(entry);
  const action = ACTIONS[entry.action] ?? OTHER_ACTION;
  return (
    <>
      <tr
        data-testid="activity-row"
        className={expandable ? 'rv-activity__row rv-activity__row--expandable' : 'rv-activity__row'}
        data-open={open}
        onClick={expandable ? onToggle : undefined}
      >
        <td className="rv-activity__when">
          <span>{entry.date}</span>
          <span className="rv-activity__sub">{entry.time}</span>
        </td>
        <td>
          <span className="rv-activity__category">{entry.categoryLabel}</span>
        </td>
        <td>
          <span className={`rv-activity__action rv-activity__action--${action.tone}`}>
            <span aria-hidden="true">{action.icon}</span>
            {entry.action}
          </span>
        </td>
        <td className="rv-activity__summary">
          <span>{entry.summary}</span>
          {entry.entityId && <code className="rv-activity__sub">{entry.entityId}</code>}
        </td>
        <td>
          <div className="rv-activity__who">
            <Avatar name={performerName(entry)} size="sm" />
            <div>
              <p className="rv-activity__name">{performerName(entry)}</p>
              {entry.performedBy && <p className="rv-activity__sub rv-activity__role">{entry.performedBy.role}</p>}
            </div>
          </div>
        </td>
        <td className="num rv-activity__amount">{formatAmount(entry.amount)}</td>
        <td className="rv-table__actions">
          {expandable && (
            <IconButton
              label={open ? 'Hide metadata' : 'Show metadata'}
              aria-expanded={open}
              icon={open ? <ChevronDown /> : <ChevronRight />}
              onClick={(event) => {
                event.stopPropagation();
                onToggle();
              }}
            />
          )}
        </td>
      </tr>
      {open && expandable && (
        <tr className="rv-activity__details">
          <td colSpan={COLUMN_COUNT}>
            <MetadataPanel metadata={entry.metadata!} />
          </td>
        </tr>
      )}
    </>
  );
}

function MetadataPanel({ metadata }: { metadata: Record<string, unknown> }) {
  return (
    <section className="rv-activity__metadata" aria-label="Metadata">
      <h3 className="rv-activity__metadata-title">Metadata</h3>
      <dl>
        {Object.entries(metadata).map(([key, value]) => (
          <div key={key} className="rv-activity__metadata-item">
            <dt>{key}</dt>
            <dd>{typeof value === 'object' && value !== null ? <code>{metadataText(value)}</code> : metadataText(value)}</dd>
          </div>
        ))}
      </dl>
    </section>
  );
}
