import { HardDrive, RefreshCw } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { getConfig, type ConfigView } from '../lib/commands';
import { errorMessage } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { Card } from '../lib/ui/Card';
import { EmptyState } from '../lib/ui/EmptyState';
import { Skeleton } from '../lib/ui/Skeleton';
import { StatusBadge } from '../lib/ui/StatusBadge';
import { StoragePaths } from './StoragePaths';
import './StorageCard.css';

type Reading = { state: 'loading' } | { state: 'ready'; config: ConfigView } | { state: 'failed'; message: string };

/** Where the database and backups live, as the storage service reports it now. */
export function StorageCard() {
  const notify = useNotices();
  const [reading, setReading] = useState<Reading>({ state: 'loading' });
  const [busy, setBusy] = useState(true);
  // Only the newest request may update the card; earlier answers are stale.
  const latestRequest = useRef(0);

  const read = useCallback(() => {
    const request = ++latestRequest.current;
    setBusy(true);
    getConfig().then(
      (config) => {
        if (request !== latestRequest.current) return;
        setReading({ state: 'ready', config });
        setBusy(false);
      },
      (err: unknown) => {
        if (request !== latestRequest.current) return;
        setReading({ state: 'failed', message: errorMessage(err) });
        setBusy(false);
        notify.error('Could not read storage settings: ', err);
      },
    );
  }, [notify]);

  useEffect(() => {
    read();
    return () => {
      latestRequest.current++;
    };
  }, [read]);

  const status =
    reading.state === 'ready' ? (
      reading.config.is_configured ? (
        <StatusBadge tone="success">Configured</StatusBadge>
      ) : (
        <StatusBadge tone="warn">Not configured</StatusBadge>
      )
    ) : null;

  return (
    <Card
      title="Storage"
      description="Where the database and its backups are kept on this computer."
      actions={
        <>
          {status}
          <Button icon={<RefreshCw />} busy={busy} busyLabel={reading.state === 'loading' ? 'Loading…' : 'Refreshing…'} onClick={read}>
            Refresh
          </Button>
        </>
      }
    >
      <div data-testid="config-view" aria-busy={busy}>
        {reading.state === 'loading' && <StorageSkeleton />}
        {reading.state === 'ready' && <StoragePaths config={reading.config} />}
        {reading.state === 'failed' && (
          <EmptyState icon={<HardDrive />} tone="danger" title="Storage settings could not be read">
            <p>{reading.message}</p>
            <p>Choose Refresh to try again.</p>
          </EmptyState>
        )}
      </div>
    </Card>
  );
}

function StorageSkeleton() {
  return (
    <div className="rv-storage-skeleton">
      <span className="visually-hidden">Loading storage settings…</span>
      {[60, 45, 70, 55].map((width) => (
        <div key={width} className="rv-storage-skeleton__row">
          <Skeleton width={140} />
          <Skeleton width={`${width}%`} />
        </div>
      ))}
    </div>
  );
}
