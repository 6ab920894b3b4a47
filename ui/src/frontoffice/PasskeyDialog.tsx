import { useState } from 'react';
import { Button } from '../lib/ui/Button';
import { Field } from '../lib/ui/Field';
import { TextInput } from '../lib/ui/Input';
import { Modal } from '../lib/ui/Modal';

interface Props {
  /** The action asking, e.g. "Deletion action". */
  action: string;
  confirmLabel: string;
  /** Runs the protected action with the typed key; the core checks it. */
  onConfirm(passkey: string): Promise<void>;
  onCancel(): void;
}

/** "Security Clearance": asks the passkey before a protected action. */
export function PasskeyDialog({ action, confirmLabel, onConfirm, onCancel }: Props) {
  const [passkey, setPasskey] = useState('');
  const [busy, setBusy] = useState(false);

  async function submit() {
    setBusy(true);
    try {
      await onConfirm(passkey);
    } finally {
      setBusy(false);
    }
  }

  return (
    <Modal
      open
      role="alertdialog"
      title="Security Clearance"
      description={action}
      onCancel={onCancel}
      width={360}
      testId="passkey-dialog"
      onSubmit={(e) => {
        e.preventDefault();
        void submit();
      }}
      footer={
        <>
          <Button onClick={onCancel} disabled={busy}>
            Cancel
          </Button>
          <Button type="submit" variant="danger" busy={busy} busyLabel="Checking…">
            {confirmLabel}
          </Button>
        </>
      }
    >
      <Field label="Verification Key">
        {(c) => <TextInput {...c} type="password" autoComplete="off" placeholder="••••" value={passkey} onChange={(e) => setPasskey(e.target.value)} />}
      </Field>
    </Modal>
  );
}
