import { useCallback } from 'react';
import { BridgeError } from '../lib/bridge';
import { useNotices } from '../lib/notices/useNotices';

/** A refusal's own text stands alone; any other failure says what could not be done. */
export function failurePrefix(err: unknown): string {
  return err instanceof BridgeError && (err.kind === 'invalid' || err.kind === 'denied') ? '' : 'Could not save: ';
}

/**
 * Runs one stock command: on success shows `success` (when given) and answers
 * true; on failure shows the error notice and answers false, so the dialog
 * stays open with what was typed.
 */
export function useStockAction() {
  const notify = useNotices();
  return useCallback(
    async (run: () => Promise<unknown>, success?: string): Promise<boolean> => {
      try {
        await run();
        if (success) notify.success(success);
        return true;
      } catch (err) {
        notify.error(failurePrefix(err), err);
        return false;
      }
    },
    [notify],
  );
}
