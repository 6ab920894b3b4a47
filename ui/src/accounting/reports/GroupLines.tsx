import { ChevronDown, ChevronRight } from 'lucide-react';
import { useState } from 'react';
import type { ReportGroup } from './reportCommands';

export interface GroupLinesProps {
  groups: ReportGroup[];
  onOpenLedger(ledgerId: string): void;
}

/** Groups with their figures, each expandable to its ledgers. */
export function GroupLines({ groups, onOpenLedger }: GroupLinesProps) {
  const [open, setOpen] = useState<Set<string>>(new Set());
  const toggle = (key: string) =>
    setOpen((was) => {
      const next = new Set(was);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  return (
    <ul className="rv-report-groups">
      {groups.map((group) => {
        const key = group.groupId ?? '—';
        const expanded = open.has(key);
        return (
          <li key={key} className="rv-report-group">
            <button type="button" className="rv-report-group__head" aria-expanded={expanded} onClick={() => toggle(key)}>
              {expanded ? <ChevronDown aria-hidden="true" /> : <ChevronRight aria-hidden="true" />}
              <span className="rv-report-group__name">{group.name}</span>
              <span className="rv-num">₹{group.amount}</span>
            </button>
            {expanded && (
              <ul className="rv-report-group__ledgers">
                {group.ledgers.length === 0 && <li className="rv-report-group__none">No ledgers in this group</li>}
                {group.ledgers.map((ledger) => (
                  <li key={ledger.ledgerId}>
                    <button type="button" className="rv-report-group__ledger" onClick={() => onOpenLedger(ledger.ledgerId)}>
                      <span>{ledger.name}</span>
                      <span className="rv-num">₹{ledger.amount}</span>
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </li>
        );
      })}
    </ul>
  );
}
