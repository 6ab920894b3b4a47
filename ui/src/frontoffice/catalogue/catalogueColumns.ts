// What each catalogue tab shows: its columns, its form and its export names.
// The rows, their wording and their order come from the core.

import type { CatalogueTab } from '../frontofficeCommands';

export interface CatalogueColumn {
  /** The row key shown in the column. */
  key: string;
  label: string;
  /** The sort key sent to the core; absent: not sortable. */
  sort?: string;
  numeric?: boolean;
}

export interface CatalogueTabInfo {
  tab: CatalogueTab;
  label: string;
  columns: CatalogueColumn[];
}

export const CATALOGUE_TABS: CatalogueTabInfo[] = [
  {
    tab: 'types',
    label: 'Room Types',
    columns: [
      { key: 'name', label: 'Blueprint Name', sort: 'name' },
      { key: 'priceText', label: 'Daily Rate', sort: 'price', numeric: true },
    ],
  },
  {
    tab: 'floors',
    label: 'Floors',
    columns: [
      { key: 'name', label: 'Floor Name', sort: 'name' },
      { key: 'descriptionText', label: 'Description', sort: 'description' },
    ],
  },
  {
    tab: 'rooms',
    label: 'Rooms',
    columns: [
      { key: 'number', label: 'Room No.', sort: 'number' },
      { key: 'floor', label: 'Floor', sort: 'floor' },
      { key: 'typeName', label: 'Architecture Type', sort: 'type' },
      { key: 'status', label: 'Status', sort: 'status' },
    ],
  },
  {
    tab: 'addons',
    label: 'Addons',
    columns: [
      { key: 'name', label: 'Designation', sort: 'name' },
      { key: 'category', label: 'Hierarchy', sort: 'category' },
      { key: 'priceText', label: 'Pricing', sort: 'price', numeric: true },
      { key: 'linkedStock', label: 'Linked Stock', sort: 'linkedStock' },
    ],
  },
];

export type SortState = { column: string; direction: 'asc' | 'desc' } | null;

/** A header click cycles ascending, descending, unsorted. */
export function nextSort(current: SortState, column: string): SortState {
  if (!current || current.column !== column) return { column, direction: 'asc' };
  return current.direction === 'asc' ? { column, direction: 'desc' } : null;
}

/** The exported rows: the shown columns under their headings. */
export function exportRows(info: CatalogueTabInfo, rows: Record<string, string | number>[]): Record<string, string | number>[] {
  return rows.map((row) => Object.fromEntries(info.columns.map((c) => [c.label, row[c.key] ?? ''])));
}
