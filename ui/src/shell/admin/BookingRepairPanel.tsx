import { ScanSearch, Wrench } from 'lucide-react';
import { useState } from 'react';
import { bookingRepairApply, bookingRepairAudit, type RepairIssue } from '../../frontoffice/history/historyCommands';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { warnOrError } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { Card } from '../../lib/ui/Card';
import { StatusBadge } from '../../lib/ui/StatusBadge';
import './AdminPanels.css';

interface Audit {
  issues: RepairIssue[];
  summary: string;
}

/** Finds the traces of interrupted check-outs and applies the ticked fixes; the core re-checks them. */
export function BookingRepairPanel({ readOnly }: { readOnly: boolean }) {
  const notify = useNotices();
  const confirm = useConfirm();
  const [audit, setAudit] = useState<Audit | null>(null);
  const [ticked, setTicked] = useState<Set<string>>(new Set());
  const [scanning, setScanning] = useState(false);
  const [applying, setApplying] = useState(false);

  async function runAudit() {
    setScanning(true);
    try {
      const found = await bookingRepairAudit();
      setAudit(found);
      setTicked(new Set(found.issues.filter((issue) => issue.autoFix).map((issue) => issue.id)));
    } catch (err) {
      notify.error('Audit failed: ', err);
    } finally {
      setScanning(false);
    }
  }

  async function apply() {
    const ids = [...ticked];
    const yes = await confirm({
      title: `Apply ${ids.length} fix(es)?`,
      message: 'This will update bookings + rooms to a consistent state and write the changes to the database. Continue?',
      confirmLabel: 'Apply fixes',
      cancelLabel: 'Cancel',
    });
    if (!yes) return;
    setApplying(true);
    try {
      const done = await bookingRepairApply(ids);
      notify.success(`Applied ${done.applied} fix(es).`);
      await runAudit();
    } catch (err) {
      warnOrError(notify, err, 'Apply failed: ');
    } finally {
      setApplying(false);
    }
  }

  function toggle(id: string) {
    setTicked((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });
  }

  return (
    <Card
      title="Booking & Room Repair"
      description='Finds rooms stuck as "occupied" with no active booking, bookings whose checkout never completed, and missing ledger entries. Caused by checkout flows interrupted before all writes landed (power loss, crash).'
      actions={
        <Button icon={<ScanSearch />} busy={scanning} busyLabel="Scanning…" onClick={() => void runAudit()}>
          Run Audit
        </Button>
      }
    >
      {audit && (
        <div className="rv-repair" data-testid="booking-repair">
          <p className="rv-repair__summary">{audit.summary}</p>
          {audit.issues.length > 0 && (
            <>
              <ul className="rv-repair__issues">
                {audit.issues.map((issue) => (
                  <li key={issue.id} className="rv-repair__issue">
                    <input
                      type="checkbox"
                      aria-label={issue.title}
                      checked={ticked.has(issue.id)}
                      disabled={!issue.autoFix || readOnly}
                      onChange={() => toggle(issue.id)}
                    />
                    <div>
                      <div className="rv-repair__title">
                        {issue.title} <StatusBadge tone={issue.severity === 'critical' ? 'danger' : 'warn'}>{issue.severity}</StatusBadge>
                      </div>
                      <p className="rv-repair__detail">{issue.detail}</p>
                      <p className="rv-repair__action">{issue.autoFix ? `Fix: ${issue.action}` : issue.action}</p>
                    </div>
                  </li>
                ))}
              </ul>
              <Button
                variant="primary"
                icon={<Wrench />}
                busy={applying}
                busyLabel="Applying…"
                disabled={readOnly || ticked.size === 0}
                onClick={() => void apply()}
              >
                {`Apply ${ticked.size} Fix(es)`}
              </Button>
            </>
          )}
        </div>
      )}
    </Card>
  );
}
