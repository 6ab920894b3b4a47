// The interface's own preferences, kept by the core outside the database.

import { invoke } from './bridge';

export type PrefKey = 'rv-theme';

export const prefsGet = (key: PrefKey) => invoke<string | null>('prefs_get', { key });
export const prefsSet = (key: PrefKey, value: string) => invoke<null>('prefs_set', { key, value });
export const prefsRemove = (key: PrefKey) => invoke<null>('prefs_remove', { key });
