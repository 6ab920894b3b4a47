import { isInvalidInput } from '../bridge';
import type { Notify } from './useNotices';

export type NoticeKind = 'success' | 'error' | 'info' | 'warn';

export interface Notice {
  id: number;
  kind: NoticeKind;
  message: string;
  /** Milliseconds before it closes by itself; 0 keeps it until dismissed. */
  durationMs: number;
}

export const DEFAULT_DURATION_MS = 3500;
export const ERROR_DURATION_MS = 5000;

export function defaultDuration(kind: NoticeKind): number {
  return kind === 'error' ? ERROR_DURATION_MS : DEFAULT_DURATION_MS;
}

/** The message an error carries, for showing to the user unchanged. */
export function errorMessage(err: unknown): string {
  if (err instanceof Error) return err.message;
  if (typeof err === 'string') return err;
  if (typeof err === 'object' && err !== null && typeof (err as { message?: unknown }).message === 'string') {
    return (err as { message: string }).message;
  }
  return err === undefined || err === null ? 'Unknown error' : String(err);
}

/** The error's own message, or `fallback` when it carries none. */
export function errorMessageOr(err: unknown, fallback: string): string {
  if (err === undefined || err === null) return fallback;
  const message = errorMessage(err);
  return message.trim() === '' ? fallback : message;
}

/**
 * A refusal the user can put right by editing (`invalid`) is a warning with
 * its own text; anything else is an error reading `prefix` and the error.
 */
export function warnOrError(notify: Notify, err: unknown, prefix: string, durationMs?: number): void {
  if (isInvalidInput(err)) notify.warn(errorMessage(err));
  else notify.error(prefix, err, durationMs);
}
