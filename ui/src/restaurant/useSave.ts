import { useState } from 'react';
import { isInvalidInput } from '../lib/bridge';
import { errorMessage } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';

/**
 * Runs a dialog's save: busy while it runs; a refusal the user can fix is a
 * warning, anything else an error; either way the dialog stays open with
 * what was typed. Answers whether the save went through.
 */
export function useSave(): [busy: boolean, save: (work: () => Promise<unknown>) => Promise<boolean>] {
  const notify = useNotices();
  const [busy, setBusy] = useState(false);
  async function save(work: () => Promise<unknown>): Promise<boolean> {
    setBusy(true);
    try {
      await work();
      return true;
    } catch (err) {
      if (isInvalidInput(err)) notify.warn(errorMessage(err));
      else notify.error('Save failed: ', err);
      return false;
    } finally {
      setBusy(false);
    }
  }
  return [busy, save];
}
