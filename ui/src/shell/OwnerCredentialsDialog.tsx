import { KeyRound } from 'lucide-react';
import { useState, type FormEvent } from 'react';
import { ownerCredentialsSet } from '../access/accessCommands';
import { BridgeError } from '../lib/bridge';
import {
  cleanPasskey,
  EMPTY_PAIR,
  mismatchError,
  PASSKEYS_DIFFER,
  passkeyFormatError,
  passwordLengthError,
  PASSWORDS_DIFFER,
  type SecretPair,
} from '../access/secretRules';
import { ConfirmedSecretFields } from '../access/users/ConfirmedSecretFields';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { Modal } from '../lib/ui/Modal';
import './OwnerCredentialsDialog.css';

/** The owner's password must be longer than the core's least, as it guards the whole hotel. */
export const OWNER_PASSWORD_SHORTEST = 8;

export const SAVED_NOTICE = 'Password and passkey saved — sign in as admin with the new password';
export const ALREADY_CHOSEN_NOTICE =
  "The administrator's password is already chosen on this installation. Sign in with it; the passkey is set under Admin → Security.";

function problems(password: SecretPair, passkey: SecretPair, submitted: boolean) {
  return {
    password: submitted ? passwordLengthError(password.first, OWNER_PASSWORD_SHORTEST) : null,
    passwordMismatch: mismatchError(password, submitted, PASSWORDS_DIFFER),
    passkey: submitted ? passkeyFormatError(passkey.first) : null,
    passkeyMismatch: mismatchError(passkey, submitted, PASSKEYS_DIFFER),
  };
}

/**
 * The last step of a fresh installation's set-up: the owner chooses the
 * administrator's password and the security passkey before anyone signs in.
 * "Skip" keeps the factory ones (and the reminder to change the password).
 */
export function OwnerCredentialsDialog({ onDone }: { onDone(): void }) {
  const notify = useNotices();
  const [password, setPassword] = useState(EMPTY_PAIR);
  const [passkey, setPasskey] = useState(EMPTY_PAIR);
  const [submitted, setSubmitted] = useState(false);
  const [busy, setBusy] = useState(false);
  const shown = problems(password, passkey, submitted);

  async function save(event: FormEvent) {
    event.preventDefault();
    if (busy) return;
    setSubmitted(true);
    const first = Object.values(problems(password, passkey, true)).find((problem) => problem !== null);
    if (first) {
      notify.warn(first);
      return;
    }
    setBusy(true);
    try {
      await ownerCredentialsSet(password.first, passkey.first);
      notify.success(SAVED_NOTICE);
      onDone();
    } catch (err) {
      if (err instanceof BridgeError && err.kind === 'denied') {
        notify.warn(ALREADY_CHOSEN_NOTICE, 0);
        onDone();
        return;
      }
      notify.error('Could not save the password and passkey: ', err);
      setBusy(false);
    }
  }

  return (
    <Modal
      open
      onSubmit={save}
      title="Secure Your Installation"
      description="Choose the administrator's password and the security passkey. The factory ones stop working as soon as you save."
      width={600}
      testId="owner-credentials-dialog"
      onCancel={() => {}}
      footer={
        <>
          <Button variant="secondary" disabled={busy} onClick={onDone}>
            Skip
          </Button>
          <Button type="submit" variant="primary" icon={<KeyRound />} busy={busy} busyLabel="Saving…">
            Save &amp; Continue
          </Button>
        </>
      }
    >
      <div className="rv-owner-credentials">
        <p className="rv-owner-credentials__account">
          Administrator account: <code>admin</code>
        </p>
        <ConfirmedSecretFields
          labels={['Administrator Password', 'Confirm Password']}
          placeholder={`Min. ${OWNER_PASSWORD_SHORTEST} characters`}
          required
          value={password}
          onChange={setPassword}
          error={shown.password}
          mismatch={shown.passwordMismatch}
        />
        <ConfirmedSecretFields
          labels={['Security Passkey', 'Confirm Passkey']}
          placeholder="4–8 digits"
          inputMode="numeric"
          clean={cleanPasskey}
          required
          value={passkey}
          onChange={setPasskey}
          error={shown.passkey}
          mismatch={shown.passkeyMismatch}
        />
        <p className="rv-owner-credentials__note" role="note">
          The passkey is asked before deletions and other protected changes. Skip keeps the factory password and passkey until they are changed in
          Admin.
        </p>
      </div>
    </Modal>
  );
}
