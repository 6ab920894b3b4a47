import { Table } from '../../lib/ui/Table';
import { trialBalanceGet } from './reportCommands';
import { twoDecimalsOrDash } from './reportFormat';
import { ReportFrame } from './ReportFrame';
import { useReport } from './useReport';

export interface ReportViewProps {
  yearId: string;
  onBack(): void;
  onOpenLedger(ledgerId: string): void;
}

/** "Trial Balance Sheet": every ledger's balance on its side, opening equity last. */
export function TrialBalanceView({ yearId, onBack, onOpenLedger }: ReportViewProps) {
  const report = useReport(() => trialBalanceGet(yearId), [yearId], 'trial balance');
  return (
    <ReportFrame
      title="Trial Balance Sheet"
      purpose="Financial health checkup"
      testId="trial-balance-view"
      onBack={onBack}
      loading={report === null}
      exported={{
        rows: () => report && report.rows.map((row) => ({ Ledger: row.name, Debit: row.dr, Credit: row.cr })),
        baseName: 'Trial_Balance',
        title: 'Trial Balance Sheet',
      }}
    >
      {report && (
        <Table label="Trial balance" className="rv-finance-table">
          <thead>
            <tr>
              <th scope="col">Ledger Account Particulars</th>
              <th scope="col" className="rv-num">
                Debit Balance (Dr)
              </th>
              <th scope="col" className="rv-num">
                Credit Balance (Cr)
              </th>
            </tr>
          </thead>
          <tbody>
            {report.rows.map((row) => (
              <tr
                key={row.ledgerId ?? 'opening-equity'}
                className={row.ledgerId ? 'rv-report__link-row' : undefined}
                onClick={row.ledgerId ? () => onOpenLedger(row.ledgerId!) : undefined}
              >
                <td className="rv-finance-table__name">{row.name}</td>
                <td className="rv-num">{twoDecimalsOrDash(row.dr)}</td>
                <td className="rv-num">{twoDecimalsOrDash(row.cr)}</td>
              </tr>
            ))}
          </tbody>
          <tfoot>
            <tr className="rv-report__total">
              <th scope="row">Verified Grand Total</th>
              <td className="rv-num">₹{report.totals.dr.toFixed(2)}</td>
              <td className="rv-num">₹{report.totals.cr.toFixed(2)}</td>
            </tr>
          </tfoot>
        </Table>
      )}
    </ReportFrame>
  );
}
