import { useEffect, useState } from 'react';
import { BridgeError } from '../../lib/bridge';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { errorMessage } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { Field } from '../../lib/ui/Field';
import { FormModal } from '../../lib/ui/FormModal';
import { Select, TextInput } from '../../lib/ui/Input';
import { debtorSettle, debtorSettlePreview, type GuestOutstanding, type SettleMode } from './reportCommands';

/** How long a failed settlement stays on screen. */
export const SETTLE_FAILURE_MS = 6000;

const MODES: { value: SettleMode; label: string }[] = [
  { value: 'Cash', label: 'CASH' },
  { value: 'Online', label: 'ONLINE' },
  { value: 'Bank', label: 'BANK' },
];

/** The core's over-payment refusal is a question the user may answer yes to. */
export function isExcessQuestion(err: unknown): err is BridgeError {
  return err instanceof BridgeError && err.kind === 'invalid' && err.message.endsWith('Proceed?');
}

export interface SettleDialogProps {
  yearId: string;
  guest: GuestOutstanding;
  onClose(): void;
  onSettled(): void;
}

/** "Record Settlement": what a Pay Later guest paid, posted to Sundry Debtors. */
export function SettleDialog({ yearId, guest, onClose, onSettled }: SettleDialogProps) {
  const notify = useNotices();
  const confirm = useConfirm();
  const [amount, setAmount] = useState(String(guest.outstanding));
  const [mode, setMode] = useState<SettleMode>('Cash');
  const [narration, setNarration] = useState('');
  const [preview, setPreview] = useState('');
  const [saving, setSaving] = useState(false);
  const typed = Number(amount) || 0;

  useEffect(() => {
    let live = true;
    debtorSettlePreview(guest.outstanding, typed).then(
      (answer) => live && setPreview(answer.preview),
      () => live && setPreview(''),
    );
    return () => {
      live = false;
    };
  }, [guest.outstanding, typed]);

  async function record() {
    setSaving(true);
    const request = { yearId, customerId: guest.customerId, amount: typed, mode, narration, confirmExcess: false };
    try {
      let posted;
      try {
        posted = await debtorSettle(request);
      } catch (err) {
        if (!isExcessQuestion(err)) throw err;
        const yes = await confirm({ title: 'Record Settlement', message: err.message, confirmLabel: 'Proceed' });
        if (!yes) return;
        posted = await debtorSettle({ ...request, confirmExcess: true });
      }
      notify.success(`Settlement recorded — ₹${posted.amount} from ${guest.name}`);
      onSettled();
    } catch (err) {
      if (err instanceof BridgeError && err.kind === 'invalid') notify.warn(err.message);
      else notify.error(`Settlement failed: ${errorMessage(err)}`, SETTLE_FAILURE_MS);
    } finally {
      setSaving(false);
    }
  }

  return (
    <FormModal
      title="Record Settlement"
      description={`${guest.name} · ${guest.phone ?? 'No phone'}`}
      onCancel={onClose}
      testId="settle-dialog"
      onSubmit={() => void record()}
      busy={saving}
      submitLabel="Record Settlement"
    >
      <p className="rv-settle__outstanding">
        Outstanding <strong>₹{guest.outstanding}</strong>
      </p>
      <Field label="Amount Received" required>
        {(control) => <TextInput {...control} inputMode="decimal" type="number" min={1} value={amount} onChange={(e) => setAmount(e.target.value)} />}
      </Field>
      <div className="rv-settle__quick" role="group" aria-label="Quick amounts">
        {guest.quickAmounts.map((quick) => (
          <Button key={quick.label} size="sm" variant="ghost" onClick={() => setAmount(String(quick.amount))}>
            {`${quick.label} · ₹${quick.amount}`}
          </Button>
        ))}
      </div>
      <p className="rv-settle__preview" data-testid="settle-preview">
        <span>After this payment</span> <strong>{preview}</strong>
      </p>
      <Field label="Payment Mode" required>
        {(control) => (
          <Select {...control} value={mode} onChange={(e) => setMode(e.target.value as SettleMode)}>
            {MODES.map((m) => (
              <option key={m.value} value={m.value}>
                {m.label}
              </option>
            ))}
          </Select>
        )}
      </Field>
      <Field label="Narration" note="optional">
        {(control) => (
          <TextInput
            {...control}
            maxLength={200}
            placeholder="e.g. Cleared via UPI ref 4321"
            value={narration}
            onChange={(e) => setNarration(e.target.value)}
          />
        )}
      </Field>
    </FormModal>
  );
}
