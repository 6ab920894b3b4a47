import { ChevronRight, Pencil, Plus, Printer, Search, Trash2 } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useConfirm } from '../lib/confirm/useConfirm';
import { balanceLabel, plainRupees } from '../lib/format/money';
import { errorMessageOr } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { usePasskeyPrompt } from '../lib/passkey/usePasskeyPrompt';
import { Button, IconButton } from '../lib/ui/Button';
import { TextInput } from '../lib/ui/Input';
import { Table } from '../lib/ui/Table';
import { FinanceViewHead } from './FinanceViewHead';
import { printPage } from './printPage';
import { ledgerDelete, ledgerGroupsList, ledgersList, type LedgerGroupRow, type LedgerRow } from './accountingCommands';
import { LedgerDialog } from './LedgerDialog';

export interface LedgersViewProps {
  /** Balances are over this year's postings ("" = all). */
  yearId: string;
  canEdit: boolean;
  onBack(): void;
  /** Opens the statement of a ledger (a row click or "Drill down"). */
  onOpenStatement(ledgerId: string): void;
  /** The search text, shared with the day book. */
  search: string;
  onSearch(search: string): void;
}

type Editing = { kind: 'new' } | { kind: 'edit'; ledger: LedgerRow } | null;

/** The account heads with their groups, opening and current balances. */
export function LedgersView({ yearId, canEdit, onBack, onOpenStatement, search, onSearch }: LedgersViewProps) {
  const notify = useNotices();
  const confirm = useConfirm();
  const passkey = usePasskeyPrompt();
  const [rows, setRows] = useState<LedgerRow[] | null>(null);
  const [groups, setGroups] = useState<LedgerGroupRow[]>([]);
  const [editing, setEditing] = useState<Editing>(null);
  const latest = useRef(0);

  const load = useCallback(
    (text: string) => {
      const call = ++latest.current;
      return Promise.all([ledgersList(yearId, text), ledgerGroupsList()]).then(
        ([ledgers, chartGroups]) => {
          if (call !== latest.current) return;
          setRows(ledgers);
          setGroups(chartGroups);
        },
        (err: unknown) => {
          if (call === latest.current) notify.error('Could not read the ledgers: ', err);
        },
      );
    },
    [yearId, notify],
  );

  useEffect(() => {
    void load(search);
  }, [load, search]);

  async function remove(ledger: LedgerRow) {
    if (ledger.deleteRefusal) {
      notify.error(ledger.deleteRefusal);
      return;
    }
    const key = await passkey.askIfLocked('Authorization Required', 'Enter passkey');
    if (key === undefined) return;
    const yes = await confirm({
      title: 'Delete Ledger',
      message: 'Are you sure you want to delete this ledger?',
      confirmLabel: 'Delete',
      danger: true,
    });
    if (!yes) return;
    try {
      await ledgerDelete(ledger.id, key);
    } catch (err) {
      notify.error(errorMessageOr(err, 'Could not delete the ledger'));
    }
    await load(search);
  }

  return (
    <section className="rv-finance-view" aria-labelledby="rv-ledgers-title" data-testid="ledgers-view">
      <FinanceViewHead title="Ledgers" purpose="Account-wise detailed reporting" titleId="rv-ledgers-title" onBack={onBack} />
      <div className="rv-finance-toolbar">
        <label className="rv-finance-search">
          <Search aria-hidden="true" />
          <TextInput
            type="search"
            aria-label="Search account heads"
            placeholder="Search account heads..."
            value={search}
            onChange={(event) => onSearch(event.target.value)}
          />
        </label>
        <IconButton label="Print" icon={<Printer />} onClick={() => void printPage(notify)} />
        {canEdit && (
          <Button variant="primary" icon={<Plus />} onClick={() => setEditing({ kind: 'new' })}>
            New Account Head
          </Button>
        )}
      </div>
      <Table label="Account heads" className="rv-finance-table">
        <thead>
          <tr>
            <th scope="col">Account Head</th>
            <th scope="col">Group</th>
            <th scope="col">Nature</th>
            <th scope="col" className="rv-num">
              Opening Bal.
            </th>
            <th scope="col" className="rv-num">
              Current Balance
            </th>
            <th scope="col" className="rv-finance-table__actions">
              Actions
            </th>
          </tr>
        </thead>
        <tbody>
          {rows?.map((row) => (
            <tr key={row.id} className="rv-report__link-row" onClick={() => onOpenStatement(row.id)}>
              <td className="rv-finance-table__name">{row.name}</td>
              <td>{row.groupName}</td>
              <td>{row.nature}</td>
              <td className="rv-num">{plainRupees(row.openingBalance)}</td>
              <td className={`rv-num rv-balance rv-balance--${row.balance.side.toLowerCase()}`}>{balanceLabel(row.balance)}</td>
              <td className="rv-finance-table__actions" onClick={(event) => event.stopPropagation()}>
                {canEdit && (
                  <>
                    <Button size="sm" variant="ghost" icon={<Pencil />} onClick={() => setEditing({ kind: 'edit', ledger: row })}>
                      Edit
                    </Button>
                    <Button size="sm" variant="ghost" icon={<Trash2 />} onClick={() => void remove(row)}>
                      Delete
                    </Button>
                  </>
                )}
                <Button size="sm" variant="ghost" icon={<ChevronRight />} onClick={() => onOpenStatement(row.id)}>
                  Drill down
                </Button>
              </td>
            </tr>
          ))}
          {rows?.length === 0 && (
            <tr>
              <td colSpan={6} className="rv-finance-table__empty">
                No account heads found
              </td>
            </tr>
          )}
        </tbody>
      </Table>
      {editing && (
        <LedgerDialog
          groups={groups}
          ledger={editing.kind === 'edit' ? editing.ledger : undefined}
          onCancel={() => setEditing(null)}
          onSaved={() => {
            setEditing(null);
            void load(search);
          }}
        />
      )}
      {passkey.dialog}
    </section>
  );
}
