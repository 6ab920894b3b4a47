import { useEffect, useState } from 'react';
import { errorMessageOr } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { Modal } from '../../lib/ui/Modal';
import { balanceAuditApply, balanceAuditRun, type AuditResult } from './daybookCommands';
import { fixesSelectedText } from './daybookInput';
import './DayBook.css';

export interface BalanceAuditDialogProps {
  /** The audit runs over this year's postings ("" = all). */
  yearId: string;
  onApplied(): void;
  onClose(): void;
}

const rupee = (amount: number) => `₹${Math.round(amount)}`;

/** "Audit & Fix": finds what broke the balance and repairs what the user selects. */
export function BalanceAuditDialog({ yearId, onApplied, onClose }: BalanceAuditDialogProps) {
  const notify = useNotices();
  const [audit, setAudit] = useState<AuditResult | null>(null);
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [suspense, setSuspense] = useState(false);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    let live = true;
    balanceAuditRun(yearId).then(
      (result) => {
        if (!live) return;
        setAudit(result);
        // Every automatic issue starts selected.
        setSelected(new Set(result.issues.filter((issue) => issue.autoFixable).map((issue) => issue.id)));
      },
      (err: unknown) => live && notify.error('Could not run the audit: ', err),
    );
    return () => {
      live = false;
    };
  }, [yearId, notify]);

  function toggle(id: string) {
    setSelected((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });
  }

  async function apply() {
    setBusy(true);
    try {
      const answer = await balanceAuditApply(yearId, [...selected], suspense);
      notify.success(answer.notice);
      onApplied();
      onClose();
    } catch (err) {
      notify.error(`Audit fix failed: ${errorMessageOr(err, 'unknown error')}`);
    } finally {
      setBusy(false);
    }
  }

  const issues = audit?.issues ?? [];
  return (
    <Modal
      open
      title="Balance Sheet Audit"
      description="Find what broke the balance and fix it."
      width={720}
      onCancel={onClose}
      testId="balance-audit"
      footer={
        <>
          <span className="rv-audit__count">{fixesSelectedText(selected.size, suspense)}</span>
          <Button onClick={onClose}>Cancel</Button>
          <Button
            variant="primary"
            busy={busy}
            busyLabel="Applying…"
            disabled={audit === null || (selected.size === 0 && !suspense)}
            onClick={() => void apply()}
          >
            Apply &amp; Re-balance
          </Button>
        </>
      }
    >
      {audit && (
        <>
          <div className="rv-audit__totals">
            <div>
              <span>Total Assets</span>
              <strong>{rupee(audit.totalAssets)}</strong>
            </div>
            <div>
              <span>Liab + Equity</span>
              <strong>{rupee(audit.totalLiabilities)}</strong>
            </div>
            <div>
              <span>Gap</span>
              <strong className="rv-audit__gap">{rupee(audit.difference)}</strong>
            </div>
          </div>
          {issues.length === 0 ? (
            <div className="rv-audit__none">
              <p>
                <strong>No automatic issues detected.</strong>
              </p>
              <p>
                The ledger postings all look consistent. The remaining gap may come from a manual ledger edit or an opening-balance mismatch — you can
                post a one-off suspense entry below to balance the sheet.
              </p>
            </div>
          ) : (
            <>
              <p className="rv-audit__summary">
                <strong>{issues.length} issue(s) found</strong> · Explained: {rupee(audit.explainedImbalance)} · Unexplained:{' '}
                {rupee(audit.unexplainedImbalance)}
              </p>
              <ul className="rv-audit__issues">
                {issues.map((issue) => (
                  <li key={issue.id} className={`rv-audit__issue rv-audit__issue--${issue.severity}`}>
                    <label>
                      <input
                        type="checkbox"
                        aria-label={issue.title}
                        checked={selected.has(issue.id)}
                        disabled={!issue.autoFixable}
                        onChange={() => toggle(issue.id)}
                      />
                      <span className="rv-audit__issue-title">{issue.title}</span>
                      <span className="rv-audit__severity">{issue.severity}</span>
                    </label>
                    <p>{issue.detail}</p>
                    <p className="rv-audit__issue-foot">
                      <span>{issue.autoFixable ? `Fix: ${issue.actionLabel}` : 'Manual review'}</span>
                      <span>Impact {rupee(Math.abs(issue.netImbalance))}</span>
                      <span>{issue.affectedTxIds.length} txn(s)</span>
                    </p>
                  </li>
                ))}
              </ul>
            </>
          )}
          <label className="rv-audit__suspense">
            <input type="checkbox" checked={suspense} onChange={(event) => setSuspense(event.target.checked)} />
            <span>
              <strong>Post Suspense Adjustment for the remaining gap</strong>
              <br />
              After applying the fixes above, post a single Journal entry against Cash that closes whatever residual gap remains. The entry is tagged
              balance_audit_suspense so an auditor can review or reverse it later.
            </span>
          </label>
        </>
      )}
    </Modal>
  );
}
