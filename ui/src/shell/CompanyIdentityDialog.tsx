import { Building2, HardDrive, ShieldCheck } from 'lucide-react';
import { useState, type FormEvent } from 'react';
import { isInvalidInput } from '../lib/bridge';
import { errorMessage } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { companyIdentitySave, type CompanyDetails } from '../lib/storeCommands';
import { Button } from '../lib/ui/Button';
import { Field } from '../lib/ui/Field';
import { TextArea, TextInput } from '../lib/ui/Input';
import { Modal } from '../lib/ui/Modal';
import { cleanGstn, cleanPhone } from './companyInput';
import './CompanyIdentityDialog.css';

const EMPTY: CompanyDetails = { name: '', phone: '', address: '', gstn: '' };

/** Asks for the hotel's identity when the database has none; it cannot be dismissed without saving. */
export function CompanyIdentityDialog({ onComplete }: { onComplete(company: CompanyDetails): void }) {
  const notify = useNotices();
  const [details, setDetails] = useState<CompanyDetails>(EMPTY);
  const [busy, setBusy] = useState(false);

  const change = (key: keyof CompanyDetails, value: string) => setDetails((d) => ({ ...d, [key]: value }));

  async function save(event: FormEvent) {
    event.preventDefault();
    if (busy) return;
    setBusy(true);
    try {
      const saved = await companyIdentitySave(details);
      onComplete(saved);
    } catch (err) {
      if (isInvalidInput(err)) {
        notify.warn(errorMessage(err));
      } else {
        console.error('Failed to save company details:', err);
        notify.error('Failed to save details. Please try again.');
      }
      setBusy(false);
    }
  }

  return (
    <Modal
      open
      onSubmit={save}
      title="Identity Configuration"
      description="Initialize Business Metadata"
      width={820}
      testId="company-identity-dialog"
      onCancel={() => {}}
      aside={<WelcomePanel />}
      footer={
        <Button type="submit" variant="primary" busy={busy} busyLabel="Configuring System...">
          Initialize Application
        </Button>
      }
    >
      <div className="rv-identity">
        <Field label="Company Name" required className="rv-identity__wide">
          {(control) => (
            <TextInput
              {...control}
              placeholder="e.g. GrandLuxe Hotels & Resorts"
              autoComplete="organization"
              value={details.name}
              onChange={(event) => change('name', event.target.value)}
            />
          )}
        </Field>
        <Field label="Phone No." required>
          {(control) => (
            <TextInput
              {...control}
              className="num-input"
              type="tel"
              inputMode="numeric"
              placeholder="10-digit phone"
              value={details.phone}
              onChange={(event) => change('phone', cleanPhone(event.target.value))}
            />
          )}
        </Field>
        <Field label="GSTN (Optional)">
          {(control) => (
            <TextInput
              {...control}
              className="rv-input--mono"
              placeholder="22AAAAA0000A1Z5"
              spellCheck={false}
              autoCapitalize="characters"
              value={details.gstn}
              onChange={(event) => change('gstn', cleanGstn(event.target.value))}
            />
          )}
        </Field>
        <Field label="Base Location" required className="rv-identity__wide">
          {(control) => (
            <TextArea
              {...control}
              rows={3}
              placeholder="Complete street address, City, State, Pincode"
              autoComplete="street-address"
              value={details.address}
              onChange={(event) => change('address', event.target.value)}
            />
          )}
        </Field>
      </div>
    </Modal>
  );
}

function WelcomePanel() {
  return (
    <div className="rv-identity-welcome">
      <span className="rv-identity-welcome__mark" aria-hidden="true">
        <Building2 />
      </span>
      <p className="rv-identity-welcome__title">Welcome to Roomvale</p>
      <ul className="rv-identity-welcome__badges">
        <li>
          <ShieldCheck aria-hidden="true" />
          Enterprise Edition
        </li>
        <li>
          <HardDrive aria-hidden="true" />
          Secure Local Storage
        </li>
      </ul>
      <p className="rv-identity-welcome__text">
        To begin using the application, please configure your primary business identity. This info will appear on all official documentation and print
        slips.
      </p>
    </div>
  );
}
