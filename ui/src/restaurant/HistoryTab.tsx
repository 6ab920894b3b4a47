import { Eye, History as HistoryIcon } from 'lucide-react';
import { useState } from 'react';
import { ExportButton } from '../documents/ExportButton';
import { useConfirm } from '../lib/confirm/useConfirm';
import { warnOrError } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { EmptyState } from '../lib/ui/EmptyState';
import { Select, TextInput } from '../lib/ui/Input';
import { Table } from '../lib/ui/Table';
import { useLoaded } from '../lib/useLoaded';
import { orderHistory, orderRefund, type History, type HistoryRow } from './orderCommands';
import { historyWhen } from './orderText';

interface Props {
  canEdit: boolean;
  /** Bumped by the screen after each order operation. */
  version: number;
  onView(orderId: string): void;
  onChanged(): Promise<void>;
}

type StatusChoice = '' | 'paid' | 'voided';

/** "History": closed orders, newest first, with refund and the CSV export. */
export function HistoryTab({ canEdit, version, onView, onChanged }: Props) {
  const notify = useNotices();
  const confirm = useConfirm();
  const [search, setSearch] = useState('');
  const [status, setStatus] = useState<StatusChoice>('');
  // `version` changes when an order closes elsewhere on the screen.
  const [history, load] = useLoaded<History>(() => orderHistory(search, status), [search, status, version], 'Could not load the history: ');

  async function refund(row: HistoryRow) {
    if (!(row.amountPaid > 0)) {
      notify.warn('Nothing paid yet — use Void instead');
      return;
    }
    const mode = row.payments[0]?.mode ?? 'Cash';
    const sure = await confirm({
      title: 'Refund this order?',
      message: `Refunds ₹${row.amountPaid} to ${mode} and voids the order.`,
      confirmLabel: 'Refund',
      danger: true,
    });
    if (!sure) return;
    try {
      await orderRefund(row.id);
      notify.success(`Order ${row.reference} refunded`);
      await onChanged();
      await load();
    } catch (err) {
      warnOrError(notify, err, 'Refund failed: ');
    }
  }

  return (
    <div className="rv-restaurant-tab" data-testid="restaurant-history">
      <div className="rv-restaurant-tab__head">
        <div className="rv-pos__filters">
          <TextInput
            aria-label="Search history"
            placeholder="Search reference or guest…"
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
          <Select aria-label="Status" value={status} onChange={(e) => setStatus(e.target.value as StatusChoice)}>
            <option value="">All</option>
            <option value="paid">Paid</option>
            <option value="voided">Voided</option>
          </Select>
        </div>
        <ExportButton format="csv" baseName="Restaurant_History" rows={() => history?.exportRows ?? []}>
          CSV
        </ExportButton>
      </div>
      <Table label="Order history">
        <thead>
          <tr>
            <th>Reference</th>
            <th>Date</th>
            <th>Customer</th>
            <th>Type</th>
            <th className="rv-restaurant__num">Total</th>
            <th>Status</th>
            <th>Actions</th>
          </tr>
        </thead>
        <tbody>
          {!history || history.rows.length === 0 ? (
            <tr>
              <td colSpan={7} className="rv-table__empty">
                <EmptyState icon={<HistoryIcon />} title={history ? 'No history yet' : 'Loading…'} />
              </td>
            </tr>
          ) : (
            history.rows.map((row) => (
              <tr key={row.id}>
                <td className="rv-restaurant__name">{row.reference}</td>
                <td>{historyWhen(row.createdAt)}</td>
                <td>
                  <div>{row.customerName}</div>
                  {row.customerPhone && <div className="rv-pos__muted">{row.customerPhone}</div>}
                </td>
                <td>{`${row.type} · ${row.paymentType}`}</td>
                <td className="rv-restaurant__num">₹{row.total}</td>
                <td>
                  <span className="rv-order-status" data-status={row.status}>
                    {row.status === 'paid' ? 'Paid' : 'Voided'}
                  </span>
                </td>
                <td>
                  <div className="rv-restaurant__row-actions">
                    <Button size="sm" variant="ghost" icon={<Eye />} aria-label={`View ${row.reference}`} onClick={() => onView(row.id)} />
                    {row.status === 'paid' && (
                      <Button size="sm" disabled={!canEdit} onClick={() => void refund(row)} aria-label={`Refund ${row.reference}`}>
                        Refund
                      </Button>
                    )}
                  </div>
                </td>
              </tr>
            ))
          )}
        </tbody>
      </Table>
    </div>
  );
}
