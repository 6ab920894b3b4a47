import { useState } from 'react';
import { errorMessageOr } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { FormModal } from '../../lib/ui/FormModal';
import { usersChangePassword } from '../accessCommands';
import { EMPTY_PAIR, mismatchError, PASSWORDS_DIFFER } from '../secretRules';
import type { User } from '../types';
import { ConfirmedSecretFields } from './ConfirmedSecretFields';

/** The button waits for this many characters; the core enforces the rule. */
const SHORTEST_PASSWORD = 4;

export function ChangePasswordDialog({ user, onSaved, onCancel }: { user: User; onSaved(): void; onCancel(): void }) {
  const notify = useNotices();
  const [password, setPassword] = useState(EMPTY_PAIR);
  const [submitted, setSubmitted] = useState(false);
  const [busy, setBusy] = useState(false);
  const tooShort = password.first.length < SHORTEST_PASSWORD;
  const mismatch = mismatchError(password, submitted, PASSWORDS_DIFFER);

  async function save() {
    if (busy || tooShort) return;
    setSubmitted(true);
    if (password.first !== password.second) {
      notify.warn(PASSWORDS_DIFFER);
      return;
    }
    setBusy(true);
    try {
      await usersChangePassword(user.id, password.first);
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
      <ConfirmedSecretFields labels={['New Password', 'Confirm Password']} value={password} onChange={setPassword} mismatch={mismatch} />
    </FormModal>
  );
}
