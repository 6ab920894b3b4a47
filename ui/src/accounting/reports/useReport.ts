import { useEffect, useState } from 'react';
import { useNotices } from '../../lib/notices/useNotices';

/** A report read from the core whenever its inputs change; null until the first answer (a re-read keeps the last one on screen). */
export function useReport<T>(read: () => Promise<T>, deps: unknown[], what: string): T | null {
  const notify = useNotices();
  const [report, setReport] = useState<T | null>(null);
  useEffect(() => {
    let live = true;
    read().then(
      (answer) => live && setReport(answer),
      (err: unknown) => live && notify.error(`Could not read the ${what}: `, err),
    );
    return () => {
      live = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, deps);
  return report;
}
