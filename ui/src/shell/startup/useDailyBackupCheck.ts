import { useEffect } from 'react';
import { backupDailyCheck } from '../../lib/backupCommands';

export const DAILY_CHECK_INTERVAL_MS = 60_000;

async function checkOnce(): Promise<void> {
  try {
    const check = await backupDailyCheck();
    if (check.ran) console.info('[backup] Daily scheduled backup completed for', check.date);
  } catch (err) {
    console.error('[backup] Daily scheduled check failed:', err);
  }
}

/** Once the start-up is ready, asks the core for the daily backup at once and then every minute. */
export function useDailyBackupCheck(ready: boolean): void {
  useEffect(() => {
    if (!ready) return;
    void checkOnce();
    const timer = setInterval(() => void checkOnce(), DAILY_CHECK_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [ready]);
}
