import { History, LayoutGrid } from 'lucide-react';
import { lazy, Suspense, useState } from 'react';
import ReceptionView from '../ReceptionView';
import './HistoryView.css';

const HistoryView = lazy(() => import('./HistoryView').then((m) => ({ default: m.HistoryView })));

type ReceptionMode = 'operations' | 'history';

/** The Reception screen: the room grid ("Operations") or the finished stays ("History"). */
export default function ReceptionScreen() {
  const [mode, setMode] = useState<ReceptionMode>('operations');
  return (
    <div className="rv-reception-screen">
      <div className="rv-reception-screen__modes" role="group" aria-label="Reception view">
        <button type="button" className="rv-chip" aria-pressed={mode === 'operations'} onClick={() => setMode('operations')}>
          <LayoutGrid aria-hidden="true" /> Operations
        </button>
        <button type="button" className="rv-chip" aria-pressed={mode === 'history'} onClick={() => setMode('history')}>
          <History aria-hidden="true" /> History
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
