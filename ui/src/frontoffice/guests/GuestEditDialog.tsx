import { useState } from 'react';
import { isInvalidInput } from '../../lib/bridge';
import { errorMessage } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Field } from '../../lib/ui/Field';
import { FormModal } from '../../lib/ui/FormModal';
import { Select, TextInput } from '../../lib/ui/Input';
import { guestUpdate, type Guest, type GuestForm } from '../frontofficeCommands';
import { cleanDigits, cleanVehicle, formOf, ID_PROOF_TYPES } from './guestForm';

/** How long the directory's save failures stay on screen. */
export const GUEST_FAILURE_MS = 6000;

interface Props {
  guest: Guest;
  onClose(): void;
  onSaved(guest: Guest): void;
}

/** "Edit Guest Record": the directory's eight fields; the core cleans and checks them again. */
export function GuestEditDialog({ guest, onClose, onSaved }: Props) {
  const notify = useNotices();
  const [form, setForm] = useState<GuestForm>(() => formOf(guest));
  const [saving, setSaving] = useState(false);
  const set = (field: keyof GuestForm, value: string) => setForm((f) => ({ ...f, [field]: value }));

  async function save() {
    if (!form.name.trim() || !form.phone.trim()) {
      notify.warn('Name and phone are required');
      return;
    }
    setSaving(true);
    try {
      const saved = await guestUpdate(guest.id, form);
      notify.success('Guest record updated');
      onSaved(saved);
    } catch (err) {
      const message = errorMessage(err);
      if (message === 'Name and phone are required') notify.warn(message);
      else if (isInvalidInput(err)) notify.error(message, GUEST_FAILURE_MS);
      else notify.error(`Save failed: ${message}`, GUEST_FAILURE_MS);
    } finally {
      setSaving(false);
    }
  }

  return (
    <FormModal
      title="Edit Guest Record"
      description={guest.name || 'Untitled'}
      onCancel={onClose}
      testId="guest-edit-dialog"
      width={520}
      onSubmit={() => void save()}
      busy={saving}
      submitLabel="Save Changes"
    >
      <div className="rv-guest-form">
        <Field label="Full Name *">{(c) => <TextInput {...c} value={form.name} onChange={(e) => set('name', e.target.value)} />}</Field>
        <Field label="Phone *">
          {(c) => <TextInput {...c} inputMode="numeric" value={form.phone} onChange={(e) => set('phone', cleanDigits(e.target.value, 10))} />}
        </Field>
        <Field label="Email">{(c) => <TextInput {...c} type="email" value={form.email} onChange={(e) => set('email', e.target.value)} />}</Field>
        <Field label="Vehicle No.">
          {(c) => <TextInput {...c} value={form.vehicleNo} onChange={(e) => set('vehicleNo', cleanVehicle(e.target.value))} />}
        </Field>
        <Field label="Address" className="rv-guest-form__wide">
          {(c) => <TextInput {...c} value={form.address} onChange={(e) => set('address', e.target.value)} />}
        </Field>
        <Field label="Pincode">
          {(c) => <TextInput {...c} inputMode="numeric" value={form.pincode} onChange={(e) => set('pincode', cleanDigits(e.target.value, 6))} />}
        </Field>
        <Field label="ID Proof Type">
          {(c) => (
            <Select {...c} value={form.idProofType || 'Aadhaar'} onChange={(e) => set('idProofType', e.target.value)}>
              {ID_PROOF_TYPES.map((type) => (
                <option key={type}>{type}</option>
              ))}
            </Select>
          )}
        </Field>
        <Field label="ID Proof Number" className="rv-guest-form__wide">
          {(c) => <TextInput {...c} value={form.idProofNo} onChange={(e) => set('idProofNo', e.target.value)} />}
        </Field>
      </div>
    </FormModal>
  );
}
