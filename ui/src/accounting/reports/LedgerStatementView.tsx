import { Pencil, Search, Trash2 } from 'lucide-react';
import { useEffect, useState } from 'react';
import { useNotices } from '../../lib/notices/useNotices';
import { Button, IconButton } from '../../lib/ui/Button';
import { ledgerGroupsList, ledgersList, type LedgerGroupRow, type LedgerRow } from '../accountingCommands';
import { voucherGet, type DayBookRow } from '../daybook/daybookCommands';
import { useVoucherActions } from '../daybook/useVoucherActions';
import { TextInput } from '../../lib/ui/Input';
import { GuestOutstandingPanel } from './GuestOutstandingPanel';
import { ledgerStatementGet, type LedgerStatement } from './reportCommands';
import { runningBalance, sideAmount, statementDate } from './reportFormat';
import { ReportFrame } from './ReportFrame';
import { useReport } from './useReport';
import { useRowWindow } from './rowWindow';

const SUNDRY_DEBTORS = 'l10';
/** Each statement row is two lines tall (date above time). */
export const STATEMENT_ROW_PX = 52;
const STATEMENT_VIEWPORT_PX = 520;

export interface LedgerStatementViewProps {
  ledgerId: string;
  yearId: string;
  canEdit: boolean;
  onBack(): void;
}

function exportRows(statement: LedgerStatement) {
  return statement.rows.map((row) => ({
    Date: statementDate(row.date).day,
    Particulars: row.particulars,
    Narration: row.narration,
    Dr: row.dr,
    Cr: row.cr,
    Balance: runningBalance(row.balance, statement.ledger.nature),
  }));
}

/** One ledger's postings of the year, oldest first, with the balance after each. */
export function LedgerStatementView({ ledgerId, yearId, canEdit, onBack }: LedgerStatementViewProps) {
  const [search, setSearch] = useState('');
  const [revision, setRevision] = useState(0);
  const statement = useReport(() => ledgerStatementGet(ledgerId, yearId, search), [ledgerId, yearId, search, revision], 'ledger statement');
  const rows = statement?.rows ?? [];
  const view = useRowWindow(rows.length, STATEMENT_ROW_PX, STATEMENT_VIEWPORT_PX);
  const name = statement?.ledger.name ?? '';
  const notify = useNotices();
  const [chart, setChart] = useState<{ ledgers: LedgerRow[]; groups: LedgerGroupRow[] }>({ ledgers: [], groups: [] });
  const reload = () => setRevision((r) => r + 1);
  const voucher = useVoucherActions({ ...chart, canEdit, onChanged: reload });

  // The voucher form offers the ledgers; only an editor opens it.
  useEffect(() => {
    if (!canEdit) return;
    Promise.all([ledgersList('', ''), ledgerGroupsList()]).then(
      ([ledgers, groups]) => setChart({ ledgers, groups }),
      (err: unknown) => notify.error('Could not read the ledgers: ', err),
    );
  }, [canEdit, notify]);

  /** A statement row carries what the statement shows; the voucher's own details come from the core. */
  async function withVoucher(id: string, act: (row: DayBookRow) => void | Promise<void>) {
    try {
      await act(await voucherGet(id));
    } catch (err) {
      notify.error('Could not open the entry: ', err);
    }
  }

  return (
    <ReportFrame
      title={name || 'Ledger'}
      purpose={statement ? `${statement.ledger.groupName} · ${statement.ledger.nature}` : ''}
      testId="ledger-statement"
      onBack={onBack}
      loading={statement === null}
      exported={{ rows: () => statement && exportRows(statement), baseName: `${name}_Report`, title: `${name} Ledger` }}
      tools={
        statement && (
          <div className="rv-statement__closing">
            <span>Current Closing Position</span>
            <strong className={`rv-balance--${statement.closing.side.toLowerCase()}`}>
              ₹{statement.closing.amount} {statement.closing.side}
            </strong>
          </div>
        )
      }
    >
      {statement && ledgerId === SUNDRY_DEBTORS && <GuestOutstandingPanel yearId={yearId} canEdit={canEdit} revision={revision} onSettled={reload} />}
      <div className="rv-finance-toolbar">
        <label className="rv-finance-search">
          <Search aria-hidden="true" />
          <TextInput
            type="search"
            aria-label={`Search within ${name}`}
            placeholder={`Search within ${name}…`}
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
        </label>
        {search && (
          <Button size="sm" variant="ghost" onClick={() => setSearch('')}>
            Clear
          </Button>
        )}
        {statement && (
          <span className="rv-statement__count">
            {statement.shown} / {statement.all} entries
          </span>
        )}
      </div>
      {statement && (
        <div className="rv-statement__scroll" style={{ maxHeight: STATEMENT_VIEWPORT_PX }} onScroll={view.onScroll} data-testid="statement-scroll">
          <table className="rv-table rv-statement" aria-label={`${name} statement`}>
            <thead>
              <tr>
                <th scope="col">Date</th>
                <th scope="col">Particulars</th>
                <th scope="col" className="rv-num">
                  Dr
                </th>
                <th scope="col" className="rv-num">
                  Cr
                </th>
                <th scope="col" className="rv-num">
                  Balance
                </th>
                {canEdit && (
                  <>
                    <th scope="col" className="rv-statement__action">
                      Edit
                    </th>
                    <th scope="col" className="rv-statement__action">
                      Del
                    </th>
                  </>
                )}
              </tr>
            </thead>
            <tbody>
              <tr className="rv-statement__opening">
                <td />
                <td>Opening Balance B/F</td>
                <td className="rv-num">{sideAmount(statement.opening.dr)}</td>
                <td className="rv-num">{sideAmount(statement.opening.cr)}</td>
                <td />
                {canEdit && <td colSpan={2} />}
              </tr>
              {view.padTop > 0 && <tr aria-hidden="true" style={{ height: view.padTop }} />}
              {rows.slice(view.first, view.last).map((row) => {
                const when = statementDate(row.date);
                return (
                  <tr
                    key={row.id}
                    style={{ height: STATEMENT_ROW_PX }}
                    className="rv-statement__row"
                    data-testid="statement-row"
                    onClick={() => void withVoucher(row.id, voucher.showDetails)}
                  >
                    <td>
                      <span className="rv-statement__day">{when.day}</span>
                      <span className="rv-statement__time">{when.time}</span>
                    </td>
                    <td>
                      <span className="rv-statement__particulars">
                        {row.particulars}
                        {row.voucherNo && <span className="rv-statement__vno"> · {row.voucherNo}</span>}
                      </span>
                      <span className="rv-statement__narration">{row.narration || 'N/A'}</span>
                    </td>
                    <td className="rv-num">{sideAmount(row.dr)}</td>
                    <td className="rv-num">{sideAmount(row.cr)}</td>
                    <td className="rv-num">{runningBalance(row.balance, statement.ledger.nature)}</td>
                    {canEdit && (
                      <>
                        <td className="rv-statement__action" onClick={(event) => event.stopPropagation()}>
                          <IconButton label="Edit" icon={<Pencil />} onClick={() => void withVoucher(row.id, voucher.edit)} />
                        </td>
                        <td className="rv-statement__action" onClick={(event) => event.stopPropagation()}>
                          <IconButton label="Delete" icon={<Trash2 />} onClick={() => void withVoucher(row.id, voucher.remove)} />
                        </td>
                      </>
                    )}
                  </tr>
                );
              })}
              {view.padBottom > 0 && <tr aria-hidden="true" style={{ height: view.padBottom }} />}
            </tbody>
            <tfoot>
              <tr className="rv-report__total">
                <td />
                <th scope="row">Net Period Total</th>
                <td className="rv-num">₹{statement.totals.dr}</td>
                <td className="rv-num">₹{statement.totals.cr}</td>
                <td />
                {canEdit && <td colSpan={2} />}
              </tr>
            </tfoot>
          </table>
        </div>
      )}
      {voucher.dialogs}
    </ReportFrame>
  );
}
