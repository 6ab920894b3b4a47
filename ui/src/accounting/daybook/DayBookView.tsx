// Placeholder for the day book until its own view lands here.

import type { Period } from '../reports/FinanceHeader';

export interface DayBookViewProps {
  /** "" = All Time: the day book then follows `period`. */
  yearId: string;
  period: Period;
  /** Changes each time "Alt+N: Quick Post" asks for a new voucher. */
  quickPost: number;
  canEdit: boolean;
  onBack(): void;
}

/** The "Journal Entry" view of the Finance screen. */
export function DayBookView({ onBack }: DayBookViewProps) {
  return (
    <section className="rv-finance-view" data-testid="daybook-view">
      <div className="rv-finance-view__head">
        <button type="button" className="rv-button rv-button--ghost" onClick={onBack}>
          Back
        </button>
        <h1 className="rv-finance-view__title">Journal Entry</h1>
      </div>
    </section>
  );
}
