import { useState, type Dispatch, type SetStateAction } from 'react';
import type { Period } from '../reports/FinanceHeader';
import type { DayBookFilter } from './daybookCommands';

export type JournalSort = Pick<DayBookFilter, 'sortColumn' | 'sortDirection'>;

/** What the journal view keeps while the user visits the gateway and other views: its sort and ticked rows. */
export interface JournalState {
  sort: JournalSort;
  sortBy(column: 'date' | 'amount'): void;
  selected: Set<string>;
  setSelected: Dispatch<SetStateAction<Set<string>>>;
}

/** A second click on the sorted column turns its direction; another column starts ascending. */
function nextSort(current: JournalSort, column: 'date' | 'amount'): JournalSort {
  return { sortColumn: column, sortDirection: current.sortColumn === column && current.sortDirection === 'asc' ? 'desc' : 'asc' };
}

/** Held by the Finance screen, above the journal view; another year or period starts with no rows ticked. */
export function useJournalState(yearId: string, period: Period): JournalState {
  const [sort, setSort] = useState<JournalSort>({ sortColumn: '', sortDirection: 'desc' });
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [selectionOf, setSelectionOf] = useState({ yearId, period });
  if (selectionOf.yearId !== yearId || selectionOf.period !== period) {
    setSelectionOf({ yearId, period });
    setSelected(new Set());
  }
  return { sort, sortBy: (column) => setSort((current) => nextSort(current, column)), selected, setSelected };
}
