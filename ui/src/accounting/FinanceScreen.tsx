import { BookOpenText, Landmark, Network, NotebookPen, Scale, TrendingUp } from 'lucide-react';
import { useCallback, useEffect, useState, type ReactNode } from 'react';
import { useSession } from '../access/useSession';
import { isoDate } from '../lib/format/dateTime';
import { useNotices } from '../lib/notices/useNotices';
import { PageHeader } from '../lib/ui/PageHeader';
import { fiscalYearsList, type FinancialYear } from './accountingCommands';
// The journal view (day book) is its own module; the frame only hosts it.
import { BalanceAuditDialog } from './daybook/BalanceAuditDialog';
import { DayBookView } from './daybook/DayBookView';
import { useJournalState } from './daybook/useJournalState';
import { LedgersView } from './LedgersView';
import { MasterSettingsView } from './MasterSettingsView';
import { BalanceSheetView } from './reports/BalanceSheetView';
import { FinanceHeader, type Period } from './reports/FinanceHeader';
import { LedgerStatementView } from './reports/LedgerStatementView';
import { ProfitLossView } from './reports/ProfitLossView';
import { financeYearsOffered } from './reports/reportCommands';
import { TrialBalanceView } from './reports/TrialBalanceView';
import './Finance.css';
import './reports/reports.css';

type FinanceView = 'gateway' | 'journal' | 'ledgers' | 'trial' | 'profitLoss' | 'balanceSheet' | 'masters';

interface Tile {
  view: Exclude<FinanceView, 'gateway'>;
  title: string;
  text: string;
  icon: ReactNode;
}

export const TILES: Tile[] = [
  { view: 'journal', title: 'Journal Entry', text: 'View all daily transactions', icon: <NotebookPen /> },
  { view: 'ledgers', title: 'Ledgers', text: 'Account-wise detailed reporting', icon: <BookOpenText /> },
  { view: 'trial', title: 'Trial Balance', text: 'Financial health checkup', icon: <Scale /> },
  { view: 'profitLoss', title: 'Profit & Loss', text: 'Income vs Expense statement', icon: <TrendingUp /> },
  { view: 'balanceSheet', title: 'Balance Sheet', text: 'Vitals of the organization', icon: <Landmark /> },
  { view: 'masters', title: 'Master Settings', text: 'Manage Ledgers & Groups', icon: <Network /> },
];

function startPeriod(): Period {
  const today = new Date();
  const monthAgo = new Date(today.getFullYear(), today.getMonth(), today.getDate() - 30);
  return { year: today.getFullYear(), month: 0, customRange: false, from: isoDate(monthAgo), to: isoDate(today) };
}

/** An open dialog answers Escape itself; the screen steps back only when none is. */
function dialogOpen(): boolean {
  return document.querySelector('[role="dialog"], [role="alertdialog"]') !== null;
}

/** The Finance screen: header with the year and period, a gateway of tiles, each opening one view of the books. */
export default function FinanceScreen() {
  const notify = useNotices();
  const { hasPermission } = useSession();
  const canEdit = hasPermission('edit_finance');
  const [view, setView] = useState<FinanceView>('gateway');
  const [years, setYears] = useState<FinancialYear[] | null>(null);
  // The year the screen opened with: the one marked current; "" = All Time.
  const [yearId, setYearId] = useState('');
  const [calendarYears, setCalendarYears] = useState<number[]>([new Date().getFullYear()]);
  const [period, setPeriod] = useState<Period>(startPeriod);
  const [statementOf, setStatementOf] = useState<string | null>(null);
  // Bumped by "Alt+N: Quick Post"; the journal view opens a new voucher on each change.
  const [quickPost, setQuickPost] = useState(0);
  const [auditing, setAuditing] = useState(false);
  // Bumped after the audit applied its fixes, so the balance sheet reads the books again.
  const [sheetRevision, setSheetRevision] = useState(0);
  // One search text for the day book and the ledger list; the journal's sort and ticks outlive its view.
  const [search, setSearch] = useState('');
  const journal = useJournalState(yearId, period);

  useEffect(() => {
    let live = true;
    fiscalYearsList().then(
      (stored) => {
        if (!live) return;
        setYears(stored);
        setYearId(stored.find((year) => year.isCurrent)?.id ?? '');
      },
      (err: unknown) => {
        if (!live) return;
        setYears([]);
        notify.error('Could not read the financial years: ', err);
      },
    );
    financeYearsOffered().then(
      (offered) => live && setCalendarYears(offered.years),
      (err: unknown) => live && notify.error('Could not read the years of the books: ', err),
    );
    return () => {
      live = false;
    };
  }, [notify]);

  const gateway = useCallback(() => {
    setStatementOf(null);
    setView('gateway');
  }, []);
  const openLedger = useCallback((ledgerId: string) => {
    setStatementOf(ledgerId);
    setView('ledgers');
  }, []);

  const openQuickPost = useCallback(() => {
    setView('journal');
    setQuickPost((n) => n + 1);
  }, []);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.altKey && event.key.toLowerCase() === 'n' && canEdit && !dialogOpen()) {
        event.preventDefault();
        openQuickPost();
        return;
      }
      if (event.key !== 'Escape' || event.defaultPrevented || dialogOpen()) return;
      if (statementOf !== null) setStatementOf(null);
      else if (view !== 'gateway') setView('gateway');
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [statementOf, view, canEdit, openQuickPost]);

  // A quick-post request is answered by the journal view it opened; leaving that view drops it,
  // so coming back to the journal later does not open a new voucher again.
  if (view !== 'journal' && quickPost !== 0) setQuickPost(0);

  if (years === null) {
    return (
      <div className="rv-finance" data-testid="finance-screen" aria-busy="true">
        <p className="rv-finance__loading" role="status">
          Loading finance data…
        </p>
        <div className="rv-finance__tiles" aria-hidden="true">
          {TILES.map((tile) => (
            <div key={tile.view} className="rv-finance__tile rv-finance__tile--placeholder" />
          ))}
        </div>
      </div>
    );
  }

  const reportProps = { yearId, onBack: gateway, onOpenLedger: openLedger };
  return (
    <div className="rv-finance" data-testid="finance-screen">
      <FinanceHeader
        years={years}
        yearId={yearId}
        onYearId={setYearId}
        calendarYears={calendarYears}
        period={period}
        onPeriod={setPeriod}
        atGateway={view === 'gateway'}
        onGateway={gateway}
        onQuickPost={openQuickPost}
        canEdit={canEdit}
      />
      {view === 'gateway' && (
        <>
          <PageHeader eyebrow="Accounting" title="Finance" purpose="The hotel's books: day book, ledgers, reports and the chart of accounts" />
          <nav className="rv-finance__tiles" aria-label="Finance views">
            {TILES.map((tile) => (
              <button key={tile.view} type="button" className="rv-finance__tile" onClick={() => setView(tile.view)}>
                <span className="rv-finance__tile-icon" aria-hidden="true">
                  {tile.icon}
                </span>
                <span className="rv-finance__tile-title">{tile.title}</span>
                <span className="rv-finance__tile-text">{tile.text}</span>
              </button>
            ))}
          </nav>
        </>
      )}
      {/* Slot of the journal view: the day book owns its rows, form and dialogs. */}
      {view === 'journal' && (
        <DayBookView
          yearId={yearId}
          period={period}
          onPeriod={setPeriod}
          quickPost={quickPost}
          canEdit={canEdit}
          onBack={gateway}
          search={search}
          onSearch={setSearch}
          journal={journal}
        />
      )}
      {view === 'ledgers' && statementOf === null && (
        <LedgersView yearId={yearId} canEdit={canEdit} onBack={gateway} onOpenStatement={openLedger} search={search} onSearch={setSearch} />
      )}
      {view === 'ledgers' && statementOf !== null && (
        <LedgerStatementView ledgerId={statementOf} yearId={yearId} canEdit={canEdit} onBack={() => setStatementOf(null)} />
      )}
      {view === 'trial' && <TrialBalanceView {...reportProps} />}
      {view === 'profitLoss' && <ProfitLossView {...reportProps} />}
      {view === 'balanceSheet' && (
        <BalanceSheetView
          {...reportProps}
          onOpenProfitLoss={() => setView('profitLoss')}
          onAuditFix={canEdit ? () => setAuditing(true) : undefined}
          revision={sheetRevision}
        />
      )}
      {auditing && <BalanceAuditDialog yearId={yearId} onApplied={() => setSheetRevision((n) => n + 1)} onClose={() => setAuditing(false)} />}
      {view === 'masters' && <MasterSettingsView canEdit={canEdit} onBack={gateway} />}
    </div>
  );
}
