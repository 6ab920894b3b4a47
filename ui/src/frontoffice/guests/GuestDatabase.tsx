import { FileSpreadsheet, FileText, Pencil, Search, Trash2, UserRound } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { useSession } from '../../access/useSession';
import { useExportTable, type ExportFormat } from '../../documents/exportTable';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { errorMessage, warnOrError } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Avatar } from '../../lib/ui/Avatar';
import { Button } from '../../lib/ui/Button';
import { EmptyState } from '../../lib/ui/EmptyState';
import { Select, TextInput } from '../../lib/ui/Input';
import { PageHeader } from '../../lib/ui/PageHeader';
import { StatusBadge } from '../../lib/ui/StatusBadge';
import { useLoaded } from '../../lib/useLoaded';
import {
  guestDelete,
  guestDetail,
  guestsExportRows,
  guestsList,
  type GuestDetail,
  type GuestList,
  type GuestSort,
  type GuestStay,
} from '../frontofficeCommands';
import { GUEST_FAILURE_MS, GuestEditDialog } from './GuestEditDialog';
import { StayAuditDialog } from '../stays/StayAuditDialog';
import './GuestDatabase.css';

const SORTS: { value: GuestSort; label: string }[] = [
  { value: 'visits_desc', label: 'Most visits first' },
  { value: 'visits_asc', label: 'Fewest visits first' },
  { value: 'recent', label: 'Most recent booking' },
  { value: 'name_asc', label: 'Name (A → Z)' },
  { value: 'name_desc', label: 'Name (Z → A)' },
];

/** The guest directory: search the register, read a guest's stays, edit, delete, export. */
export default function GuestDatabase() {
  const notify = useNotices();
  const confirm = useConfirm();
  const exportTable = useExportTable();
  const { hasPermission } = useSession();
  const [search, setSearch] = useState('');
  const [sort, setSort] = useState<GuestSort>('visits_desc');
  const [list, loadList] = useLoaded<GuestList>(() => guestsList(search, sort), [search, sort], 'Could not load guests: ');
  const [selected, setSelected] = useState<string | null>(null);
  const [detail, setDetail] = useState<GuestDetail | null>(null);
  const [editing, setEditing] = useState(false);
  const [audit, setAudit] = useState<GuestStay | null>(null);
  const [exporting, setExporting] = useState<ExportFormat | null>(null);

  const loadDetail = useCallback(
    (id: string) =>
      guestDetail(id).then(setDetail, (err: unknown) => {
        setDetail(null);
        notify.error('Could not load the guest: ', err);
      }),
    [notify],
  );

  if (selected === null && detail !== null) setDetail(null);
  useEffect(() => {
    if (selected !== null) void loadDetail(selected);
  }, [loadDetail, selected]);

  async function remove(current: GuestDetail) {
    const yes = await confirm({ ...current.deleteQuestion, confirmLabel: 'Delete', cancelLabel: 'Cancel', danger: true });
    if (!yes) return;
    try {
      const { notice } = await guestDelete(current.guest.id);
      notify.success(notice);
      if (selected === current.guest.id) setSelected(null);
      await loadList();
    } catch (err) {
      notify.error(`Delete failed: ${errorMessage(err)}`, GUEST_FAILURE_MS);
    }
  }

  async function runExport(format: ExportFormat) {
    setExporting(format);
    try {
      const { rows } = await guestsExportRows(search, sort);
      await exportTable(format, rows, 'Comprehensive_Guest_Ledger', 'Comprehensive Guest Ledger');
    } catch (err) {
      warnOrError(notify, err, 'Export failed: ');
    } finally {
      setExporting(null);
    }
  }

  const guest = detail?.guest;
  return (
    <div className="rv-guests" data-testid="guest-database">
      <PageHeader
        eyebrow="Front Office"
        title="Guest Database"
        purpose="The ultimate guest ledger & lookup system"
        action={
          <div className="rv-guests__exports">
            <Button
              icon={<FileSpreadsheet />}
              title="Export guest list as CSV"
              busy={exporting === 'csv'}
              busyLabel="Exporting…"
              onClick={() => void runExport('csv')}
            >
              CSV
            </Button>
            <Button
              icon={<FileText />}
              title="Export guest list as PDF"
              busy={exporting === 'pdf'}
              busyLabel="Exporting…"
              onClick={() => void runExport('pdf')}
            >
              PDF
            </Button>
          </div>
        }
      />
      <div className="rv-guests__body">
        <aside className="rv-guests__list" aria-label="Guests">
          <label className="rv-guests__search">
            <Search aria-hidden="true" />
            <TextInput
              aria-label="Search guests"
              placeholder="Search name, phone, ID..."
              value={search}
              onChange={(e) => setSearch(e.target.value)}
            />
          </label>
          <label className="rv-guests__sort">
            <span>Sort by</span>
            <Select value={sort} onChange={(e) => setSort(e.target.value as GuestSort)}>
              {SORTS.map((s) => (
                <option key={s.value} value={s.value}>
                  {s.label}
                </option>
              ))}
            </Select>
          </label>
          {!list ? (
            <p role="status" className="rv-guests__loading">
              Loading guests…
            </p>
          ) : (
            <>
              <p className="rv-guests__count">{list.count} guests</p>
              {list.empty ? (
                <EmptyState title={list.empty.title}>{list.empty.text}</EmptyState>
              ) : (
                <ul className="rv-guests__rows">
                  {list.guests.map((row) => (
                    <li key={row.id}>
                      <button
                        type="button"
                        className="rv-guests__row"
                        aria-current={row.id === selected || undefined}
                        onClick={() => setSelected(row.id)}
                      >
                        <Avatar name={row.initial} size="sm" />
                        <span className="rv-guests__row-main">
                          <span className="rv-guests__name">{row.name}</span>
                          <span className="rv-guests__phone">{row.phone}</span>
                        </span>
                        <span className="rv-guests__visits">{row.visits} Total Visits</span>
                      </button>
                    </li>
                  ))}
                </ul>
              )}
            </>
          )}
        </aside>

        <section className="rv-guests__detail" aria-label="Guest detail">
          {!detail || !guest ? (
            <EmptyState icon={<UserRound />} title="Guest Analytics Terminal">
              Select a premium guest from the sidebar to visualize their historical dataset, stay patterns, and profile credentials.
            </EmptyState>
          ) : (
            <>
              <div className="rv-guests__profile">
                <div>
                  <h2 className="rv-guests__profile-name">{guest.name}</h2>
                  <p className="rv-guests__label">Registered Contact</p>
                  <p className="rv-guests__value">{guest.phone}</p>
                </div>
                <div className="rv-guests__score">
                  <p className="rv-guests__label">Loyalty Score</p>
                  <p className="rv-guests__score-value">{detail.visits}</p>
                  <p className="rv-guests__label">Visits</p>
                </div>
                <div className="rv-guests__actions">
                  {hasPermission('edit_booking') && (
                    <Button icon={<Pencil />} title="Edit guest details" onClick={() => setEditing(true)}>
                      Edit
                    </Button>
                  )}
                  {hasPermission('delete_booking') && (
                    <Button variant="danger" icon={<Trash2 />} title="Delete guest record" onClick={() => void remove(detail)}>
                      Delete
                    </Button>
                  )}
                </div>
              </div>
              <h3 className="rv-guests__history-title">Temporal Stay History</h3>
              <ol className="rv-guests__stays">
                {detail.stays.map((stay) => (
                  <li key={stay.bookingId + stay.session} className="rv-guests__stay" data-testid="guest-stay">
                    <div className="rv-guests__stay-head">
                      <strong>Stay Session #{stay.session}</strong>
                      <StatusBadge tone={stay.badge === 'Past Stay' ? 'neutral' : 'info'}>{stay.badge}</StatusBadge>
                    </div>
                    <p className="rv-guests__log">LOG ID: {stay.bookingId}</p>
                    <p>{stay.dates}</p>
                    <div className="rv-guests__stay-grid">
                      <div>
                        <p className="rv-guests__label">Room Allocated</p>
                        <p>{stay.rooms}</p>
                      </div>
                      <div>
                        <p className="rv-guests__label">Cycle Stats</p>
                        <p>{stay.times}</p>
                      </div>
                      <Button size="sm" onClick={() => setAudit(stay)}>
                        View Audit
                      </Button>
                    </div>
                  </li>
                ))}
              </ol>
            </>
          )}
        </section>
      </div>

      {editing && guest && (
        <GuestEditDialog
          guest={guest}
          onClose={() => setEditing(false)}
          onSaved={() => {
            setEditing(false);
            void loadDetail(guest.id);
            void loadList();
          }}
        />
      )}
      {audit && guest && (
        <StayAuditDialog
          guest={guest}
          stay={audit}
          onClose={() => {
            setAudit(null);
            void loadDetail(guest.id);
            void loadList();
          }}
        />
      )}
    </div>
  );
}
