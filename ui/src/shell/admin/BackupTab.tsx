import { BackupListPanel } from './BackupListPanel';
import { BackupSchedulePanel } from './BackupSchedulePanel';
import { StoragePanel } from './StoragePanel';
import './AdminPanels.css';

/** Storage and backups, one panel below the other; the list is read each time the tab opens. */
export function BackupTab({ readOnly }: { readOnly: boolean }) {
  return (
    <div className="rv-admin-stack">
      <StoragePanel readOnly={readOnly} />
      <BackupSchedulePanel readOnly={readOnly} />
      <BackupListPanel readOnly={readOnly} />
    </div>
  );
}
