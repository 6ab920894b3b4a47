import { RotateCcw, StickyNote } from 'lucide-react';
import { useState, type FormEvent } from 'react';
import {
  voidedBookingRestore,
  voidedBookingStub,
  voidedBookingsList,
  type VoidRecord,
  type VoidRegister,
} from '../../frontoffice/history/historyCommands';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { warnOrError } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { Card } from '../../lib/ui/Card';
import { EmptyState } from '../../lib/ui/EmptyState';
import { Field } from '../../lib/ui/Field';
import { TextArea, TextInput } from '../../lib/ui/Input';
import { Skeleton } from '../../lib/ui/Skeleton';
import { StatusBadge } from '../../lib/ui/StatusBadge';
import { useLoaded } from '../../lib/useLoaded';
import './AdminPanels.css';

/** The inline manual-stub form of one open gap. */
function StubForm({ record, onCancel, onSave }: { record: VoidRecord; onCancel(): void; onSave(label: string, amount: string, note: string): void }) {
  const [label, setLabel] = useState('');
  const [amount, setAmount] = useState('');
  const [note, setNote] = useState('');
  function submit(event: FormEvent) {
    event.preventDefault();
    onSave(label, amount, note);
  }
  return (
    <form className="rv-voids__stub" noValidate onSubmit={submit}>
      <p>Manual stub for {record.bookingId} — keeps the gap closed without re-creating a booking.</p>
      <Field label="Guest / label">
        {(control) => (
          <TextInput {...control} placeholder="e.g. Cancelled — guest no-show" value={label} onChange={(e) => setLabel(e.target.value)} />
        )}
      </Field>
      <Field label="Amount (optional)">
        {(control) => (
          <TextInput {...control} inputMode="decimal" value={amount} onChange={(e) => setAmount(e.target.value.replace(/[^0-9.]/g, ''))} />
        )}
      </Field>
      <Field label="Note">
        {(control) => (
          <TextArea
            {...control}
            rows={2}
            placeholder="Why was this booking voided? Free-form context for the audit trail."
            value={note}
            onChange={(e) => setNote(e.target.value)}
          />
        )}
      </Field>
      <div className="rv-voids__stub-actions">
        <Button onClick={onCancel}>Cancel</Button>
        <Button type="submit" variant="primary">
          Save Stub
        </Button>
      </div>
    </form>
  );
}

/** The void register: open receipt gaps to restore or stub, and the resolved ones kept for audit. */
export function VoidedIdsTab({ readOnly }: { readOnly: boolean }) {
  const notify = useNotices();
  const confirm = useConfirm();
  const [register, load] = useLoaded<VoidRegister>(() => voidedBookingsList(), [], 'Could not read the void register: ');
  const [busyId, setBusyId] = useState<string | null>(null);
  const [stubbing, setStubbing] = useState<string | null>(null);

  async function restore(record: VoidRecord) {
    const article = (record.deletedTransactionCount ?? 0) > 0 ? 'the' : 'any';
    const yes = await confirm({
      title: 'Restore booking?',
      message: `This will re-create booking ${record.bookingId} with its original details, restore the guest customer record (if missing), and re-post ${article} ledger entries to Finance. The void record is then resolved.`,
      confirmLabel: 'Restore',
    });
    if (!yes) return;
    setBusyId(record.id);
    try {
      const done = await voidedBookingRestore(record.id);
      notify.success(`Restored ${done.bookingId} — ledger refreshed`);
      await load();
    } catch (err) {
      warnOrError(notify, err, 'Restore failed: ');
    } finally {
      setBusyId(null);
    }
  }

  async function saveStub(record: VoidRecord, label: string, amount: string, note: string) {
    setBusyId(record.id);
    try {
      await voidedBookingStub(record.id, label, amount, note);
      setStubbing(null);
      notify.success(`Gap ${record.bookingId} closed with manual stub.`);
      await load();
    } catch (err) {
      warnOrError(notify, err, 'Save failed: ');
    } finally {
      setBusyId(null);
    }
  }

  return (
    <Card
      title="Voided Receipt IDs"
      description="Receipt-number gaps left by deleted bookings. Restore to recover the booking + ledger, or attach a manual stub if the gap is intentional. Resolved gaps stay below for audit."
    >
      {!register ? (
        <div aria-busy="true">
          <Skeleton width="100%" height={60} />
        </div>
      ) : (
        <div className="rv-voids" data-testid="voided-ids">
          <dl className="rv-counter__figures">
            <div>
              <dt>Open Gaps</dt>
              <dd className="num">{register.openCount}</dd>
            </div>
            <div>
              <dt>Resolved</dt>
              <dd className="num">{register.resolvedCount}</dd>
            </div>
            <div>
              <dt>Total tracked</dt>
              <dd className="num">{register.total}</dd>
            </div>
          </dl>
          <section aria-label="Open Gaps">
            <h3 className="rv-voids__heading">Open Gaps</h3>
            {register.open.length === 0 ? (
              <EmptyState title="No unresolved gaps" />
            ) : (
              <ul className="rv-voids__list">
                {register.open.map((record) => (
                  <li key={record.id} className="rv-voids__item" data-testid={`void-${record.bookingId}`}>
                    <div className="rv-voids__id num">{record.bookingId}</div>
                    <div className="rv-voids__line">{record.line}</div>
                    {record.bill && <div className="rv-voids__bill">{record.bill}</div>}
                    <div className="rv-voids__actions">
                      <Button
                        size="sm"
                        variant="primary"
                        icon={<RotateCcw />}
                        disabled={readOnly || busyId === record.id}
                        onClick={() => void restore(record)}
                      >
                        Restore
                      </Button>
                      <Button size="sm" icon={<StickyNote />} disabled={readOnly || busyId === record.id} onClick={() => setStubbing(record.id)}>
                        Manual Stub
                      </Button>
                    </div>
                    {stubbing === record.id && (
                      <StubForm
                        record={record}
                        onCancel={() => setStubbing(null)}
                        onSave={(label, amount, note) => void saveStub(record, label, amount, note)}
                      />
                    )}
                  </li>
                ))}
              </ul>
            )}
          </section>
          <section aria-label="Resolved Gaps (audit history)">
            <h3 className="rv-voids__heading">Resolved Gaps (audit history)</h3>
            <ul className="rv-voids__list">
              {register.resolved.map((record) => (
                <li key={record.id} className="rv-voids__item rv-voids__item--resolved">
                  <div className="rv-voids__id num">{record.bookingId}</div>
                  <div className="rv-voids__line">{record.line}</div>
                  <StatusBadge tone="neutral">{record.resolvedAction || 'resolved'}</StatusBadge>
                </li>
              ))}
            </ul>
          </section>
        </div>
      )}
    </Card>
  );
}
