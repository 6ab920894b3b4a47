import { Trash2 } from 'lucide-react';
import { useState } from 'react';
import { errorMessageOr } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button, IconButton } from '../../lib/ui/Button';
import { Select, TextInput } from '../../lib/ui/Input';
import { Modal } from '../../lib/ui/Modal';
import type { LedgerGroupRow, LedgerRow } from '../accountingCommands';
import { vouchersBulkAdd } from './daybookCommands';
import { amountTyped, amountValue, localDateTime } from './daybookInput';
import { LedgerOptions } from './LedgerOptions';

interface Row {
  key: number;
  voucherType: string;
  ledgerId: string;
  amount: string;
  mode: string;
  date: string;
  narration: string;
}

let nextKey = 0;
const emptyRow = (): Row => ({
  key: ++nextKey,
  voucherType: 'Payment',
  ledgerId: '',
  amount: '',
  mode: 'Cash',
  date: localDateTime(new Date()).date,
  narration: '',
});
const threeRows = () => [emptyRow(), emptyRow(), emptyRow()];

export interface BulkAddDialogProps {
  ledgers: LedgerRow[];
  groups: LedgerGroupRow[];
  onPosted(): void;
  onClose(): void;
}

/** "Bulk Add Vouchers": many postings in one go; the core skips the incomplete rows. */
export function BulkAddDialog({ ledgers, groups, onPosted, onClose }: BulkAddDialogProps) {
  const notify = useNotices();
  const [rows, setRows] = useState<Row[]>(threeRows);
  const [busy, setBusy] = useState(false);
  const change = (key: number, patch: Partial<Row>) => setRows((all) => all.map((row) => (row.key === key ? { ...row, ...patch } : row)));

  async function postAll() {
    setBusy(true);
    try {
      const answer = await vouchersBulkAdd(
        rows.map((row) => ({
          voucherType: row.voucherType,
          ledgerId: row.ledgerId,
          amount: amountValue(row.amount),
          paymentMode: row.mode,
          date: row.date,
          narration: row.narration,
        })),
      );
      notify.success(answer.notice);
      setRows(threeRows());
      onPosted();
      onClose();
    } catch (err) {
      notify.warn(errorMessageOr(err, 'Could not post the vouchers'));
    } finally {
      setBusy(false);
    }
  }

  return (
    <Modal
      open
      title="Bulk Add Vouchers"
      description="Add many entries in one go — empty rows are skipped"
      width={1040}
      onCancel={onClose}
      testId="bulk-add"
      footer={
        <>
          <Button onClick={onClose}>Discard</Button>
          <Button variant="primary" busy={busy} busyLabel="Posting…" onClick={() => void postAll()}>
            Post All Vouchers
          </Button>
        </>
      }
    >
      <table className="rv-daybook-bulk">
        <thead>
          <tr>
            <th scope="col">Type</th>
            <th scope="col">Ledger</th>
            <th scope="col">Amount (₹)</th>
            <th scope="col">Mode</th>
            <th scope="col">Date</th>
            <th scope="col">Narration</th>
            <th scope="col">
              <span className="rv-visually-hidden">Remove</span>
            </th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row, index) => (
            <tr key={row.key}>
              <td>
                <Select
                  aria-label={`Row ${index + 1} type`}
                  value={row.voucherType}
                  onChange={(e) => change(row.key, { voucherType: e.target.value })}
                >
                  <option>Payment</option>
                  <option>Receipt</option>
                  <option>Journal</option>
                </Select>
              </td>
              <td>
                <Select aria-label={`Row ${index + 1} ledger`} value={row.ledgerId} onChange={(e) => change(row.key, { ledgerId: e.target.value })}>
                  <LedgerOptions ledgers={ledgers} groups={groups} first="— Select —" />
                </Select>
              </td>
              <td>
                <TextInput
                  aria-label={`Row ${index + 1} amount`}
                  inputMode="decimal"
                  placeholder="0"
                  value={row.amount}
                  onChange={(e) => change(row.key, { amount: amountTyped(e.target.value) })}
                />
              </td>
              <td>
                <Select aria-label={`Row ${index + 1} mode`} value={row.mode} onChange={(e) => change(row.key, { mode: e.target.value })}>
                  {['Cash', 'Bank', 'Online', 'Petty Cash', 'Journal'].map((mode) => (
                    <option key={mode}>{mode}</option>
                  ))}
                </Select>
              </td>
              <td>
                <TextInput
                  aria-label={`Row ${index + 1} date`}
                  type="date"
                  value={row.date}
                  onChange={(e) => change(row.key, { date: e.target.value })}
                />
              </td>
              <td>
                <TextInput
                  aria-label={`Row ${index + 1} narration`}
                  placeholder="optional"
                  value={row.narration}
                  onChange={(e) => change(row.key, { narration: e.target.value })}
                />
              </td>
              <td>
                <IconButton
                  label={`Remove row ${index + 1}`}
                  icon={<Trash2 />}
                  disabled={rows.length === 1}
                  onClick={() => setRows((all) => all.filter((other) => other.key !== row.key))}
                />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <Button size="sm" variant="ghost" onClick={() => setRows((all) => [...all, emptyRow()])}>
        + Add another row
      </Button>
    </Modal>
  );
}
