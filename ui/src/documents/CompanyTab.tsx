import { Building2, Save } from 'lucide-react';
import { useEffect, useState, type FormEvent } from 'react';
import { errorMessage, warnOrError } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { Card } from '../lib/ui/Card';
import { EmptyState } from '../lib/ui/EmptyState';
import { Field } from '../lib/ui/Field';
import { TextArea, TextInput } from '../lib/ui/Input';
import { Skeleton } from '../lib/ui/Skeleton';
import { companyDetailsGet, companyDetailsSave } from './documentCommands';
import { announceCompanyDetails, companyDetailsOf } from '../lib/storeCommands';
import type { CompanyDetails } from './preparedDocument';
import './CompanyTab.css';

const EMPTY: CompanyDetails = { name: '', phone: '', address: '', gstn: '' };

type Loaded = { state: 'loading' } | { state: 'failed'; message: string } | { state: 'ready' };

/** Admin tab "Company": the hotel's name, phone, GSTN and address as every document prints them. */
export function CompanyTab({ readOnly }: { readOnly: boolean }) {
  const notify = useNotices();
  const [loaded, setLoaded] = useState<Loaded>({ state: 'loading' });
  const [details, setDetails] = useState<CompanyDetails>(EMPTY);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    let live = true;
    companyDetailsGet().then(
      (stored) => {
        if (!live) return;
        setDetails(companyDetailsOf(stored));
        setLoaded({ state: 'ready' });
      },
      (err: unknown) => live && setLoaded({ state: 'failed', message: errorMessage(err) }),
    );
    return () => {
      live = false;
    };
  }, []);

  const change = (key: keyof CompanyDetails, value: string) => setDetails((current) => ({ ...current, [key]: value }));

  async function save(event: FormEvent) {
    event.preventDefault();
    if (busy || readOnly) return;
    setBusy(true);
    try {
      // The form keeps what was typed meanwhile; the other screens follow what was stored.
      announceCompanyDetails(companyDetailsOf(await companyDetailsSave(details)));
      notify.success('Company details updated');
    } catch (err) {
      warnOrError(notify, err, 'Save failed: ');
    } finally {
      setBusy(false);
    }
  }

  return (
    <Card title="Company Identity" description="Update your business details and GST credentials">
      {loaded.state === 'failed' ? (
        <EmptyState tone="danger" icon={<Building2 />} title="Could not load the company details">
          {loaded.message}
        </EmptyState>
      ) : loaded.state === 'loading' ? (
        <div className="rv-company" aria-busy="true">
          {[0, 1, 2, 3].map((row) => (
            <div key={row} className="rv-company__skeleton">
              <Skeleton width={120} height={12} />
              <Skeleton height={32} />
            </div>
          ))}
        </div>
      ) : (
        <form className="rv-company" noValidate onSubmit={save}>
          <Field label="Company Name" className="rv-company__wide">
            {(control) => (
              <TextInput
                {...control}
                autoComplete="organization"
                value={details.name}
                disabled={readOnly}
                onChange={(event) => change('name', event.target.value)}
              />
            )}
          </Field>
          <Field label="Phone No.">
            {(control) => (
              <TextInput
                {...control}
                type="tel"
                value={details.phone}
                disabled={readOnly}
                onChange={(event) => change('phone', event.target.value)}
              />
            )}
          </Field>
          <Field label="GSTN">
            {(control) => (
              <TextInput
                {...control}
                className="rv-input--mono"
                spellCheck={false}
                value={details.gstn}
                disabled={readOnly}
                onChange={(event) => change('gstn', event.target.value)}
              />
            )}
          </Field>
          <Field label="Detailed Address" className="rv-company__wide">
            {(control) => (
              <TextArea
                {...control}
                rows={3}
                autoComplete="street-address"
                value={details.address}
                disabled={readOnly}
                onChange={(event) => change('address', event.target.value)}
              />
            )}
          </Field>
          <div className="rv-company__wide">
            <Button type="submit" variant="primary" icon={<Save />} busy={busy} busyLabel="Updating…" disabled={readOnly}>
              Update Business Profile
            </Button>
          </div>
        </form>
      )}
    </Card>
  );
}
