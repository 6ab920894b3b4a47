import { CalendarRange, Plus, Trash2 } from 'lucide-react';
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { useConfirm } from '../lib/confirm/useConfirm';
import { errorMessageOr } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { Button, IconButton } from '../lib/ui/Button';
import { Card } from '../lib/ui/Card';
import { Field } from '../lib/ui/Field';
import { TextInput } from '../lib/ui/Input';
import { Modal } from '../lib/ui/Modal';
import { Skeleton } from '../lib/ui/Skeleton';
import { StatusBadge } from '../lib/ui/StatusBadge';
import { useLoaded } from '../lib/useLoaded';
import { fiscalYearCreate, fiscalYearDelete, fiscalYearLabel, fiscalYearSetCurrent, fiscalYearsList, type FinancialYear } from './accountingCommands';
import { yearRangeText } from './fiscalYearText';
import './Finance.css';

const INTRO = 'Configure accounting periods. The active year is used as the default filter in Finance reports. Indian FY runs Apr 1 – Mar 31.';

/** The admin console's financial years: add, make one active, delete the others. */
export function FiscalYearTab({ readOnly }: { readOnly: boolean }) {
  const notify = useNotices();
  const confirm = useConfirm();
  const [years, load, setYears] = useLoaded<FinancialYear[]>(() => fiscalYearsList(), [], 'Could not read the financial years: ');
  const [adding, setAdding] = useState(false);

  async function makeActive(year: FinancialYear) {
    try {
      setYears(await fiscalYearSetCurrent(year.id));
      notify.success('Active financial year updated');
    } catch (err) {
      notify.error(errorMessageOr(err, 'Could not change the active year'));
    }
  }

  async function remove(year: FinancialYear) {
    if (year.isCurrent) {
      notify.error('Cannot delete the active financial year');
      return;
    }
    const yes = await confirm({
      title: 'Delete Financial Year',
      message: `Delete financial year "${year.label}"?`,
      confirmLabel: 'Delete',
      danger: true,
    });
    if (!yes) return;
    try {
      await fiscalYearDelete(year.id);
      notify.success(`Deleted ${year.label}`);
    } catch (err) {
      notify.error(errorMessageOr(err, 'Could not delete the financial year'));
    }
    await load();
  }

  return (
    <Card
      title="Financial Years"
      description={INTRO}
      actions={
        !readOnly && (
          <Button variant="primary" icon={<Plus />} onClick={() => setAdding(true)}>
            Add FY
          </Button>
        )
      }
    >
      {years === null && <Skeleton height={56} />}
      {years?.length === 0 && <p className="rv-fy-empty">No financial years configured</p>}
      {years && years.length > 0 && (
        <ul className="rv-fy-list" aria-label="Financial years">
          {years.map((year) => (
            <li key={year.id} className={year.isCurrent ? 'rv-fy rv-fy--active' : 'rv-fy'}>
              <span className="rv-fy__icon" aria-hidden="true">
                <CalendarRange />
              </span>
              <div className="rv-fy__text">
                <span className="rv-fy__label">
                  {year.label}
                  {year.isCurrent && <StatusBadge tone="success">Active</StatusBadge>}
                </span>
                <span className="rv-fy__range">{yearRangeText(year)}</span>
              </div>
              {!year.isCurrent && !readOnly && (
                <div className="rv-fy__actions">
                  <Button size="sm" variant="secondary" onClick={() => void makeActive(year)}>
                    Set Active
                  </Button>
                  <IconButton label={`Delete ${year.label}`} icon={<Trash2 />} onClick={() => void remove(year)} />
                </div>
              )}
            </li>
          ))}
        </ul>
      )}
      {adding && (
        <AddYearDialog
          onCancel={() => setAdding(false)}
          onAdded={(year) => {
            setAdding(false);
            notify.success(`Financial year ${year.label} added`);
            void load();
          }}
        />
      )}
    </Card>
  );
}

function AddYearDialog({ onAdded, onCancel }: { onAdded(year: FinancialYear): void; onCancel(): void }) {
  const notify = useNotices();
  const [startDate, setStartDate] = useState('');
  const [endDate, setEndDate] = useState('');
  const [label, setLabel] = useState('');
  const [busy, setBusy] = useState(false);
  const asked = useRef(0);

  // Both dates filled: the core suggests the label; the user may overwrite it.
  useEffect(() => {
    if (startDate === '' || endDate === '') return;
    const call = ++asked.current;
    fiscalYearLabel(startDate, endDate).then(
      (suggested) => {
        if (call === asked.current && suggested !== null) setLabel(suggested);
      },
      () => {},
    );
  }, [startDate, endDate]);

  async function save(event: FormEvent) {
    event.preventDefault();
    if (busy || startDate === '' || endDate === '' || label.trim() === '') return;
    setBusy(true);
    try {
      onAdded(await fiscalYearCreate(startDate, endDate, label));
    } catch (err) {
      notify.error(errorMessageOr(err, 'Failed to add financial year'));
      setBusy(false);
    }
  }

  return (
    <Modal
      open
      title="Add Financial Year"
      onCancel={() => !busy && onCancel()}
      onSubmit={save}
      testId="fiscal-year-dialog"
      footer={
        <>
          <Button variant="secondary" disabled={busy} onClick={onCancel}>
            Cancel
          </Button>
          <Button type="submit" variant="primary" busy={busy} busyLabel="Adding…">
            Add Financial Year
          </Button>
        </>
      }
    >
      <div className="rv-finance-form">
        <Field label="Start Date" required>
          {(control) => <TextInput {...control} type="date" value={startDate} onChange={(event) => setStartDate(event.target.value)} />}
        </Field>
        <Field label="End Date" required>
          {(control) => <TextInput {...control} type="date" value={endDate} onChange={(event) => setEndDate(event.target.value)} />}
        </Field>
        <Field label="Label" required>
          {(control) => (
            <TextInput {...control} placeholder="e.g. 2025-26" autoComplete="off" value={label} onChange={(event) => setLabel(event.target.value)} />
          )}
        </Field>
      </div>
    </Modal>
  );
}
