import { BookOpenText, Network, NotebookPen } from 'lucide-react';
import { useEffect, useState, type ReactNode } from 'react';
import { useSession } from '../access/useSession';
import { useNotices } from '../lib/notices/useNotices';
import { PageHeader } from '../lib/ui/PageHeader';
import { fiscalYearsList } from './accountingCommands';
import { LedgersView } from './LedgersView';
import { MasterSettingsView } from './MasterSettingsView';
import { DayBookView } from './daybook/DayBookView';
import './Finance.css';

type FinanceView = 'gateway' | 'daybook' | 'ledgers' | 'masters';

interface Tile {
  view: Exclude<FinanceView, 'gateway'>;
  title: string;
  text: string;
  icon: ReactNode;
}

const TILES: Tile[] = [
  { view: 'daybook', title: 'Journal Entry', text: 'View all daily transactions', icon: <NotebookPen /> },
  { view: 'ledgers', title: 'Ledgers', text: 'Account-wise detailed reporting', icon: <BookOpenText /> },
  { view: 'masters', title: 'Master Settings', text: 'Manage Ledgers & Groups', icon: <Network /> },
];

/** The Finance screen: a gateway of tiles, each opening one view of the books. */
export default function FinanceScreen() {
  const notify = useNotices();
  const { hasPermission } = useSession();
  const canEdit = hasPermission('edit_finance');
  const [view, setView] = useState<FinanceView>('gateway');
  // The year the screen opened with: the one marked current.
  const [yearId, setYearId] = useState<string | null>(null);

  useEffect(() => {
    let live = true;
    fiscalYearsList().then(
      (years) => live && setYearId(years.find((year) => year.isCurrent)?.id ?? ''),
      (err: unknown) => {
        if (!live) return;
        setYearId('');
        notify.error('Could not read the financial years: ', err);
      },
    );
    return () => {
      live = false;
    };
  }, [notify]);

  const back = () => setView('gateway');

  return (
    <div className="rv-finance" data-testid="finance-screen">
      {view === 'gateway' && (
        <>
          <PageHeader eyebrow="Accounting" title="Finance" purpose="The hotel's books: account heads, groups and balances" />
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
      {view === 'daybook' && yearId !== null && <DayBookView yearId={yearId} canEdit={canEdit} onBack={back} />}
      {view === 'ledgers' && yearId !== null && <LedgersView yearId={yearId} canEdit={canEdit} onBack={back} />}
      {view === 'masters' && <MasterSettingsView canEdit={canEdit} onBack={back} />}
    </div>
  );
}
