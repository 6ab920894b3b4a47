import { KeyRound } from 'lucide-react';
import { useNavigate } from 'react-router';
import { useSession } from '../access/useSession';
import { Banner } from '../lib/ui/Banner';
import { Button } from '../lib/ui/Button';
import { ADMIN_TAB_STATE } from './admin/adminTabs';

/** Reminds a user still on the factory password to set a private one. The password itself is never shown. */
export function DefaultPasswordWarning({ onDismiss }: { onDismiss(): void }) {
  const navigate = useNavigate();
  const { user, hasPermission } = useSession();
  return (
    <Banner
      tone="warn"
      title="Change your default password"
      testId="default-password-warning"
      icon={<KeyRound />}
      actions={
        <>
          {hasPermission('view_admin') && (
            <Button size="sm" variant="primary" onClick={() => navigate('/admin', { state: ADMIN_TAB_STATE.users })}>
              Go to Admin
            </Button>
          )}
          <Button size="sm" variant="ghost" aria-label="Dismiss password reminder" onClick={onDismiss}>
            Later
          </Button>
        </>
      }
    >
      This account still uses the factory password (<code>{user?.username ?? 'admin'}</code>). Anyone who knows it can open this till and view guest
      data. Set a private password now.
    </Banner>
  );
}
