import { ArchiveRestore, HardDriveDownload, RefreshCw, RotateCcw, TriangleAlert } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { backupCreateManual, backupRestore, backupsList } from '../../lib/backupCommands';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { formatBackupCreated } from '../../lib/format/dateTime';
import { errorMessageOr } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { reloadInterfaceAfter } from '../../lib/reloadInterface';
import { storeReload } from '../../lib/storeCommands';
import { Button } from '../../lib/ui/Button';
import { Card } from '../../lib/ui/Card';
import { Skeleton } from '../../lib/ui/Skeleton';
import { Table } from '../../lib/ui/Table';
import { useLoaded } from '../../lib/useLoaded';
import './AdminPanels.css';

export const RELOAD_AFTER_RESTORE_MS = 1200;
export const RELOAD_AFTER_DISK_READ_MS = 800;
const MAX_BACKUPS = 10;

type Action = 'backup' | 'reload' | 'refresh' | 'restore';

/** The backups on disk, newest first, with manual backup, restore and reload from disk. */
export function BackupListPanel({ readOnly }: { readOnly: boolean }) {
  const notify = useNotices();
  const confirm = useConfirm();
  const [names, refresh] = useLoaded<string[]>(() => backupsList(), [], 'Could not load backup list: ', []);
  const [action, setAction] = useState<Action | null>(null);
  const [restoring, setRestoring] = useState<string | null>(null);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  /** Runs one action at a time; `keepBusy` leaves every button disabled (the page is about to reload). */
  async function run(which: Action, work: () => Promise<boolean | void>) {
    setAction(which);
    let keepBusy = false;
    try {
      keepBusy = (await work()) === true;
    } finally {
      if (!keepBusy && mounted.current) setAction(null);
    }
  }

  const manualBackup = () =>
    run('backup', async () => {
      try {
        await backupCreateManual();
        notify.success('Backup created');
        await refresh();
      } catch (err) {
        notify.error('Backup failed: ', err);
      }
    });

  const reloadFromDisk = () =>
    run('reload', async () => {
      const confirmed = await confirm({
        title: 'Reload database from disk?',
        message:
          'Any unsaved changes in memory will be discarded and the db.json file will be re-read. Use this after manually replacing db.json (e.g. copying in an older version).',
        confirmLabel: 'Reload',
      });
      if (!confirmed) return false;
      try {
        await storeReload();
        notify.success('Database reloaded from disk. Reloading page…');
        reloadInterfaceAfter(RELOAD_AFTER_DISK_READ_MS);
        return true;
      } catch (err) {
        notify.error(errorMessageOr(err, 'Failed to reload DB'), 8000);
        return false;
      }
    });

  const restore = (name: string) => {
    setRestoring(name);
    return run('restore', async () => {
      const confirmed = await confirm({
        title: 'Restore backup?',
        message: `This will replace all current data with "${name}". The app will reload automatically after restore.`,
        confirmLabel: 'Restore',
        danger: true,
      });
      if (!confirmed) return false;
      try {
        await backupRestore(name);
        notify.success('Restored. Reloading…');
        reloadInterfaceAfter(RELOAD_AFTER_RESTORE_MS);
        return true;
      } catch (err) {
        notify.error('Restore failed: ', err);
        return false;
      }
    });
  };

  const busy = action !== null;

  return (
    <Card
      title="Data Backup & Recovery"
      description="Automatic backups are throttled to once per minute. Maximum 10 backups are retained (oldest auto-deleted). Manual backups bypass the throttle."
      actions={
        <>
          <Button
            variant="primary"
            icon={<HardDriveDownload />}
            busy={action === 'backup'}
            busyLabel="Working…"
            disabled={readOnly || busy}
            onClick={manualBackup}
          >
            Manual Backup
          </Button>
          <Button
            icon={<RotateCcw />}
            title="Re-read db.json from disk after manually replacing it"
            disabled={readOnly || busy}
            onClick={reloadFromDisk}
          >
            Reload From Disk
          </Button>
          <Button icon={<RefreshCw />} disabled={busy} onClick={() => run('refresh', refresh)}>
            Refresh List
          </Button>
        </>
      }
    >
      <div className="rv-backups">
        <p className="rv-backups__count num" aria-live="polite">
          {names === null ? 'Reading backups…' : `${names.length} / ${MAX_BACKUPS} backups on disk`}
        </p>
        <Table label="Backups">
          <thead>
            <tr>
              <th scope="col" className="rv-backups__index">
                #
              </th>
              <th scope="col">Backup File</th>
              <th scope="col">Created</th>
              <th scope="col" className="rv-table__actions">
                Action
              </th>
            </tr>
          </thead>
          <tbody>
            {names === null &&
              [0, 1, 2].map((row) => (
                <tr key={row}>
                  <td>
                    <Skeleton width={16} />
                  </td>
                  <td>
                    <Skeleton width="70%" />
                  </td>
                  <td>
                    <Skeleton width={140} />
                  </td>
                  <td />
                </tr>
              ))}
            {names?.length === 0 && (
              <tr>
                <td colSpan={4} className="rv-table__empty">
                  No backups yet. One will be created on the next save.
                </td>
              </tr>
            )}
            {names?.map((name, index) => (
              <tr key={name}>
                <td className="rv-backups__index num">{index + 1}</td>
                <td>
                  <code className="rv-backups__name">{name}</code>
                </td>
                <td className="rv-backups__created">{formatBackupCreated(name)}</td>
                <td className="rv-table__actions">
                  <Button
                    size="sm"
                    icon={<ArchiveRestore />}
                    aria-label={`Restore ${name}`}
                    busy={action === 'restore' && restoring === name}
                    busyLabel="Restoring…"
                    disabled={readOnly || busy}
                    onClick={() => restore(name)}
                  >
                    Restore
                  </Button>
                </td>
              </tr>
            ))}
          </tbody>
        </Table>
        <div className="rv-backups__warning" role="note">
          <TriangleAlert aria-hidden="true" />
          <div>
            <p className="rv-backups__warning-title">Restore replaces current data</p>
            <p>
              A restore operation immediately overwrites your current database. The app will reload automatically. Backups are stored encrypted in the
              configured backup folder (see Storage Paths above).
            </p>
          </div>
        </div>
      </div>
    </Card>
  );
}
