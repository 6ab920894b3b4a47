import { ArchiveRestore, RotateCcw } from 'lucide-react';
import { useNavigate } from 'react-router';
import { Banner } from '../lib/ui/Banner';
import { Button } from '../lib/ui/Button';
import { ADMIN_TAB_STATE } from './admin/adminTabs';

/**
 * Why the data could not be loaded, with a second try and (inside the layout)
 * the way to the backups.
 */
export function DatabaseErrorBanner({ message, onRetry, showAdminLink = true }: { message: string; onRetry(): void; showAdminLink?: boolean }) {
  const navigate = useNavigate();
  return (
    <Banner
      tone="danger"
      role="alert"
      title="Database Error"
      testId="db-error-banner"
      actions={
        <>
          <Button size="sm" icon={<RotateCcw />} onClick={onRetry}>
            Retry
          </Button>
          {showAdminLink && (
            <Button size="sm" icon={<ArchiveRestore />} onClick={() => navigate('/admin', { state: ADMIN_TAB_STATE.backup })}>
              Open Admin → Backups
            </Button>
          )}
        </>
      }
    >
      {message}
    </Banner>
  );
}
