import { useState, type FormEvent } from 'react';
import { errorMessageOr } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { Field } from '../lib/ui/Field';
import { Select, TextInput } from '../lib/ui/Input';
import { Modal } from '../lib/ui/Modal';
import { ledgerGroupCreate, NATURES, type Nature } from './accountingCommands';

/** Creates a ledger group; its name and nature cannot change afterwards. */
export function GroupDialog({ onSaved, onCancel }: { onSaved(): void; onCancel(): void }) {
  const notify = useNotices();
  const [name, setName] = useState('');
  const [nature, setNature] = useState<Nature>('Asset');
  const [busy, setBusy] = useState(false);

  async function save(event: FormEvent) {
    event.preventDefault();
    if (busy || name.trim() === '') return;
    setBusy(true);
    try {
      await ledgerGroupCreate(name, nature);
      onSaved();
    } catch (err) {
      notify.error(errorMessageOr(err, 'Could not create the group'));
      setBusy(false);
    }
  }

  return (
    <Modal
      open
      title="New Group"
      description="Account category"
      onCancel={() => !busy && onCancel()}
      onSubmit={save}
      testId="group-dialog"
      footer={
        <>
          <Button variant="secondary" disabled={busy} onClick={onCancel}>
            Cancel
          </Button>
          <Button type="submit" variant="primary" busy={busy} busyLabel="Saving…">
            Create Group
          </Button>
        </>
      }
    >
      <div className="rv-finance-form">
        <Field label="Group Name" required>
          {(control) => (
            <TextInput
              {...control}
              placeholder="e.g. INDIRECT EXPENSES"
              autoComplete="off"
              value={name}
              onChange={(event) => setName(event.target.value.toUpperCase())}
            />
          )}
        </Field>
        <Field label="Accounting Nature">
          {(control) => (
            <Select {...control} value={nature} onChange={(event) => setNature(event.target.value as Nature)}>
              {NATURES.map((choice) => (
                <option key={choice} value={choice}>
                  {choice}
                </option>
              ))}
            </Select>
          )}
        </Field>
      </div>
    </Modal>
  );
}
