import { useCallback, useEffect, useState } from 'react';
import { authIsUsingDefaultPassword } from '../../access/accessCommands';
import type { Session } from '../../access/types';

export interface DefaultPasswordWarning {
  shown: boolean;
  /** "Later": hidden until the interface restarts, whoever signs in next. */
  dismiss(): void;
}

/** Asks the core whenever the signed-in user changes whether they still use the factory password. */
export function useDefaultPasswordWarning(session: Session | null): DefaultPasswordWarning {
  const [inUse, setInUse] = useState(false);
  const [dismissed, setDismissed] = useState(false);

  // Signing out forgets the answer, so the next user never sees the last one's warning.
  if (!session && inUse) setInUse(false);
  useEffect(() => {
    if (!session) return;
    let current = true; // an answer for a user who is no longer signed in is ignored
    authIsUsingDefaultPassword().then(
      (answer) => current && setInUse(answer === true),
      () => current && setInUse(false),
    );
    return () => {
      current = false;
    };
  }, [session]);

  const dismiss = useCallback(() => setDismissed(true), []);
  return { shown: session !== null && inUse && !dismissed, dismiss };
}
