import { AlertTriangle, ChevronDown, ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { Button } from '../../lib/ui/Button';
import { GroupLines } from './GroupLines';
import { balanceSheetGet, profitLossGet, type BalanceSheet, type ProfitLoss } from './reportCommands';
import { ReportFrame } from './ReportFrame';
import type { ReportViewProps } from './TrialBalanceView';
import { useReport } from './useReport';

export interface BalanceSheetViewProps extends ReportViewProps {
  onOpenProfitLoss(): void;
  /** Opens the balance audit from the out-of-sync warning; no button without it. */
  onAuditFix?: () => void;
  /** Changes when the books changed elsewhere (an audit fix), to read the sheet again. */
  revision?: number;
}

/** The out-of-sync warning the sheet shows below its totals. */
export function OutOfSyncWarning({ warning, onAuditFix }: { warning: string; onAuditFix?: () => void }) {
  return (
    <div className="rv-report-warning" role="alert" data-testid="balance-sheet-warning">
      <AlertTriangle aria-hidden="true" />
      <div>
        <h2>Balance Sheet Out of Sync</h2>
        <p>{warning}</p>
      </div>
      {onAuditFix && (
        <Button variant="danger" onClick={onAuditFix}>
          Audit &amp; Fix
        </Button>
      )}
    </div>
  );
}

function ProfitLossLine({ sheet, pl, onOpenProfitLoss }: { sheet: BalanceSheet; pl: ProfitLoss; onOpenProfitLoss(): void }) {
  const [open, setOpen] = useState(false);
  const expenses = [...pl.expenseGroups.filter((g) => g.amount !== 0), ...pl.expenseGroups.filter((g) => g.amount === 0)];
  return (
    <div className="rv-report-group">
      <button type="button" className="rv-report-group__head" aria-expanded={open} onClick={() => setOpen(!open)}>
        {open ? <ChevronDown aria-hidden="true" /> : <ChevronRight aria-hidden="true" />}
        <span className="rv-report-group__name">Profit &amp; Loss A/c (Current)</span>
        <span className="rv-num">₹{sheet.profitLoss}</span>
      </button>
      {open && (
        <ul className="rv-report-group__ledgers">
          {pl.incomeGroups
            .filter((g) => g.amount !== 0)
            .map((g) => (
              <li key={`+${g.groupId}`} className="rv-report-group__ledger">
                <span>+ {g.name}</span>
                <span className="rv-num">₹{g.amount}</span>
              </li>
            ))}
          {expenses.map((g) => (
            <li key={`-${g.groupId}`} className="rv-report-group__ledger">
              <span>− {g.name}</span>
              <span className="rv-num">₹{g.amount}</span>
            </li>
          ))}
          <li className="rv-report-group__ledger rv-report-group__net">
            <span>Net Result</span>
            <span className="rv-num">₹{pl.result}</span>
          </li>
          <li>
            <Button size="sm" variant="ghost" onClick={onOpenProfitLoss}>
              Open full P&amp;L statement →
            </Button>
          </li>
        </ul>
      )}
    </div>
  );
}

/** The balance sheet: liabilities with the year's result and opening equity against the assets. */
export function BalanceSheetView({ yearId, onBack, onOpenLedger, onOpenProfitLoss, onAuditFix, revision = 0 }: BalanceSheetViewProps) {
  const report = useReport(() => Promise.all([balanceSheetGet(yearId), profitLossGet(yearId)]), [yearId, revision], 'balance sheet');
  const [sheet, pl] = report ?? [null, null];
  return (
    <ReportFrame title="Balance Sheet" purpose="Vitals of the organization" testId="balance-sheet-view" onBack={onBack} loading={report === null}>
      {sheet && pl && (
        <>
          <div className="rv-report-columns rv-report-columns--two">
            <section className="rv-report-section" aria-label="Equities & Liabilities">
              <h2>Equities &amp; Liabilities</h2>
              <GroupLines groups={sheet.liabilityGroups} onOpenLedger={onOpenLedger} />
              <ProfitLossLine sheet={sheet} pl={pl} onOpenProfitLoss={onOpenProfitLoss} />
              {sheet.openingBalanceEquity !== 0 && (
                <p className="rv-report-section__line">
                  <span>Opening Balance Equity</span>
                  <span className="rv-num">₹{sheet.openingBalanceEquity}</span>
                </p>
              )}
              <p className="rv-report-section__total">
                <span>Total Liabilities</span>
                <span className="rv-num" data-testid="total-liabilities">
                  ₹{sheet.totalLiabilities}
                </span>
              </p>
            </section>
            <section className="rv-report-section" aria-label="Financial Assets">
              <h2>Financial Assets</h2>
              <GroupLines groups={sheet.assetGroups} onOpenLedger={onOpenLedger} />
              <p className="rv-report-section__total">
                <span>Total Assets</span>
                <span className="rv-num" data-testid="total-assets">
                  ₹{sheet.totalAssets}
                </span>
              </p>
            </section>
          </div>
          {sheet.warning && <OutOfSyncWarning warning={sheet.warning} onAuditFix={onAuditFix} />}
        </>
      )}
    </ReportFrame>
  );
}
