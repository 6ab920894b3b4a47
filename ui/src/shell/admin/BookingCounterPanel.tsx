import { Hash } from 'lucide-react';
import { useState, type FormEvent } from 'react';
import { bookingCounterGet, bookingCounterSet, type CounterStatus } from '../../frontoffice/history/historyCommands';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { warnOrError } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { Card } from '../../lib/ui/Card';
import { Field } from '../../lib/ui/Field';
import { TextInput } from '../../lib/ui/Input';
import { Skeleton } from '../../lib/ui/Skeleton';
import { StatusBadge } from '../../lib/ui/StatusBadge';
import { useLoaded } from '../../lib/useLoaded';
import { counterInputRefusal } from './counterInput';
import './AdminPanels.css';

/** The receipt-number serial and its manual override; the core checks and stores the value. */
export function BookingCounterPanel({ readOnly }: { readOnly: boolean }) {
  const notify = useNotices();
  const confirm = useConfirm();
  const [status, , setStatus] = useLoaded<CounterStatus>(() => bookingCounterGet(), [], 'Could not read the booking counter: ');
  const [value, setValue] = useState('');
  const [saving, setSaving] = useState(false);
  const refusal = counterInputRefusal(value);

  async function override(event: FormEvent) {
    event.preventDefault();
    if (saving || readOnly || value === '') return;
    if (refusal) {
      notify.warn(refusal);
      return;
    }
    const yes = await confirm({
      title: 'Override booking counter?',
      message: `Next booking will get receipt #${Number(value) + 1}. Existing bookings are unaffected. Continue?`,
      confirmLabel: 'Override',
    });
    if (!yes) return;
    setSaving(true);
    try {
      const saved = await bookingCounterSet(Number(value));
      setStatus(saved);
      setValue('');
      notify.success(`Counter set to ${saved.counter}. Next booking will be ${saved.nextReceipt}.`);
    } catch (err) {
      warnOrError(notify, err, 'Failed to update counter: ', 6000);
    } finally {
      setSaving(false);
    }
  }

  return (
    <Card
      title="Booking Counter"
      description="Override the receipt-number serial. Use this if the next booking number is way ahead of actual bookings due to failed save retries."
    >
      {!status ? (
        <div aria-busy="true">
          <Skeleton width={260} height={40} />
        </div>
      ) : (
        <form className="rv-counter" noValidate onSubmit={override} data-testid="booking-counter">
          <dl className="rv-counter__figures">
            <div>
              <dt>Current counter</dt>
              <dd className="num">{status.counter}</dd>
              <dd className="rv-counter__sub">Next receipt: {status.nextReceipt}</dd>
            </div>
            <div>
              <dt>Bookings on file</dt>
              <dd className="num">{status.bookingsOnFile}</dd>
            </div>
            <div>
              <dt>Drift</dt>
              <dd className="num">{status.driftText}</dd>
              <dd>
                <StatusBadge tone={status.verdict === 'Looks normal' ? 'success' : 'warn'}>{status.verdict}</StatusBadge>
              </dd>
            </div>
          </dl>
          <div className="rv-counter__row">
            <Field label="New counter value" error={refusal}>
              {(control) => (
                <TextInput
                  {...control}
                  type="number"
                  min={0}
                  className="rv-counter__input"
                  placeholder={String(status.bookingsOnFile)}
                  value={value}
                  disabled={readOnly}
                  onChange={(e) => setValue(e.target.value)}
                />
              )}
            </Field>
            <Button disabled={readOnly} onClick={() => setValue(String(status.bookingsOnFile))}>
              Use Bookings Count
            </Button>
            <Button type="submit" variant="primary" icon={<Hash />} busy={saving} busyLabel="Saving…" disabled={readOnly || value === ''}>
              Override
            </Button>
          </div>
          <p className="rv-counter__tip">
            Tip: Setting the counter to {status.bookingsOnFile} makes the next receipt #{status.bookingsOnFile + 1}. Existing bookings keep their
            original numbers.
          </p>
        </form>
      )}
    </Card>
  );
}
