import { GroupLines } from './GroupLines';
import { profitLossGet } from './reportCommands';
import { ReportFrame } from './ReportFrame';
import type { ReportViewProps } from './TrialBalanceView';
import { useReport } from './useReport';

/** "Statement of Profit & Loss": expense and income groups and the year's result. */
export function ProfitLossView({ yearId, onBack, onOpenLedger }: ReportViewProps) {
  const report = useReport(() => profitLossGet(yearId), [yearId], 'profit and loss');
  return (
    <ReportFrame
      title="Statement of Profit & Loss"
      purpose="Yield Audit Report"
      testId="profit-loss-view"
      onBack={onBack}
      loading={report === null}
      exported={{
        rows: () => report && [{ income: report.revenue, expense: report.expenditure, profit: report.result }],
        baseName: 'Profit_Loss_Summary',
        title: 'Profit & Loss Summary',
      }}
    >
      {report && (
        <div className="rv-report-columns">
          <section className="rv-report-section" aria-label="Expenditure">
            <h2>Expenditure</h2>
            <p className="rv-report-section__sub">Operational Outflows</p>
            <GroupLines groups={report.expenseGroups.filter((group) => group.amount !== 0)} onOpenLedger={onOpenLedger} />
            <p className="rv-report-section__total">
              <span>Gross Expenditure</span>
              <span className="rv-num">₹{report.expenditure}</span>
            </p>
          </section>
          <section className="rv-report-section" aria-label="Revenue">
            <h2>Revenue</h2>
            <p className="rv-report-section__sub">Operational Inflows</p>
            <GroupLines groups={report.incomeGroups.filter((group) => group.amount !== 0)} onOpenLedger={onOpenLedger} />
            <p className="rv-report-section__total">
              <span>Gross Revenue</span>
              <span className="rv-num">₹{report.revenue}</span>
            </p>
          </section>
          <section className={`rv-report-result rv-report-result--${report.result >= 0 ? 'profit' : 'loss'}`} aria-label="Net Business yield">
            <p className="rv-report-section__sub">Net Business yield</p>
            <h2>{report.label}</h2>
            <p>
              Comprehensive Outcome <strong className="rv-num">₹{Math.abs(report.result)}</strong>
            </p>
          </section>
        </div>
      )}
    </ReportFrame>
  );
}
