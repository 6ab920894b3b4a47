import { Pencil, Printer, Trash2 } from 'lucide-react';
import { Button } from '../../lib/ui/Button';
import { Modal } from '../../lib/ui/Modal';
import type { DayBookRow } from './daybookCommands';
import { rupees2 } from './daybookInput';

export interface VoucherDetailsProps {
  row: DayBookRow;
  canEdit: boolean;
  onEdit(): void;
  onDelete(): void;
  onPrint(): void;
  onClose(): void;
}

const shown = (value: unknown) => (typeof value === 'object' && value !== null ? JSON.stringify(value) : String(value));

/** "Voucher Details": the posting as stored, every metadata key included. */
export function VoucherDetailsDialog({ row, canEdit, onEdit, onDelete, onPrint, onClose }: VoucherDetailsProps) {
  const at = new Date(row.date);
  const stamp = `${at.toLocaleDateString('en-GB', { day: 'numeric', month: 'short', year: 'numeric' })} ${at.toLocaleTimeString('en-GB', {
    hour: '2-digit',
    minute: '2-digit',
  })}`;
  return (
    <Modal
      open
      title="Voucher Details"
      description="Audit record"
      width={520}
      onCancel={onClose}
      testId="voucher-details"
      footer={
        <>
          <Button icon={<Printer />} onClick={onPrint}>
            Print
          </Button>
          {canEdit && (
            <>
              <Button icon={<Pencil />} onClick={onEdit}>
                Edit
              </Button>
              <Button variant="danger" icon={<Trash2 />} onClick={onDelete}>
                Delete
              </Button>
            </>
          )}
        </>
      }
    >
      <dl className="rv-daybook-details">
        <dt>Timestamp</dt>
        <dd>{stamp}</dd>
        <dt>Internal ID</dt>
        <dd>#{row.id}</dd>
        <dt>Mode</dt>
        <dd>{row.paymentMode}</dd>
        <dt>Amount</dt>
        <dd>{rupees2(row.amount)}</dd>
        <dt>Narration</dt>
        <dd>{row.narration || 'No narration recorded.'}</dd>
        {Object.entries(row.metadata ?? {}).map(([key, value]) => (
          <div key={key} className="rv-daybook-details__meta">
            <dt>{key}</dt>
            <dd>{shown(value)}</dd>
          </div>
        ))}
      </dl>
    </Modal>
  );
}
