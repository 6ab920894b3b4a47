import { Pencil, Printer, Search, Trash2 } from 'lucide-react';
import { useCallback, useEffect, useEffectEvent, useMemo, useRef, useState, type UIEvent } from 'react';
import { ExportButton } from '../../documents/ExportButton';
import { printPage } from '../printPage';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { errorMessageOr } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { usePasskeyPrompt } from '../../lib/passkey/usePasskeyPrompt';
import { companyDetailsGet, type CompanyDetails } from '../../lib/storeCommands';
import { Button, IconButton } from '../../lib/ui/Button';
import { Select, TextInput } from '../../lib/ui/Input';
import { FinanceViewHead } from '../FinanceViewHead';
import { ledgerGroupsList, ledgersList, type LedgerGroupRow, type LedgerRow } from '../accountingCommands';
import { BulkAddDialog } from './BulkAddDialog';
import { daybookList, vouchersBulkDelete, vouchersBulkEdit, type DayBook, type DayBookFilter, type DayBookRow } from './daybookCommands';
import type { JournalState } from './useJournalState';
import { entriesText, filtersAfterPosting, localDateTime, rupees2, visibleWindow } from './daybookInput';
import { LedgerOptions } from './LedgerOptions';
import { PrintedVoucherArea } from './PrintedVoucherArea';
import { VoucherFormDialog } from './VoucherFormDialog';
import { printedVoucher } from './voucherPrint';
import { showNotices, useVoucherActions } from './useVoucherActions';
import type { Period } from '../reports/FinanceHeader';
import './DayBook.css';

export interface DayBookViewProps {
  /** The Finance screen's year: all of its postings when set ("" = by the period). */
  yearId: string;
  /** The day book's period, chosen in the screen's header. */
  period: Period;
  onPeriod(period: Period): void;
  /** Changes each time "Alt+N: Quick Post" asks for a new voucher. */
  quickPost: number;
  canEdit: boolean;
  onBack(): void;
  /** The search text, shared with the ledger list. */
  search: string;
  onSearch(search: string): void;
  /** Sort and ticked rows, kept by the Finance screen while the view is closed. */
  journal: JournalState;
}

type Form = { kind: 'new'; startTime: string } | null;

const ROW_HEIGHT = 64;
const VIEW_HEIGHT = 560;

/** "Journal Entry": the day book with voucher entry, bulk tools and the printed voucher. */
export function DayBookView({ yearId, period, onPeriod, quickPost, canEdit, onBack, search, onSearch, journal }: DayBookViewProps) {
  const notify = useNotices();
  const confirm = useConfirm();
  const passkey = usePasskeyPrompt();
  const { sort, sortBy, selected, setSelected } = journal;
  const [book, setBook] = useState<DayBook | null>(null);
  const [ledgers, setLedgers] = useState<LedgerRow[]>([]);
  const [groups, setGroups] = useState<LedgerGroupRow[]>([]);
  const [form, setForm] = useState<Form>(null);
  const [bulkAdding, setBulkAdding] = useState(false);
  const [printing, setPrinting] = useState<DayBookRow | null>(null);
  const [company, setCompany] = useState<CompanyDetails | null>(null);
  const [bulkMode, setBulkMode] = useState('');
  const [bulkLedger, setBulkLedger] = useState('');
  const [scrollTop, setScrollTop] = useState(0);
  const latest = useRef(0);

  const query: DayBookFilter = useMemo(
    () => ({
      yearId,
      year: period.year,
      month: period.month,
      from: period.customRange ? period.from : '',
      to: period.customRange ? period.to : '',
      search,
      ...sort,
    }),
    [yearId, period, search, sort],
  );

  const load = useCallback(() => {
    const call = ++latest.current;
    return daybookList(query).then(
      (answer) => {
        if (call === latest.current) setBook(answer);
      },
      (err: unknown) => {
        if (call === latest.current) notify.error('Could not read the day book: ', err);
      },
    );
  }, [query, notify]);

  const loadChart = useCallback(
    () =>
      Promise.all([ledgersList('', ''), ledgerGroupsList()]).then(
        ([chartLedgers, chartGroups]) => {
          setLedgers(chartLedgers);
          setGroups(chartGroups);
        },
        (err: unknown) => {
          notify.error('Could not read the ledgers: ', err);
        },
      ),
    [notify],
  );

  useEffect(() => {
    void load();
  }, [load]);
  useEffect(() => {
    void loadChart();
    companyDetailsGet().then(setCompany, () => setCompany(null));
  }, [loadChart]);

  const rows = useMemo(() => book?.rows ?? [], [book]);

  const voucher = useVoucherActions({
    ledgers,
    groups,
    canEdit,
    onChanged: load,
    onEdited: (date) => {
      onSearch('');
      onPeriod({ ...period, ...filtersAfterPosting(period, date) });
    },
    onLedgersChanged: () => void loadChart(),
  });

  function openNew(quick: boolean) {
    const now = localDateTime(new Date());
    if (!quick) {
      onSearch('');
      onPeriod({ ...period, year: new Date().getFullYear(), month: 0, customRange: false });
    }
    setForm({ kind: 'new', startTime: now.time });
  }
  const openQuick = useEffectEvent(() => openNew(true));
  useEffect(() => {
    // The Finance screen's shortcut is a request from outside the view: answering it opens the form.
    // eslint-disable-next-line react-hooks/set-state-in-effect
    if (quickPost > 0 && canEdit) openQuick();
  }, [quickPost, canEdit]);

  async function bulkDelete() {
    const ids = [...selected];
    const key = await passkey.askIfLocked('Security Clearance', 'Deletion action');
    if (key === undefined) return;
    const yes = await confirm({
      title: 'Delete Selected',
      message: `Delete ${entriesText(ids.length).replace(/^(\d+) /, '$1 selected ')}? This cannot be undone.`,
      confirmLabel: 'Delete',
      danger: true,
    });
    if (!yes) return;
    try {
      showNotices(notify, (await vouchersBulkDelete(ids, key)).notices);
      setSelected(new Set());
    } catch (err) {
      notify.error(errorMessageOr(err, 'Could not delete the entries'));
    }
    await load();
  }

  async function bulkEdit(change: { paymentMode: string } | { ledgerId: string }) {
    const key = await passkey.askIfLocked('Authorization Required', 'Enter passkey');
    if (key === undefined) return;
    try {
      notify.success((await vouchersBulkEdit([...selected], change, key)).notice);
      setSelected(new Set());
      setBulkMode('');
      setBulkLedger('');
    } catch (err) {
      notify.error(errorMessageOr(err, 'Could not update the entries'));
    }
    await load();
  }

  async function printVoucher(row: DayBookRow) {
    setPrinting(row);
    // Let the drawing reach the page before the print dialog opens.
    await new Promise((resolve) => window.setTimeout(resolve, 50));
    await printPage(notify);
    setPrinting(null);
  }

  const exportRows = () =>
    rows.map((row) => ({
      Date: `${row.day} ${row.time}`,
      'Voucher Type': row.voucherType,
      'Voucher No': row.voucherNo,
      Ledger: row.ledgerName,
      Narration: row.narration,
      'Payment Mode': row.paymentMode,
      'Debit (Dr)': row.dr,
      'Credit (Cr)': row.cr,
    }));

  const allShown = rows.length > 0 && rows.every((row) => selected.has(row.id));
  const window_ = visibleWindow(rows.length, ROW_HEIGHT, scrollTop, VIEW_HEIGHT);
  const columns = canEdit ? 7 : 6;

  return (
    <section className="rv-finance-view rv-daybook" aria-labelledby="rv-daybook-title" data-testid="daybook-view">
      <FinanceViewHead title="Journal Entry" purpose="Double-Entry Records" titleId="rv-daybook-title" onBack={onBack}>
        {canEdit && (
          <div className="rv-finance-view__action rv-daybook__head-actions">
            <Button onClick={() => setBulkAdding(true)}>+ Bulk Add</Button>
            <Button variant="primary" onClick={() => openNew(false)}>
              + New Entry
            </Button>
          </div>
        )}
      </FinanceViewHead>

      <div className="rv-finance-toolbar rv-daybook__filters">
        <label className="rv-finance-search">
          <Search aria-hidden="true" />
          <TextInput
            type="search"
            aria-label="Filter by narration or ledger head"
            placeholder="Filter by narration or ledger head..."
            value={search}
            onChange={(event) => onSearch(event.target.value)}
          />
        </label>
        <IconButton label="Print" icon={<Printer />} onClick={() => void printPage(notify)} />
        <ExportButton format="csv" rows={exportRows} baseName="Daybook" title="Daybook Report">
          CSV
        </ExportButton>
        <ExportButton format="pdf" rows={exportRows} baseName="Daybook" title="Daybook Report">
          PDF
        </ExportButton>
      </div>

      {canEdit && selected.size > 0 && (
        <div className="rv-daybook__selection" role="toolbar" aria-label="Selected entries">
          <strong>{selected.size} selected</strong>
          <Select aria-label="Edit Payment Mode" value={bulkMode} onChange={(event) => setBulkMode(event.target.value)}>
            <option value="">— Pick mode —</option>
            {['Cash', 'Bank', 'Online', 'Petty Cash', 'Journal'].map((mode) => (
              <option key={mode}>{mode}</option>
            ))}
          </Select>
          <Button size="sm" disabled={bulkMode === ''} onClick={() => void bulkEdit({ paymentMode: bulkMode })}>
            Apply
          </Button>
          <Select aria-label="Edit Ledger" value={bulkLedger} onChange={(event) => setBulkLedger(event.target.value)}>
            <LedgerOptions ledgers={ledgers} groups={groups} first="— Pick ledger —" />
          </Select>
          <Button size="sm" disabled={bulkLedger === ''} onClick={() => void bulkEdit({ ledgerId: bulkLedger })}>
            Apply
          </Button>
          <Button size="sm" variant="danger" icon={<Trash2 />} onClick={() => void bulkDelete()}>
            Delete Selected
          </Button>
          <Button size="sm" variant="ghost" onClick={() => setSelected(new Set())}>
            Clear selection
          </Button>
        </div>
      )}

      <div
        className="rv-daybook__scroll"
        style={{ maxHeight: VIEW_HEIGHT }}
        onScroll={(event: UIEvent<HTMLDivElement>) => setScrollTop(event.currentTarget.scrollTop)}
        data-testid="daybook-scroll"
      >
        <table className="rv-table rv-finance-table rv-daybook__table" aria-label="Day book">
          <thead>
            <tr>
              {canEdit && (
                <th scope="col" className="rv-daybook__check">
                  <input
                    type="checkbox"
                    aria-label="Select all shown"
                    checked={allShown}
                    onChange={() => setSelected(allShown ? new Set() : new Set(rows.map((row) => row.id)))}
                  />
                </th>
              )}
              <th scope="col">
                <button type="button" className="rv-daybook__sort" onClick={() => sortBy('date')}>
                  Date
                </button>
              </th>
              <th scope="col">Voucher Type / Particulars (Narration)</th>
              <th scope="col">Payment Mode</th>
              <th scope="col" className="rv-num">
                <button type="button" className="rv-daybook__sort" onClick={() => sortBy('amount')}>
                  Debit (Dr)
                </button>
              </th>
              <th scope="col" className="rv-num">
                Credit (Cr)
              </th>
              <th scope="col" className="rv-finance-table__actions">
                Action
              </th>
            </tr>
          </thead>
          <tbody>
            {window_.above > 0 && (
              <tr aria-hidden="true" style={{ height: window_.above }}>
                <td colSpan={columns} />
              </tr>
            )}
            {rows.slice(window_.first, window_.last).map((row) => (
              <tr key={row.id} className="rv-daybook__row" style={{ height: ROW_HEIGHT }} onClick={() => voucher.showDetails(row)}>
                {canEdit && (
                  <td className="rv-daybook__check" onClick={(event) => event.stopPropagation()}>
                    <input
                      type="checkbox"
                      aria-label={`Select ${row.voucherNo || row.id}`}
                      checked={selected.has(row.id)}
                      onChange={() =>
                        setSelected((current) => {
                          const next = new Set(current);
                          if (next.has(row.id)) next.delete(row.id);
                          else next.add(row.id);
                          return next;
                        })
                      }
                    />
                  </td>
                )}
                <td>
                  {row.day}
                  <br />
                  <small>{row.time}</small>
                </td>
                <td>
                  <span className="rv-daybook__type">
                    {row.voucherType}
                    {row.voucherNo && ` ${row.voucherNo}`}
                  </span>{' '}
                  <strong>{row.ledgerName}</strong>
                  <br />
                  <small>{row.narration || 'No narration provided for this entry.'}</small>
                  {row.details.map((line) => (
                    <small key={line} className="rv-daybook__detail">
                      {line}
                    </small>
                  ))}
                </td>
                <td>{row.paymentMode}</td>
                <td className="rv-num">{row.dr === null ? '' : rupees2(row.dr)}</td>
                <td className="rv-num">{row.cr === null ? '' : rupees2(row.cr)}</td>
                <td className="rv-finance-table__actions" onClick={(event) => event.stopPropagation()}>
                  <IconButton label="Print voucher" icon={<Printer />} onClick={() => void printVoucher(row)} />
                  {canEdit && (
                    <>
                      <IconButton label="Edit" icon={<Pencil />} onClick={() => void voucher.edit(row)} />
                      <IconButton label="Delete" icon={<Trash2 />} onClick={() => void voucher.remove(row)} />
                    </>
                  )}
                </td>
              </tr>
            ))}
            {window_.below > 0 && (
              <tr aria-hidden="true" style={{ height: window_.below }}>
                <td colSpan={columns} />
              </tr>
            )}
            {book && rows.length === 0 && (
              <tr>
                <td colSpan={columns} className="rv-finance-table__empty">
                  No transactions found in this period
                </td>
              </tr>
            )}
          </tbody>
          {book && (
            <tfoot>
              <tr>
                <th scope="row" colSpan={canEdit ? 4 : 3}>
                  {book.totalsLabel}
                </th>
                <td className="rv-num">{rupees2(book.totals.dr)}</td>
                <td className="rv-num">{rupees2(book.totals.cr)}</td>
                <td />
              </tr>
            </tfoot>
          )}
        </table>
      </div>

      {form && (
        <VoucherFormDialog
          ledgers={ledgers}
          groups={groups}
          startTime={form.startTime}
          onPosted={(date) => {
            onSearch('');
            onPeriod({ ...period, ...filtersAfterPosting(period, date) });
            void load();
          }}
          onClose={() => setForm(null)}
          onLedgersChanged={() => void loadChart()}
        />
      )}
      {bulkAdding && <BulkAddDialog ledgers={ledgers} groups={groups} onPosted={() => void load()} onClose={() => setBulkAdding(false)} />}
      {voucher.dialogs}
      {printing && (
        <PrintedVoucherArea
          voucher={printedVoucher(printing, ledgers, groups)}
          company={company}
          date={new Date(printing.date)}
          onDone={() => setPrinting(null)}
        />
      )}
      {passkey.dialog}
    </section>
  );
}
