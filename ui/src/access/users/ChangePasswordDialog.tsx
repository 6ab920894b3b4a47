import { useState } from 'react';
import { errorMessageOr } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { FormModal } from '../../lib/ui/FormModal';
import { usersChangePassword } from '../accessCommands';
import type { User } from '../types';
import { NewPasswordField } from './NewPasswordField';

/** The button waits for this many characters; the core enforces the rule. */
const SHORTEST_PASSWORD = 4;

export function ChangePasswordDialog({ user, onSaved, onCancel }: { user: User; onSaved(): void; onCancel(): void }) {
  const notify = useNotices();
  const [password, setPassword] = useState('');
  const [busy, setBusy] = useState(false);
  const tooShort = password.length < SHORTEST_PASSWORD;

  async function save() {
    if (busy || tooShort) return;
    setBusy(true);
    try {
      await usersChangePassword(user.id, password);
      notify.success(`Password changed for ${user.username}`);
      onSaved();
    } catch (err) {
      notify.error(errorMessageOr(err, 'Change password failed'));
      setBusy(false);
    }
  }

  return (
    <FormModal
      onSubmit={() => void save()}
      title="Change Password"
      description={
        <>
          Changing password for <strong>@{user.username}</strong>
        </>
      }
      width={420}
      onCancel={onCancel}
      busy={busy}
      submitLabel="Set Password"
      submitDisabled={tooShort}
    >
      <div>
        <NewPasswordField label="New Password" value={password} onChange={setPassword} />
      </div>
    </FormModal>
  );
}
