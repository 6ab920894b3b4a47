import { TriangleAlert } from 'lucide-react';
import type { ReactNode } from 'react';
import type { ConfigView } from '../lib/commands';

interface PathRow {
  label: string;
  hint: string;
  value: ReactNode;
  warning?: string;
}

const FALLBACK_WARNING = 'Configured path not writable — using fallback';

function pathOrNote(path: string, note: string, tone: 'faint' | 'danger' = 'faint'): ReactNode {
  return path ? <code className="rv-storage__path">{path}</code> : <span className={`rv-storage__note rv-storage__note--${tone}`}>{note}</span>;
}

/** The configured and the effective folders; a configured folder that is not the one in use is flagged. */
export function StoragePaths({ config }: { config: ConfigView }) {
  const rows: PathRow[] = [
    {
      label: 'Data folder',
      hint: 'as chosen',
      value: pathOrNote(config.data_path, 'Not chosen yet'),
    },
    {
      label: 'Backup folder',
      hint: 'as chosen',
      value: pathOrNote(config.backup_path, 'Default — "backups" inside the data folder'),
    },
    {
      label: 'Data folder in use',
      hint: 'database file',
      value: pathOrNote(config.effective_data_path, 'Cannot be resolved', 'danger'),
      warning: config.data_path && config.data_path !== config.effective_data_path ? FALLBACK_WARNING : undefined,
    },
    {
      label: 'Backup folder in use',
      hint: 'rolling backups',
      value: pathOrNote(config.effective_backup_path, 'Cannot be resolved', 'danger'),
      warning:
        config.backup_path && config.backup_path !== config.effective_backup_path ? FALLBACK_WARNING : undefined,
    },
  ];

  return (
    <dl className="rv-storage">
      {rows.map((row) => (
        <div key={row.label} className="rv-storage__row">
          <dt>
            <span className="rv-storage__label">{row.label}</span>
            <span className="rv-storage__hint">{row.hint}</span>
          </dt>
          <dd>
            {row.value}
            {row.warning && (
              <span className="rv-storage__warning">
                <TriangleAlert aria-hidden="true" />
                {row.warning}
              </span>
            )}
          </dd>
        </div>
      ))}
    </dl>
  );
}
