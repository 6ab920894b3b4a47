import { useState, type FormEvent } from 'react';
import { errorMessageOr } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { Field } from '../lib/ui/Field';
import { Select, TextInput } from '../lib/ui/Input';
import { Modal } from '../lib/ui/Modal';
import { ledgerCreate, ledgerUpdate, type LedgerGroupRow, type LedgerRow } from './accountingCommands';
import { openingBalanceOf, openingBalanceTyped } from './chartInput';

export interface LedgerDialogProps {
  groups: LedgerGroupRow[];
  /** The ledger being edited; absent for a new one. */
  ledger?: LedgerRow;
  onSaved(): void;
  onCancel(): void;
}

/** Creates an account head or renames and regroups one; the opening balance is set only at creation. */
export function LedgerDialog({ groups, ledger, onSaved, onCancel }: LedgerDialogProps) {
  const notify = useNotices();
  const [name, setName] = useState(ledger?.name ?? '');
  const [groupId, setGroupId] = useState(ledger?.groupId ?? '');
  const [opening, setOpening] = useState('');
  const [busy, setBusy] = useState(false);

  async function save(event: FormEvent) {
    event.preventDefault();
    if (busy || name.trim() === '' || groupId === '') return;
    setBusy(true);
    try {
      if (ledger) await ledgerUpdate(ledger.id, name, groupId);
      else await ledgerCreate(name, groupId, openingBalanceOf(opening));
      onSaved();
    } catch (err) {
      notify.error(errorMessageOr(err, 'Could not save the ledger'));
      setBusy(false);
    }
  }

  return (
    <Modal
      open
      title={ledger ? 'Edit Ledger' : 'New Ledger'}
      description="Master account"
      onCancel={() => !busy && onCancel()}
      onSubmit={save}
      testId="ledger-dialog"
      footer={
        <>
          <Button variant="secondary" disabled={busy} onClick={onCancel}>
            Cancel
          </Button>
          <Button type="submit" variant="primary" busy={busy} busyLabel="Saving…">
            {ledger ? 'Save Changes' : 'Create Ledger'}
          </Button>
        </>
      }
    >
      <div className="rv-finance-form">
        <Field label="Ledger Name" required>
          {(control) => (
            <TextInput
              {...control}
              placeholder="e.g. ELECTRICITY BILL, SBI BANK"
              autoComplete="off"
              value={name}
              onChange={(event) => setName(event.target.value.toUpperCase())}
            />
          )}
        </Field>
        <Field label="Parent Group" required>
          {(control) => (
            <Select {...control} value={groupId} onChange={(event) => setGroupId(event.target.value)}>
              <option value="">Select Group…</option>
              {groups.map((group) => (
                <option key={group.id} value={group.id}>
                  {group.name}
                </option>
              ))}
            </Select>
          )}
        </Field>
        {!ledger && (
          <Field label="Opening Balance">
            {(control) => (
              <TextInput
                {...control}
                inputMode="decimal"
                className="rv-input--numeric"
                placeholder="0.00"
                value={opening}
                onChange={(event) => setOpening(openingBalanceTyped(event.target.value))}
              />
            )}
          </Field>
        )}
      </div>
    </Modal>
  );
}
