import { useState, type FormEvent } from 'react';
import { errorMessageOr } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { Field } from '../../lib/ui/Field';
import { Select, TextInput } from '../../lib/ui/Input';
import { Modal } from '../../lib/ui/Modal';
import type { LedgerGroupRow, LedgerRow } from '../accountingCommands';
import { LedgerDialog } from '../LedgerDialog';
import { voucherPost, voucherUpdate, type DayBookRow, type VoucherFields } from './daybookCommands';
import { amountTyped, amountValue, localDateTime } from './daybookInput';
import { LedgerOptions } from './LedgerOptions';

export interface VoucherFormProps {
  ledgers: LedgerRow[];
  groups: LedgerGroupRow[];
  /** The posting being edited with the passkey that opened it; absent for a new voucher. */
  editing?: { row: DayBookRow; passkey: string | null };
  /** The time the form starts with for a new voucher ("HH:mm"). */
  startTime: string;
  /** After each successful post, with the posting's local date ("yyyy-MM-dd"). */
  onPosted(date: string): void;
  onClose(): void;
  onLedgersChanged(): void;
}

interface FormState {
  voucherType: string;
  isDebit: boolean;
  ledgerId: string;
  date: string;
  time: string;
  amount: string;
  mode: string;
  narration: string;
}

function initialState(editing: VoucherFormProps['editing'], startTime: string): FormState {
  const today = localDateTime(new Date());
  if (!editing) {
    return { voucherType: 'Payment', isDebit: true, ledgerId: '', date: today.date, time: startTime, amount: '', mode: 'Cash', narration: '' };
  }
  const { row } = editing;
  const at = localDateTime(new Date(row.date));
  return {
    voucherType: row.voucherType,
    isDebit: row.isDebit,
    ledgerId: row.ledgerId,
    date: at.date,
    time: at.time,
    amount: String(row.amount),
    mode: row.paymentMode,
    narration: row.narration,
  };
}

/** "New Voucher" / "Edit Voucher": one posting by hand; the core checks and posts it. */
export function VoucherFormDialog({ ledgers, groups, editing, startTime, onPosted, onClose, onLedgersChanged }: VoucherFormProps) {
  const notify = useNotices();
  const [form, setForm] = useState<FormState>(() => initialState(editing, startTime));
  const [busy, setBusy] = useState(false);
  const [addingLedger, setAddingLedger] = useState(false);
  const set = (change: Partial<FormState>) => setForm((current) => ({ ...current, ...change }));
  const modes = editing && !['Cash', 'Bank', 'Online'].includes(form.mode) ? ['Cash', 'Bank', 'Online', form.mode] : ['Cash', 'Bank', 'Online'];

  async function post(addAnother: boolean) {
    if (busy) return;
    const fields: VoucherFields = {
      voucherType: form.voucherType || 'Payment',
      ledgerId: form.ledgerId,
      amount: amountValue(form.amount),
      isDebit: form.isDebit,
      paymentMode: form.mode || 'Cash',
      date: form.date,
      time: form.time,
      narration: form.narration,
    };
    setBusy(true);
    try {
      if (editing) await voucherUpdate(editing.row.id, fields, editing.passkey);
      else await voucherPost(fields);
    } catch (err) {
      notify.error(errorMessageOr(err, 'Could not post the voucher'), 6000);
      setBusy(false);
      return;
    }
    setBusy(false);
    notify.success(editing ? 'Voucher updated' : 'Voucher posted');
    onPosted(form.date);
    if (addAnother) set({ ledgerId: '', amount: '', narration: '' });
    else onClose();
  }

  function submit(event: FormEvent) {
    event.preventDefault();
    void post(false);
  }

  return (
    <>
      <Modal
        open
        title={editing ? 'Edit Voucher' : 'New Voucher'}
        description="Double-entry posting"
        width={620}
        onCancel={onClose}
        onSubmit={submit}
        testId="voucher-form"
        footer={
          <>
            <Button onClick={onClose}>Discard</Button>
            {!editing && (
              <Button disabled={busy} onClick={() => void post(true)}>
                + Save &amp; Add Another
              </Button>
            )}
            <Button type="submit" variant="primary" busy={busy} busyLabel="Posting…">
              {editing ? 'Update & Post' : 'Confirm & Post'}
            </Button>
          </>
        }
      >
        <div className="rv-daybook-form__types" role="group" aria-label="Voucher type">
          <Button variant={form.voucherType === 'Payment' ? 'primary' : 'secondary'} onClick={() => set({ voucherType: 'Payment', isDebit: true })}>
            F5 Payment
          </Button>
          <Button variant={form.voucherType === 'Receipt' ? 'primary' : 'secondary'} onClick={() => set({ voucherType: 'Receipt', isDebit: false })}>
            F6 Receipt
          </Button>
          {!['Payment', 'Receipt'].includes(form.voucherType) && <span className="rv-daybook-form__type">{form.voucherType}</span>}
        </div>
        <div className="rv-daybook-form__grid">
          <Field label="Ledger Head" required className="rv-daybook-form__wide">
            {(control) => (
              <div className="rv-daybook-form__ledger">
                <Select {...control} value={form.ledgerId} onChange={(event) => set({ ledgerId: event.target.value })}>
                  <LedgerOptions ledgers={ledgers} groups={groups} first="Select Ledger…" />
                </Select>
                <Button size="sm" variant="ghost" onClick={() => setAddingLedger(true)}>
                  + Add New
                </Button>
              </div>
            )}
          </Field>
          <Field label="Date" note="(backdating OK)">
            {(control) => <TextInput {...control} type="date" value={form.date} onChange={(event) => set({ date: event.target.value })} />}
          </Field>
          <Field label="Time">
            {(control) => <TextInput {...control} type="time" value={form.time} onChange={(event) => set({ time: event.target.value })} />}
          </Field>
          <Field label="Amount">
            {(control) => (
              <div className="rv-daybook-form__amount">
                <span aria-hidden="true">₹</span>
                <TextInput
                  {...control}
                  inputMode="decimal"
                  value={form.amount}
                  onChange={(event) => set({ amount: amountTyped(event.target.value) })}
                />
              </div>
            )}
          </Field>
          <Field label="Mode">
            {(control) => (
              <Select {...control} value={form.mode} onChange={(event) => set({ mode: event.target.value })}>
                {modes.map((mode) => (
                  <option key={mode}>{mode}</option>
                ))}
              </Select>
            )}
          </Field>
          <Field label="Narration" className="rv-daybook-form__wide">
            {(control) => (
              <TextInput
                {...control}
                placeholder="Note for audit trail…"
                value={form.narration}
                onChange={(event) => set({ narration: event.target.value })}
              />
            )}
          </Field>
        </div>
      </Modal>
      {addingLedger && (
        <LedgerDialog
          groups={groups}
          onCancel={() => setAddingLedger(false)}
          onSaved={() => {
            setAddingLedger(false);
            onLedgersChanged();
          }}
        />
      )}
    </>
  );
}
