import { createContext, useContext } from 'react';

export interface Notify {
  success(message: string, durationMs?: number): number;
  info(message: string, durationMs?: number): number;
  warn(message: string, durationMs?: number): number;
  /** An error notice with the given text. */
  error(message: string, durationMs?: number): number;
  /** An error notice reading `prefix` followed by the error's own message, e.g. error("Save failed: ", err). */
  error(prefix: string, err: unknown, durationMs?: number): number;
  /** Closes a notice early, e.g. a "Working…" notice left open with duration 0. */
  dismiss(id: number): void;
}

export const NoticeContext = createContext<Notify | null>(null);

/** Shows short messages at the top right. Each call answers the notice's id. */
export function useNotices(): Notify {
  const notify = useContext(NoticeContext);
  if (!notify) throw new Error('useNotices must be used inside a NoticeProvider');
  return notify;
}
