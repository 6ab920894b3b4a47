import type { Session } from '../access/types';
import type { BackupSettings } from '../lib/backupCommands';
import { ADMIN_USER, CATALOG, healthyCore, SUPERADMIN } from './fixtures';
import type { FakeWindow } from './fakeWindow';

export const SCHEDULE: BackupSettings = { intervalMinutes: 5, dailyTime: '23:30', lastDailyBackup: '2024-04-21' };

export const BACKUPS = ['db_backup_1713700000000000000.json', 'db_backup_1713600000000000000.json'];

/** A core that starts up signed in as `signedIn` and answers every read the admin console makes. */
export function adminCore(win: FakeWindow, signedIn: Session = SUPERADMIN): FakeWindow {
  return healthyCore(win, { signedIn })
    .answer('security_lock_get', true)
    .answer('backup_settings_get', SCHEDULE)
    .answer('backups_list', BACKUPS)
    .answer('users_list', [ADMIN_USER])
    .answer('access_catalog', CATALOG)
    .answer('catalogue_get', { roomTypes: [], floors: [], rooms: [], addons: [], services: [] })
    .answer('catalogue_stock_choices', [])
    .answer('print_config_get', null)
    .answer('booking_counter_get', { counter: 12, nextReceipt: '#13', bookingsOnFile: 5, drift: 7, driftText: '+7', verdict: 'Significant gap' })
    .answer('voided_bookings_list', { openCount: 0, resolvedCount: 0, total: 0, open: [], resolved: [] })
    .answer('catalogue_table', { rows: [], categories: [], emptyText: 'No matching records found for current filters' });
}
