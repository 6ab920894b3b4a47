import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { defaultDuration, errorMessage, type Notice, type NoticeKind } from './notices';
import { NoticeContext, type Notify } from './useNotices';
import { NoticeStack } from './NoticeStack';

export function NoticeProvider({ children }: { children: ReactNode }) {
  const [notices, setNotices] = useState<Notice[]>([]);
  const nextId = useRef(1);
  const timers = useRef(new Map<number, ReturnType<typeof setTimeout>>());

  const dismiss = useCallback((id: number) => {
    const timer = timers.current.get(id);
    if (timer !== undefined) clearTimeout(timer);
    timers.current.delete(id);
    setNotices((current) => current.filter((notice) => notice.id !== id));
  }, []);

  const show = useCallback(
    (kind: NoticeKind, message: string, durationMs?: number): number => {
      const id = nextId.current++;
      const duration = durationMs ?? defaultDuration(kind);
      const closesItself = Number.isFinite(duration) && duration > 0;
      setNotices((current) => [...current, { id, kind, message, durationMs: closesItself ? duration : 0 }]);
      if (closesItself)
        timers.current.set(
          id,
          setTimeout(() => dismiss(id), duration),
        );
      return id;
    },
    [dismiss],
  );

  useEffect(() => {
    const pending = timers.current;
    return () => {
      pending.forEach(clearTimeout);
      pending.clear();
    };
  }, []);

  const notify = useMemo<Notify>(() => {
    function error(message: string, durationMs?: number): number;
    function error(prefix: string, err: unknown, durationMs?: number): number;
    function error(text: string, errOrDuration?: unknown, durationMs?: number): number {
      // A number (or nothing) in second place is a duration, anything else is the error itself.
      if (errOrDuration === undefined || typeof errOrDuration === 'number') {
        return show('error', text, errOrDuration);
      }
      return show('error', text + errorMessage(errOrDuration), durationMs);
    }
    return {
      success: (message, durationMs) => show('success', message, durationMs),
      info: (message, durationMs) => show('info', message, durationMs),
      warn: (message, durationMs) => show('warn', message, durationMs),
      error,
      dismiss,
    };
  }, [show, dismiss]);

  return (
    <NoticeContext.Provider value={notify}>
      {children}
      <NoticeStack notices={notices} onDismiss={dismiss} />
    </NoticeContext.Provider>
  );
}
