// Typed wrappers for the backup store.

import { invoke } from './bridge';

export interface BackupSettings {
  intervalMinutes: number;
  /** "H:MM" or "HH:MM", or empty when the daily backup is off. */
  dailyTime: string;
  /** yyyy-MM-dd of the last daily backup, or empty. */
  lastDailyBackup: string;
}

export interface DailyCheck {
  ran: boolean;
  date: string | null;
}

export const backupSettingsGet = () => invoke<BackupSettings>('backup_settings_get');
export const backupSettingsSave = (intervalMinutes: number, dailyTime: string) =>
  invoke<BackupSettings>('backup_settings_save', { intervalMinutes, dailyTime });
export const backupsList = () => invoke<string[]>('backups_list');
export const backupCreateManual = () => invoke<string>('backup_create_manual');
export const backupRestore = (filename: string) => invoke<null>('backup_restore', { filename });
export const backupDailyCheck = () => invoke<DailyCheck>('backup_daily_check');
