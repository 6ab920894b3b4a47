import { Settings } from 'lucide-react';
import { useNavigate } from 'react-router';
import { useSession } from '../../access/useSession';
import { usePasskeyPrompt } from '../../lib/passkey/usePasskeyPrompt';
import { Button } from '../../lib/ui/Button';

/** Reception's way into the admin console: behind the passkey while the Authorization Lock is on. */
export function ControlPanelButton() {
  const { hasPermission } = useSession();
  const navigate = useNavigate();
  const passkey = usePasskeyPrompt();
  if (!hasPermission('view_admin')) return null;

  async function enter() {
    const typed = await passkey.askIfLocked('Authorization Required', 'Admin access', 'Enter Panel');
    if (typed !== undefined) void navigate('/admin');
  }

  return (
    <>
      <Button icon={<Settings />} title="Control Panel" onClick={() => void enter()}>
        Settings
      </Button>
      {passkey.dialog}
    </>
  );
}
