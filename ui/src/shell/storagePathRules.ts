// How picking a data folder carries the backup folder along.

/** "\" when the folder is written with backslashes (Windows), "/" otherwise. */
export function pathSeparator(folder: string): string {
  return folder.includes('\\') ? '\\' : '/';
}

/**
 * The backup field after the data folder `picked` replaced `previousData`: a
 * backup folder that was empty or lay under the old data folder moves to
 * "backups" inside the new one; a folder of the user's own choosing stays.
 */
export function backupAfterDataPick(previousData: string, backup: string, picked: string): string {
  if (backup === '' || backup.startsWith(previousData)) return picked + pathSeparator(picked) + 'backups';
  return backup;
}
