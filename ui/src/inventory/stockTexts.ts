// Small wordings of the stock screen that depend only on what is on screen.

import type { ExportRow } from '../documents/exportTable';
import type { CommandActionTexts } from '../lib/useCommandAction';
import type { GodownView, MovementKind, StockItem, StockItemView } from './inventoryCommands';

/** A stock refusal's text stands alone, as an error; any other failure says what could not be done. */
export const STOCK_ACTION_TEXTS: CommandActionTexts = { failurePrefix: 'Could not save: ', invalidAs: 'error' };

/** "1 item", "3 items". */
export function countText(count: number, word: string): string {
  return `${count} ${word}${count === 1 ? '' : 's'}`;
}

/** The godown's name, or its id when it is gone. */
export function godownLabel(godowns: GodownView[], id: string): string {
  return godowns.find((g) => g.id === id)?.name ?? id;
}

/** "{godown}: {qty}" for each godown holding more than 0, in the item's order. */
export function byGodown(item: StockItem, godowns: GodownView[]): string[] {
  return Object.entries(item.godownStock ?? {})
    .filter(([, qty]) => Number(qty) > 0)
    .map(([id, qty]) => `${godownLabel(godowns, id)}: ${qty}`);
}

export function heldIn(item: StockItem, godownId: string): number {
  return Number(item.godownStock?.[godownId] ?? 0);
}

export const isNonConsumable = (item: StockItem) => item.itemType === 'non_consumable';

export const MOVEMENT_TITLES: Record<MovementKind, string> = {
  purchase: 'Add Stock (Purchase)',
  consume: 'Consume Stock',
  issue: 'Issue (Deploy to Room/Area)',
  return: 'Return from Use',
  transfer: 'Transfer Between Godowns',
  retire: 'Retire / Write-off',
};

export const GODOWN_FIELD_LABELS: Partial<Record<MovementKind, string>> = {
  purchase: 'Godown',
  consume: 'Godown',
  issue: 'Godown',
  return: 'Return to Godown',
  transfer: 'From Godown',
};

/** A typed number, or undefined while the field is blank or unreadable. */
export function typedNumber(text: string): number | undefined {
  if (text.trim() === '') return undefined;
  const value = Number(text);
  return Number.isFinite(value) ? value : undefined;
}

const SHOWN_ONLY = new Set(['inStore', 'totalOwned', 'value', 'low', 'level']);

/** The stored item records as exported: every stored field, the godown map as its JSON text. */
export function exportRows(items: StockItemView[]): ExportRow[] {
  return items.map((item) => {
    const row: ExportRow = {};
    for (const [key, value] of Object.entries(item)) {
      if (SHOWN_ONLY.has(key)) continue;
      row[key] = value !== null && typeof value === 'object' ? JSON.stringify(value) : (value as ExportRow[string]);
    }
    return row;
  });
}

/** "yyyy-MM-dd" of today, local: the latest day the date fields accept. */
export function todayText(now = new Date()): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}
