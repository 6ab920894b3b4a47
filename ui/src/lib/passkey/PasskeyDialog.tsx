import { ShieldAlert } from 'lucide-react';
import { useState, type FormEvent } from 'react';
import { errorMessageOr } from '../notices/notices';
import { useNotices } from '../notices/useNotices';
import { Button } from '../ui/Button';
import { Field } from '../ui/Field';
import { TextInput } from '../ui/Input';
import { Modal } from '../ui/Modal';
import { passkeyCheck } from './passkeyCommands';
import './PasskeyDialog.css';

export const WRONG_PASSKEY = 'Incorrect security passkey';

interface CommonProps {
  /** "Authorization Required", or "Security Clearance" for deletions. */
  title: string;
  /** "Enter passkey", or "Deletion action". */
  subtitle: string;
  onCancel(): void;
  /** The confirm button's label; "Authenticate" unless the asking screen names its action. */
  confirmLabel?: string;
}

/**
 * Either the dialog checks the passkey itself (`onPassed` hears the right
 * one), or it hands every typed key to `onConfirm`, whose command the core
 * refuses with a wrong key; that action shows its own notices and closes the
 * dialog when it succeeds.
 */
export type PasskeyDialogProps = CommonProps &
  ({ onPassed(passkey: string): void; onConfirm?: never } | { onConfirm(passkey: string): Promise<void>; onPassed?: never });

/** Asks for the security passkey; a wrong one shows an error and keeps the dialog open. */
export function PasskeyDialog({ title, subtitle, onPassed, onConfirm, onCancel, confirmLabel = 'Authenticate' }: PasskeyDialogProps) {
  const notify = useNotices();
  const [passkey, setPasskey] = useState('');
  const [checking, setChecking] = useState(false);

  async function check(event: FormEvent) {
    event.preventDefault();
    if (checking) return;
    setChecking(true);
    try {
      if (onConfirm) {
        await onConfirm(passkey);
      } else if (await passkeyCheck(passkey)) {
        setPasskey('');
        onPassed(passkey);
        return;
      } else {
        notify.error(WRONG_PASSKEY);
      }
    } catch (err) {
      notify.error(errorMessageOr(err, WRONG_PASSKEY));
    }
    setChecking(false);
  }

  return (
    <Modal
      open
      role="alertdialog"
      width={460}
      title={title}
      description={subtitle}
      onCancel={onCancel}
      onSubmit={check}
      testId="passkey-dialog"
      aside={
        <span className="rv-passkey__icon" aria-hidden="true">
          <ShieldAlert />
        </span>
      }
      footer={
        <>
          <Button variant="secondary" onClick={onCancel}>
            Cancel
          </Button>
          <Button type="submit" variant="primary" busy={checking} busyLabel="Checking…">
            {confirmLabel}
          </Button>
        </>
      }
    >
      <Field label="Verification Key">
        {(control) => (
          <TextInput
            {...control}
            type="password"
            className="rv-input--mono rv-passkey__input"
            placeholder="••••"
            autoComplete="off"
            autoFocus
            value={passkey}
            onChange={(event) => setPasskey(event.target.value)}
          />
        )}
      </Field>
    </Modal>
  );
}
