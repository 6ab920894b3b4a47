import { ArrowDown, ArrowUp, ArrowUpDown, Eye, FileSpreadsheet, FileText, Lock, Pencil, Printer, Search, Trash2 } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { useSession } from '../../access/useSession';
import { useExportTable, type ExportFormat } from '../../documents/exportTable';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { warnOrError } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { securityLockEnabled } from '../../lib/passkey/passkeyCommands';
import { usePasskeyPrompt } from '../../lib/passkey/usePasskeyPrompt';
import { Button } from '../../lib/ui/Button';
import { EmptyState } from '../../lib/ui/EmptyState';
import { TextInput } from '../../lib/ui/Input';
import { Table } from '../../lib/ui/Table';
import { useBookingForm } from '../registration/useBookingForm';
import {
  deleteBooking,
  historyList,
  historyReport,
  type HistoryFilter,
  type HistoryList,
  type HistoryRange,
  type HistoryRow,
  type HistorySort,
} from './historyCommands';
import { defaultCustomDates, emptyHistoryText, HISTORY_COLUMNS, nextSort } from './historyTable';
import './HistoryView.css';

const RANGES: { range: HistoryRange; label: string }[] = [
  { range: 'all', label: 'All' },
  { range: 'today', label: 'Today' },
  { range: 'week', label: 'Week' },
  { range: 'month', label: 'Month' },
  { range: 'year', label: 'Year' },
  { range: 'custom', label: 'Custom' },
];

/** Reception's "History" view: finished stays, filtered, sorted, exported and deleted through the core. */
export function HistoryView() {
  const { hasPermission } = useSession();
  const notify = useNotices();
  const confirm = useConfirm();
  const passkey = usePasskeyPrompt();
  const exportTable = useExportTable();
  const [filter, setFilter] = useState<HistoryFilter>(() => ({ range: 'all', search: '', ...defaultCustomDates(new Date()) }));
  const [sort, setSort] = useState<HistorySort | null>(null);
  const [list, setList] = useState<HistoryList | null>(null);
  const [exporting, setExporting] = useState<ExportFormat | null>(null);
  const [locked, setLocked] = useState(false);

  const load = useCallback(
    () => historyList(filter, sort).then(setList, (err: unknown) => warnOrError(notify, err, 'Could not load the booking history: ')),
    [filter, sort, notify],
  );

  useEffect(() => {
    void load();
  }, [load]);

  // Only the wording of "Edit" depends on it; the core asks for the passkey itself.
  useEffect(() => {
    let live = true;
    securityLockEnabled()
      .then((on) => live && setLocked(on))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);

  const bookingForm = useBookingForm({ onChanged: () => void load() });

  async function runExport(format: ExportFormat) {
    setExporting(format);
    try {
      const report = await historyReport(filter);
      await exportTable(format, report.rows, report.baseName, report.title);
    } catch (err) {
      warnOrError(notify, err, 'Export failed: ');
    } finally {
      setExporting(null);
    }
  }

  async function remove(row: HistoryRow) {
    const typed = await passkey.askIfLocked('Security Clearance', 'Deletion action', 'Confirm Delete');
    if (typed === undefined) return;
    if (typed === null) {
      const yes = await confirm({
        title: 'Delete booking?',
        message: `Are you sure you want to delete the booking for ${row.guestName}?`,
        confirmLabel: 'Delete',
        danger: true,
      });
      if (!yes) return;
    }
    try {
      const done = await deleteBooking(row.id, typed);
      notify.success(`Deleted booking ${row.id} — ${done.removedTransactions} ledger entries removed`);
      await load();
    } catch (err) {
      warnOrError(notify, err, 'Delete failed: ');
    }
  }

  const canDelete = hasPermission('delete_booking');
  const canEdit = hasPermission('edit_booking');
  const editTitle = locked ? 'Edit (requires passkey)' : 'Edit';
  const empty = list && emptyHistoryText(list);

  return (
    <div className="rv-history" data-testid="history">
      <div className="rv-history__filters" role="toolbar" aria-label="History filters">
        <div className="rv-history__ranges" role="group" aria-label="Range">
          {RANGES.map(({ range, label }) => (
            <button
              key={range}
              type="button"
              className="rv-chip"
              aria-pressed={filter.range === range}
              onClick={() => setFilter((f) => ({ ...f, range }))}
            >
              {label}
            </button>
          ))}
        </div>
        {filter.range === 'custom' && (
          <div className="rv-history__custom">
            <TextInput type="date" aria-label="From" value={filter.from} onChange={(e) => setFilter((f) => ({ ...f, from: e.target.value }))} />
            <span className="rv-history__to">TO</span>
            <TextInput type="date" aria-label="To" value={filter.to} onChange={(e) => setFilter((f) => ({ ...f, to: e.target.value }))} />
          </div>
        )}
        <label className="rv-history__search">
          <Search aria-hidden="true" />
          <TextInput
            aria-label="Search history"
            placeholder="Search guest, phone, booking ID, room..."
            value={filter.search}
            onChange={(e) => setFilter((f) => ({ ...f, search: e.target.value }))}
          />
        </label>
        <div className="rv-history__exports">
          <span className="rv-history__report">Booking History Report</span>
          <Button
            size="sm"
            icon={<FileSpreadsheet />}
            title="Export as CSV"
            busy={exporting === 'csv'}
            busyLabel="Exporting…"
            onClick={() => void runExport('csv')}
          >
            CSV
          </Button>
          <Button
            size="sm"
            icon={<FileText />}
            title="Export as PDF"
            busy={exporting === 'pdf'}
            busyLabel="Exporting…"
            onClick={() => void runExport('pdf')}
          >
            PDF
          </Button>
        </div>
      </div>

      <p className="rv-history__count num" data-testid="history-count">
        {list ? `${list.count} Records` : ''}
      </p>

      {!list ? (
        <p className="rv-history__loading" role="status">
          Loading history…
        </p>
      ) : empty ? (
        <EmptyState title={empty} />
      ) : (
        <Table label="Booking history">
          <thead>
            <tr>
              {HISTORY_COLUMNS.map(({ column, label }) => {
                const active = sort?.column === column ? sort.direction : null;
                return (
                  <th key={column} aria-sort={active === 'asc' ? 'ascending' : active === 'desc' ? 'descending' : 'none'}>
                    <button type="button" className="rv-history__sort" onClick={() => setSort((s) => nextSort(s, column))}>
                      {label}
                      {active === 'asc' ? (
                        <ArrowUp aria-hidden="true" />
                      ) : active === 'desc' ? (
                        <ArrowDown aria-hidden="true" />
                      ) : (
                        <ArrowUpDown aria-hidden="true" className="rv-history__sort-idle" />
                      )}
                    </button>
                  </th>
                );
              })}
              <th>Actions</th>
            </tr>
          </thead>
          <tbody>
            {list.rows.map((row) => (
              <tr key={row.id} data-testid={`history-row-${row.id}`}>
                <td className="num">{row.id}</td>
                <td>
                  <div className="rv-history__primary">{row.guestName}</div>
                  {row.phone && <div className="rv-history__secondary num">{row.phone}</div>}
                </td>
                <td>
                  <div className="num">{row.checkInDate}</div>
                  <div className="rv-history__secondary num">{row.checkInTime}</div>
                </td>
                <td>
                  <div className="num">{row.checkOutDate}</div>
                  <div className="rv-history__secondary num">{row.checkOutTime}</div>
                </td>
                <td className="num">{row.rooms}</td>
                <td>
                  <div className="rv-history__actions">
                    <Button size="sm" icon={<Eye />} title="View" onClick={() => void bookingForm.open(row.id, { readOnly: true })}>
                      View
                    </Button>
                    {canEdit && (
                      <Button
                        size="sm"
                        icon={locked ? <Lock /> : <Pencil />}
                        title={editTitle}
                        onClick={() => void bookingForm.open(row.id, { askPasskey: true })}
                      >
                        Edit
                      </Button>
                    )}
                    <Button
                      size="sm"
                      icon={<Printer />}
                      title="Print Preview"
                      onClick={() => void bookingForm.open(row.id, { readOnly: true, preview: true })}
                    >
                      Print Preview
                    </Button>
                    {canDelete && (
                      <Button size="sm" variant="danger" icon={<Trash2 />} title="Delete" onClick={() => void remove(row)}>
                        Delete
                      </Button>
                    )}
                  </div>
                </td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
      {passkey.dialog}
      {bookingForm.dialogs}
    </div>
  );
}
