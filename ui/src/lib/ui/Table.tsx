import type { ReactNode } from 'react';
import './Table.css';

/** A data table with a sticky header and row hover; rows marked `data-dimmed` are shown faded. */
export function Table({ label, children, className }: { label: string; children: ReactNode; className?: string }) {
  return (
    <div className={['rv-table-wrap', className].filter(Boolean).join(' ')}>
      <table className="rv-table" aria-label={label}>
        {children}
      </table>
    </div>
  );
}
