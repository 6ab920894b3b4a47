// Typed wrappers for the window's own commands: file dialogs, the storage
// folders and handing addresses to the system.

import { invoke } from './bridge';

export interface FileFilter {
  name: string;
  extensions: string[];
}

/** Where the data and backups live, as the storage service reports it. */
export interface ConfigView {
  data_path: string;
  backup_path: string;
  effective_data_path: string;
  effective_backup_path: string;
  is_configured: boolean;
}

/** Native folder or file chooser; null when the user cancels. */
export function dialogOpen(options: { directory: boolean; multiple: boolean; title: string }): Promise<string | null> {
  return invoke<string | null>('dialog_open', options);
}

/** Native save dialog; null when the user cancels. */
export function dialogSave(options: { defaultPath: string; filters: FileFilter[]; title: string }): Promise<string | null> {
  return invoke<string | null>('dialog_save', options);
}

/** Hands a mailto:, sms: or https: address to the system's handler. */
export function openExternal(url: string): Promise<null> {
  return invoke<null>('open_external', { url });
}

export function getConfig(): Promise<ConfigView> {
  return invoke<ConfigView>('get_config');
}

/** Checks, creates and stores both folders; the core refuses folders it cannot write. */
export function setConfig(dataPath: string, backupPath: string): Promise<null> {
  return invoke<null>('set_config', { dataPath, backupPath });
}

/** The default [data folder, backup folder] of this installation. */
export function suggestDefaultPaths(): Promise<[string, string]> {
  return invoke<[string, string]>('suggest_default_paths');
}

/** The data folder the database file lives in. */
export function getDbLocation(): Promise<string> {
  return invoke<string>('get_db_location');
}

export interface DbFileStat {
  exists: boolean;
  mtime?: number;
  path?: string;
  size?: number;
}

export function statDbFile(): Promise<DbFileStat> {
  return invoke<DbFileStat>('stat_db_file');
}
