import { useEffect } from 'react';
import { SignInScreen } from '../access/SignInScreen';
import { useSession } from '../access/useSession';
import { applyStoredTheme } from '../lib/theme/storedTheme';
import { AppLayout } from './AppLayout';
import { AppRoutes } from './AppRoutes';
import { CompanyIdentityDialog } from './CompanyIdentityDialog';
import { OwnerCredentialsDialog } from './OwnerCredentialsDialog';
import { StoragePathsScreen } from './StoragePathsScreen';
import { useDailyBackupCheck } from './startup/useDailyBackupCheck';
import { useDefaultPasswordWarning } from './startup/useDefaultPasswordWarning';
import { useStartupSequence } from './startup/useStartupSequence';

/**
 * Runs the start-up and decides what shows: the sign-in screen alone once
 * the start-up is ready and nobody is signed in; otherwise the main layout,
 * with the first-run set-up over it when needed: the storage paths, the
 * identity, then the owner's password and passkey.
 */
export function Shell() {
  const startup = useStartupSequence();
  const { session } = useSession();
  const passwordWarning = useDefaultPasswordWarning(session);
  useDailyBackupCheck(startup.ready);

  useEffect(() => {
    void applyStoredTheme();
  }, []);

  const companyName = startup.company?.name ?? null;

  if (startup.ready && !session && !startup.needsPaths && !startup.needsCompany && !startup.needsCredentials) {
    return <SignInScreen companyName={companyName} dbError={startup.dbError} onRetry={startup.retry} />;
  }

  return (
    <>
      <AppRoutes
        layout={
          <AppLayout
            companyName={companyName}
            dbError={startup.dbError}
            onRetry={startup.retry}
            showPasswordWarning={passwordWarning.shown}
            onDismissPasswordWarning={passwordWarning.dismiss}
          />
        }
      />
      {startup.needsPaths && <StoragePathsScreen mode="first-run" onComplete={startup.pathsSaved} />}
      {startup.needsCompany && <CompanyIdentityDialog onComplete={startup.identitySaved} />}
      {startup.needsCredentials && <OwnerCredentialsDialog onDone={startup.credentialsSettled} />}
    </>
  );
}
