import { FolderCog } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { getConfig, type ConfigView } from '../../lib/hostCommands';
import { useNotices } from '../../lib/notices/useNotices';
import { reloadInterfaceAfter } from '../../lib/reloadInterface';
import { Button } from '../../lib/ui/Button';
import { Card } from '../../lib/ui/Card';
import { Skeleton } from '../../lib/ui/Skeleton';
import { StoragePathsScreen } from '../StoragePathsScreen';
import './AdminPanels.css';

const FALLBACK_WARNING = '⚠ Configured path not writable — using fallback';

/** After new folders are saved the whole interface reloads from them. */
export const RELOAD_AFTER_PATHS_MS = 600;

function PathBox({ label, effective, configured }: { label: string; effective: string; configured: string }) {
  return (
    <div className="rv-path-box">
      <p className="rv-path-box__label">{label}</p>
      <code className="rv-path-box__path">{effective || '(unset)'}</code>
      {configured !== '' && configured !== effective && <p className="rv-path-box__warning">{FALLBACK_WARNING}</p>}
    </div>
  );
}

/** Where the data and backups are kept, with the way to move them. */
export function StoragePanel({ readOnly }: { readOnly: boolean }) {
  const notify = useNotices();
  const [config, setConfig] = useState<ConfigView | null>(null);
  const [editing, setEditing] = useState(false);
  const latestRead = useRef(0);

  const read = useCallback(() => {
    const request = ++latestRead.current;
    getConfig().then(
      (answer) => request === latestRead.current && setConfig(answer),
      (err: unknown) => request === latestRead.current && notify.error('Could not load storage config: ', err),
    );
  }, [notify]);

  useEffect(() => {
    read();
    // Leaving makes the read in flight stale: the counter itself moves on, whatever it holds by then.
    const reads = latestRead;
    return () => {
      reads.current++;
    };
  }, [read]);

  return (
    <Card
      title="Storage Paths"
      description="Where hotel data and backups are stored on disk."
      actions={
        <Button icon={<FolderCog />} disabled={readOnly || config === null} onClick={() => setEditing(true)}>
          Edit Paths
        </Button>
      }
    >
      <div className="rv-path-boxes" data-testid="config-view" aria-busy={config === null}>
        {config ? (
          <>
            <PathBox label="Data Folder" effective={config.effective_data_path} configured={config.data_path} />
            <PathBox label="Backup Folder" effective={config.effective_backup_path} configured={config.backup_path} />
          </>
        ) : (
          [0, 1].map((box) => (
            <div key={box} className="rv-path-box">
              <Skeleton width={90} height={12} />
              <Skeleton width="80%" height={20} />
            </div>
          ))
        )}
      </div>
      {editing && config && (
        <StoragePathsScreen
          mode="edit"
          initialDataPath={config.data_path || config.effective_data_path}
          initialBackupPath={config.backup_path || config.effective_backup_path}
          onCancel={() => setEditing(false)}
          onComplete={() => {
            setEditing(false);
            read();
            reloadInterfaceAfter(RELOAD_AFTER_PATHS_MS);
          }}
        />
      )}
    </Card>
  );
}
