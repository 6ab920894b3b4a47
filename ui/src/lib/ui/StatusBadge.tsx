import type { ReactNode } from 'react';
import './StatusBadge.css';

/** success = available/settled, info = occupied/open, warn = cleaning/pending, danger = maintenance/owed/error, neutral = inactive/voided. */
export type StatusTone = 'success' | 'info' | 'warn' | 'danger' | 'neutral';

export function StatusBadge({ tone, children }: { tone: StatusTone; children: ReactNode }) {
  return (
    <span className={`rv-badge rv-badge--${tone}`}>
      <span className="rv-badge__dot" aria-hidden="true" />
      {children}
    </span>
  );
}
