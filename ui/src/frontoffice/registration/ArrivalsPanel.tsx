import { Pencil, Printer, X } from 'lucide-react';
import { Button, IconButton } from '../../lib/ui/Button';
import { EmptyState } from '../../lib/ui/EmptyState';
import { Modal } from '../../lib/ui/Modal';
import type { ArrivalRow } from './registrationCommands';

interface Props {
  rows: ArrivalRow[];
  onEdit(bookingId: string): void;
  onPrint(row: ArrivalRow): void;
  onClose(): void;
}

/** "Expected Guests": the reservations still waiting for their guest. */
export function ArrivalsPanel({ rows, onEdit, onPrint, onClose }: Props) {
  return (
    <Modal
      open
      title="Expected Guests"
      onCancel={onClose}
      width={640}
      testId="arrivals-panel"
      footer={
        <Button icon={<X />} onClick={onClose}>
          Close
        </Button>
      }
    >
      {rows.length === 0 ? (
        <EmptyState title="No pending arrivals">Reservations taken in Advance mode appear here.</EmptyState>
      ) : (
        <ul className="rv-arrivals">
          {rows.map((row) => (
            <li key={row.bookingId} className="rv-arrivals__row" onClick={() => onEdit(row.bookingId)} data-testid={`arrival-${row.bookingId}`}>
              <div className="rv-arrivals__guest">
                <strong>{row.guestName}</strong>
                <span>
                  {row.arrival} · {row.guests} · {row.bookedAt}
                </span>
              </div>
              <strong className="rv-arrivals__advance">₹{row.advance}</strong>
              <IconButton
                label="Print Receipt"
                title="Print advance receipt"
                icon={<Printer />}
                onClick={(e) => {
                  e.stopPropagation();
                  onPrint(row);
                }}
              />
              <IconButton
                label="Edit"
                title="Edit booking"
                icon={<Pencil />}
                onClick={(e) => {
                  e.stopPropagation();
                  onEdit(row.bookingId);
                }}
              />
            </li>
          ))}
        </ul>
      )}
    </Modal>
  );
}
