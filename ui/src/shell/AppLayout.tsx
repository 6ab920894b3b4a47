import { Suspense } from 'react';
import { Outlet } from 'react-router';
import { PageSkeleton } from '../lib/ui/PageSkeleton';
import { DatabaseErrorBanner } from './DatabaseErrorBanner';
import { DefaultPasswordWarning } from './DefaultPasswordWarning';
import { Header } from './Header';
import { Sidebar } from './Sidebar';
import './AppLayout.css';

export const MAIN_CONTENT_ID = 'main-content';

export interface AppLayoutProps {
  companyName: string | null;
  dbError: string | null;
  onRetry(): void;
  showPasswordWarning: boolean;
  onDismissPasswordWarning(): void;
}

/** Sidebar, slim header, the notices of the moment and the routed screen within a maximum width. */
export function AppLayout({ companyName, dbError, onRetry, showPasswordWarning, onDismissPasswordWarning }: AppLayoutProps) {
  return (
    <div className="rv-layout" data-testid="main-layout">
      <a className="rv-skip-link" href={`#${MAIN_CONTENT_ID}`}>
        Skip to content
      </a>
      <Sidebar />
      <div className="rv-layout__main">
        <Header companyName={companyName} />
        <main id={MAIN_CONTENT_ID} className="rv-layout__content" tabIndex={-1}>
          <div className="rv-layout__content-inner">
            {(showPasswordWarning || dbError) && (
              <div className="rv-layout__alerts">
                {showPasswordWarning && <DefaultPasswordWarning onDismiss={onDismissPasswordWarning} />}
                {dbError && <DatabaseErrorBanner message={dbError} onRetry={onRetry} />}
              </div>
            )}
            <Suspense fallback={<PageSkeleton />}>
              <Outlet />
            </Suspense>
          </div>
        </main>
      </div>
    </div>
  );
}
