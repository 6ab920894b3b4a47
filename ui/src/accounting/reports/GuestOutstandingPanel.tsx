import { useState } from 'react';
import { Button } from '../../lib/ui/Button';
import { StatusBadge, type StatusTone } from '../../lib/ui/StatusBadge';
import { debtorsOutstandingGet, type GuestOutstanding } from './reportCommands';
import { statementDate } from './reportFormat';
import { SettleDialog } from './SettleDialog';
import { useReport } from './useReport';

const TONES: Record<GuestOutstanding['status'], StatusTone> = {
  Settled: 'success',
  Credit: 'info',
  'Partial · Owes': 'warn',
  Owes: 'danger',
};

export interface GuestOutstandingPanelProps {
  yearId: string;
  canEdit: boolean;
  /** Called after a settlement so the statement reads the books again. */
  onSettled(): void;
  revision: number;
}

/** "Per-Guest Outstanding": what each Pay Later guest still owes, with "Settle". */
export function GuestOutstandingPanel({ yearId, canEdit, onSettled, revision }: GuestOutstandingPanelProps) {
  const report = useReport(() => debtorsOutstandingGet(yearId), [yearId, revision], 'outstanding balances');
  const [settling, setSettling] = useState<GuestOutstanding | null>(null);
  if (!report || report.guests.length === 0) return null;
  return (
    <section className="rv-guest-outstanding" aria-label="Per-Guest Outstanding" data-testid="guest-outstanding">
      <header>
        <h2>Per-Guest Outstanding</h2>
        <p>Each row shows what a guest still owes from a Pay Later checkout. Settle when paid.</p>
        <span className="rv-guest-outstanding__count">
          {report.owing} active · {report.total} total
        </span>
      </header>
      <ul className="rv-guest-cards">
        {report.guests.map((guest) => (
          <li key={guest.customerId} className="rv-guest-card" data-testid={`guest-${guest.customerId}`}>
            <div className="rv-guest-card__who">
              <strong>{guest.name}</strong>
              <span>
                {guest.phone ?? 'No phone'} · last activity {statementDate(guest.lastActivity).day}
              </span>
            </div>
            <StatusBadge tone={TONES[guest.status]}>{guest.status}</StatusBadge>
            <strong className="rv-num rv-guest-card__amount">₹{Math.abs(guest.outstanding)}</strong>
            {guest.status === 'Partial · Owes' && (
              <span className="rv-guest-card__paid">
                ₹{guest.paid} paid of ₹{guest.owed} · {guest.percentPaid}%
              </span>
            )}
            {canEdit && guest.outstanding > 0 && (
              <Button size="sm" variant="primary" onClick={() => setSettling(guest)}>
                Settle
              </Button>
            )}
          </li>
        ))}
      </ul>
      {settling && (
        <SettleDialog
          yearId={yearId}
          guest={settling}
          onClose={() => setSettling(null)}
          onSettled={() => {
            setSettling(null);
            onSettled();
          }}
        />
      )}
    </section>
  );
}
