// The interface's start-up: folders, data store, signed-in user, company identity,
// and on a fresh installation the owner's password and passkey.

import { useCallback, useEffect, useRef, useState } from 'react';
import { authInitialize } from '../../access/accessCommands';
import { useSession } from '../../access/useSession';
import { getConfig } from '../../lib/hostCommands';
import { errorMessage } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { companyDetailsGet, onCompanyDetailsChanged, storeInitialize, storeRecoveryInfo, type CompanyDetails } from '../../lib/storeCommands';

export const RECOVERED_PREFIX = '⚠️ Database Auto-Recovered — ';
export const DATABASE_ERROR_NOTICE = 'Database error — see banner below for details';

export interface StartupState {
  /** The sequence has finished, successfully or with a database error. */
  ready: boolean;
  /** The storage folders must be chosen before anything can load. */
  needsPaths: boolean;
  /** The database has no company identity yet. */
  needsCompany: boolean;
  /** The identity was set up just now with nobody signed in: the owner chooses the administrator's password and passkey. */
  needsCredentials: boolean;
  company: CompanyDetails | null;
  dbError: string | null;
}

export interface Startup extends StartupState {
  /** Runs the whole sequence again (the banner's "Retry"). */
  retry(): void;
  /** The first-run storage-paths screen saved the folders. */
  pathsSaved(): void;
  /** The first-run identity dialog saved the company details. */
  identitySaved(company: CompanyDetails): void;
  /** The owner chose the password and passkey, or skipped that. */
  credentialsSettled(): void;
}

const INITIAL: StartupState = { ready: false, needsPaths: false, needsCompany: false, needsCredentials: false, company: null, dbError: null };

/** Raised when the core loads the store but can only read it. */
class ReadOnlyStoreError extends Error {}

export function useStartupSequence(): Startup {
  const notify = useNotices();
  const { session, setSession } = useSession();
  const [state, setState] = useState<StartupState>(INITIAL);
  // Only the newest run may change the state; an earlier one still in flight is stale.
  const latestRun = useRef(0);
  const errorNotice = useRef<number | null>(null);

  const run = useCallback(async () => {
    const runId = ++latestRun.current;
    const stale = () => runId !== latestRun.current;
    if (errorNotice.current !== null) notify.dismiss(errorNotice.current);
    errorNotice.current = null;
    setState((s) => ({ ...s, dbError: null }));

    try {
      const config = await getConfig();
      if (stale()) return;
      if (!config.is_configured) {
        setState((s) => ({ ...s, needsPaths: true }));
        return;
      }

      const store = await storeInitialize();
      if (store.readOnly) throw new ReadOnlyStoreError(store.readOnlyReason ?? 'The database could not be loaded');
      if (stale()) return;

      try {
        const recovery = await storeRecoveryInfo();
        if (recovery && !stale()) notify.error(RECOVERED_PREFIX + recovery.message, 0);
      } catch (err) {
        console.warn('[db-recovery] Could not read the recovery notice:', err);
      }

      const session = await authInitialize();
      if (stale()) return;
      setSession(session);

      const company = await companyDetailsGet();
      if (stale()) return;
      setState((s) => ({ ...s, company, needsCompany: company === null, ready: true }));
    } catch (err) {
      if (stale()) return;
      console.error('DB init failed:', err);
      setState((s) => ({ ...s, dbError: errorMessage(err), ready: true }));
      errorNotice.current = notify.error(DATABASE_ERROR_NOTICE, 0);
    }
  }, [notify, setSession]);

  useEffect(() => {
    void run();
    // Leaving makes the run in flight stale: the counter itself moves on, whatever it holds by then.
    const runs = latestRun;
    return () => {
      runs.current++;
    };
  }, [run]);

  const retry = useCallback(() => void run(), [run]);

  const pathsSaved = useCallback(() => {
    setState((s) => ({ ...s, needsPaths: false }));
    void run();
  }, [run]);

  // The admin console's Company form announces its saves; the header and sign-in card follow.
  const companySaved = useCallback((company: CompanyDetails) => {
    setState((s) => ({ ...s, company, needsCompany: false }));
  }, []);

  useEffect(() => onCompanyDetailsChanged(companySaved), [companySaved]);

  // Existing data may lack only the identity while someone is signed in: their password stays theirs.
  const identitySaved = useCallback(
    (company: CompanyDetails) => setState((s) => ({ ...s, company, needsCompany: false, needsCredentials: session === null })),
    [session],
  );

  const credentialsSettled = useCallback(() => setState((s) => ({ ...s, needsCredentials: false })), []);

  return { ...state, retry, pathsSaved, identitySaved, credentialsSettled };
}
