import { BackupListPanel } from './BackupListPanel';
import { BookingCounterPanel } from './BookingCounterPanel';
import { BookingRepairPanel } from './BookingRepairPanel';
import { BackupSchedulePanel } from './BackupSchedulePanel';
import { StoragePanel } from './StoragePanel';
import './AdminPanels.css';

/** Storage, the booking-number tools and backups, one panel below the other; the list is read each time the tab opens. */
export function BackupTab({ readOnly }: { readOnly: boolean }) {
  return (
    <div className="rv-admin-stack">
      <StoragePanel readOnly={readOnly} />
      <BookingCounterPanel readOnly={readOnly} />
      <BackupSchedulePanel readOnly={readOnly} />
      <BookingRepairPanel readOnly={readOnly} />
      <BackupListPanel readOnly={readOnly} />
    </div>
  );
}
