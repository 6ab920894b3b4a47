// Texts of the Stock and Menu tabs that depend on counts and movements.

import type { MovementType, StockLog } from './restaurantCommands';
import { MONTHS } from '../lib/format/dateTime';
import type { CommandActionTexts } from '../lib/useCommandAction';

/** A refusal the user can fix is a warning; the dialog stays open with what was typed. */
export const RESTAURANT_SAVE_TEXTS: CommandActionTexts = { failurePrefix: 'Save failed: ', invalidAs: 'warn' };

const pad2 = (n: number) => String(n).padStart(2, '0');

/** "{n} {word}" with the word's plural for any n but 1. */
export function counted(n: number, singular: string, plural = `${singular}s`): string {
  return `${n} ${n === 1 ? singular : plural}`;
}

export const categoriesText = (n: number) => counted(n, 'category', 'categories');

/** "dd MMM HH:mm" in local time; "—" when unreadable. */
export function shortWhen(iso: string): string {
  const at = new Date(iso);
  if (Number.isNaN(at.getTime())) return '—';
  return `${pad2(at.getDate())} ${MONTHS[at.getMonth()] ?? ''} ${pad2(at.getHours())}:${pad2(at.getMinutes())}`;
}

const SIGNS: Record<MovementType, string> = { consume: '−', purchase: '+', adjust: '=' };

/** "−2", "+10" or "=12". */
export function signedQuantity(log: Pick<StockLog, 'type' | 'quantity'>): string {
  return `${SIGNS[log.type] ?? ''}${log.quantity}`;
}

/** The log's note, else the order it belongs to, else "—". */
export function logNote(log: Pick<StockLog, 'description' | 'orderRef'>): string {
  if (log.description) return log.description;
  if (log.orderRef) return `Order ${log.orderRef}`;
  return '—';
}

export const MOVEMENT_CAPTIONS: Record<MovementType, string> = { purchase: 'Buy', consume: 'Use', adjust: 'Adjust' };

/** Reads a number field: null when blank, NaN when unreadable. */
export function readFigure(text: string): number | null {
  if (text.trim() === '') return null;
  return Number(text);
}
