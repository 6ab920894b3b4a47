import { History, LayoutGrid } from 'lucide-react';
import { lazy, Suspense, useState } from 'react';
import ReceptionView from '../catalogue/ReceptionView';
import './HistoryView.css';

const HistoryView = lazy(() => import('./HistoryView').then((m) => ({ default: m.HistoryView })));

type ReceptionMode = 'operations' | 'history';

// Each label sits in its own element: a bare text after the icon gave the
// switch the accessible name " History", which assistive tools did not match.

/** The Reception screen: the room grid ("Operations") or the finished stays ("History"). */
export default function ReceptionScreen() {
  const [mode, setMode] = useState<ReceptionMode>('operations');
  return (
    <div className="rv-reception-screen">
      <div className="rv-reception-screen__modes" role="group" aria-label="Reception view">
        <button type="button" className="rv-chip" aria-pressed={mode === 'operations'} onClick={() => setMode('operations')}>
          <LayoutGrid aria-hidden="true" />
          <span>Operations</span>
        </button>
        <button type="button" className="rv-chip" aria-pressed={mode === 'history'} onClick={() => setMode('history')}>
          <History aria-hidden="true" />
          <span>History</span>
        </button>
      </div>
      {mode === 'operations' ? (
        <ReceptionView />
      ) : (
        <Suspense fallback={null}>
          <HistoryView />
        </Suspense>
      )}
    </div>
  );
}
