import { useState } from 'react';
import { Button } from '../../lib/ui/Button';
import { Field } from '../../lib/ui/Field';
import { TextInput } from '../../lib/ui/Input';
import { Modal } from '../../lib/ui/Modal';
import { applyHousekeeping, type RoomCard } from '../frontofficeCommands';
import { housekeepingWording } from './receptionView';

interface Props {
  room: RoomCard;
  onClose(): void;
  onApplied(): void;
  /** A refused or failed save: the dialog stays open with the note as typed. */
  onRefused(err: unknown): void;
}

/** A room in cleaning or maintenance: flag it with a note, or mark it available. A free room: take it out of order with a note. */
export function HousekeepingDialog({ room, onClose, onApplied, onRefused }: Props) {
  const [note, setNote] = useState(room.status === 'maintenance' ? (room.maintenanceNote ?? '') : '');
  const [saving, setSaving] = useState(false);
  const wording = housekeepingWording(room, note);

  async function apply() {
    if (!wording.canApply) return;
    setSaving(true);
    try {
      await applyHousekeeping(room.id, note);
      onApplied();
    } catch (err) {
      onRefused(err);
    } finally {
      setSaving(false);
    }
  }

  return (
    <Modal
      open
      title={wording.title}
      description={<span className={wording.flags ? 'rv-hk-hint rv-hk-hint--flag' : 'rv-hk-hint rv-hk-hint--clear'}>{wording.hint}</span>}
      onCancel={onClose}
      testId="housekeeping-dialog"
      onSubmit={(e) => {
        e.preventDefault();
        void apply();
      }}
      footer={
        <>
          <Button onClick={onClose} disabled={saving}>
            Cancel
          </Button>
          <Button type="submit" variant={wording.flags ? 'danger' : 'primary'} busy={saving} busyLabel="Saving…" disabled={!wording.canApply}>
            {wording.apply}
          </Button>
        </>
      }
    >
      <Field label="Issue / Note" note={wording.fieldNote} required={wording.noteRequired}>
        {(control) => (
          <TextInput {...control} value={note} placeholder="e.g. AC not cooling, tap leaking" onChange={(e) => setNote(e.target.value)} />
        )}
      </Field>
    </Modal>
  );
}
