import { CalendarClock, Save } from 'lucide-react';
import { useEffect, useState, type FormEvent } from 'react';
import { backupSettingsGet, backupSettingsSave, type BackupSettings } from '../../lib/backupCommands';
import { isInvalidInput } from '../../lib/bridge';
import { errorMessage } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { Card } from '../../lib/ui/Card';
import { Field } from '../../lib/ui/Field';
import { TextInput } from '../../lib/ui/Input';
import { Skeleton } from '../../lib/ui/Skeleton';
import './AdminPanels.css';

type ScheduleField = 'interval' | 'dailyTime';

/** Which field a refusal of the core is about, so it can be shown next to it. */
function fieldOf(message: string): ScheduleField | null {
  if (message.startsWith('Backup interval')) return 'interval';
  if (message.startsWith('Daily time')) return 'dailyTime';
  return null;
}

/** What the number field holds, as the number the core expects (anything unreadable counts as 0). */
function typedMinutes(text: string): number {
  const value = Number(text);
  return Number.isFinite(value) ? value : 0;
}

/** The automatic-backup throttle and the daily scheduled backup; the core checks and stores them. */
export function BackupSchedulePanel({ readOnly }: { readOnly: boolean }) {
  const notify = useNotices();
  const [saved, setSaved] = useState<BackupSettings | null>(null);
  const [intervalText, setIntervalText] = useState('');
  const [dailyTime, setDailyTime] = useState('');
  const [busy, setBusy] = useState(false);
  const [refusal, setRefusal] = useState<{ field: ScheduleField | null; message: string } | null>(null);

  function show(settings: BackupSettings) {
    setSaved(settings);
    setIntervalText(String(settings.intervalMinutes));
    setDailyTime(settings.dailyTime);
  }

  useEffect(() => {
    let live = true;
    backupSettingsGet().then(
      (settings) => live && show(settings),
      (err: unknown) => live && notify.error('Could not load backup settings: ', err),
    );
    return () => {
      live = false;
    };
  }, [notify]);

  async function save(event: FormEvent) {
    event.preventDefault();
    if (busy || readOnly) return;
    setBusy(true);
    setRefusal(null);
    try {
      show(await backupSettingsSave(typedMinutes(intervalText), dailyTime));
      notify.success('Backup settings saved');
    } catch (err) {
      if (isInvalidInput(err)) {
        const message = errorMessage(err);
        setRefusal({ field: fieldOf(message), message });
        notify.warn(message);
      } else {
        notify.error('Save failed: ', err);
      }
    } finally {
      setBusy(false);
    }
  }

  const errorFor = (field: ScheduleField) => (refusal?.field === field ? refusal.message : undefined);

  return (
    <Card title="Backup Schedule" description="How often automatic backups are kept, and an optional guaranteed daily backup.">
      {saved === null ? (
        <div className="rv-schedule" aria-busy="true">
          {[0, 1].map((field) => (
            <div key={field} className="rv-schedule__skeleton">
              <Skeleton width={180} height={12} />
              <Skeleton width={160} height={32} />
            </div>
          ))}
        </div>
      ) : (
        <form className="rv-schedule" noValidate onSubmit={save}>
          <Field
            label="Auto-Backup Interval (minutes)"
            hint="Minimum gap between automatic backups. Manual backups bypass this."
            error={errorFor('interval')}
          >
            {(control) => (
              <TextInput
                {...control}
                type="number"
                className="rv-schedule__number"
                min={1}
                max={1440}
                step={1}
                value={intervalText}
                disabled={readOnly}
                onChange={(event) => setIntervalText(event.target.value)}
              />
            )}
          </Field>
          <Field
            label="Daily Scheduled Time (optional)"
            hint="If set, a guaranteed backup fires once per day at this local time. Leave blank to disable."
            error={errorFor('dailyTime')}
          >
            {(control) => (
              <TextInput
                {...control}
                type="time"
                className="rv-schedule__time"
                value={dailyTime}
                disabled={readOnly}
                onChange={(event) => setDailyTime(event.target.value)}
              />
            )}
          </Field>
          {saved.lastDailyBackup && (
            <p className="rv-schedule__last">
              <CalendarClock aria-hidden="true" />
              Last daily backup ran on: <span className="num">{saved.lastDailyBackup}</span>
            </p>
          )}
          <div className="rv-schedule__actions">
            <Button type="submit" variant="primary" icon={<Save />} busy={busy} busyLabel="Saving…" disabled={readOnly}>
              Save Schedule
            </Button>
          </div>
        </form>
      )}
    </Card>
  );
}
