import { useCallback, useState } from 'react';
import { BridgeError } from './bridge';
import { errorMessage } from './notices/notices';
import { useNotices } from './notices/useNotices';

export interface CommandActionTexts {
  /** Put before the error's own message when the command failed rather than refused, e.g. "Save failed: ". */
  failurePrefix: string;
  /** How an `invalid` refusal shows: a warning the user can fix by editing, or an error. */
  invalidAs: 'warn' | 'error';
}

/** Runs `work`; shows `success` when given and it went through. Answers whether it went through. */
export type RunCommand = (work: () => Promise<unknown>, success?: string) => Promise<boolean>;

/**
 * Runs a dialog's or a list's command: busy while it runs, then a notice.
 * A refusal's own text stands alone (`invalid` as `texts.invalidAs` says,
 * `denied` always as an error: the user cannot type their way past it), any
 * other failure reads `texts.failurePrefix` and the error. Failing answers
 * false, so a dialog stays open with what was typed.
 */
export function useCommandAction(texts: CommandActionTexts): [busy: boolean, run: RunCommand] {
  const notify = useNotices();
  const [busy, setBusy] = useState(false);
  const { failurePrefix, invalidAs } = texts;
  const run = useCallback<RunCommand>(
    async (work, success) => {
      setBusy(true);
      try {
        await work();
        if (success) notify.success(success);
        return true;
      } catch (err) {
        const refusal = err instanceof BridgeError ? err.kind : 'failed';
        if (refusal === 'invalid' && invalidAs === 'warn') notify.warn(errorMessage(err));
        else if (refusal === 'invalid' || refusal === 'denied') notify.error(errorMessage(err));
        else notify.error(failurePrefix, err);
        return false;
      } finally {
        setBusy(false);
      }
    },
    [notify, failurePrefix, invalidAs],
  );
  return [busy, run];
}
