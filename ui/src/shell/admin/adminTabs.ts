// Tabs of the admin console, in the order they appear; more join as their screens are built.

import type { Permission } from '../../access/types';

export type AdminTabId = 'types' | 'floors' | 'rooms' | 'addons' | 'printing' | 'company' | 'security' | 'backup' | 'fiscalYear' | 'messaging' | 'restaurant' | 'users';

export interface AdminTabEntry {
  id: AdminTabId;
  label: string;
  /** Offered only with this permission (beyond view_admin). */
  permission?: Permission;
}

export const ADMIN_TABS: AdminTabEntry[] = [
  { id: 'types', label: 'Room Types' },
  { id: 'floors', label: 'Floors' },
  { id: 'rooms', label: 'Rooms' },
  { id: 'addons', label: 'Addons' },
  { id: 'printing', label: 'Printing' },
  { id: 'company', label: 'Company' },
  { id: 'security', label: 'Security' },
  { id: 'backup', label: 'Backup' },
  { id: 'fiscalYear', label: 'Fiscal Year' },
  { id: 'messaging', label: 'Messaging' },
  { id: 'restaurant', label: 'Restaurant' },
  { id: 'users', label: 'Users', permission: 'manage_users' },
];

/** Navigation state asking the console to open on a given tab (the address stays "/admin"). */
export interface AdminLocationState {
  tab: AdminTabId;
}

export const ADMIN_TAB_STATE = {
  backup: { tab: 'backup' },
  users: { tab: 'users' },
} satisfies Record<string, AdminLocationState>;

export function requestedTab(state: unknown): AdminTabId | null {
  if (typeof state !== 'object' || state === null) return null;
  const tab = (state as { tab?: unknown }).tab;
  return ADMIN_TABS.some((known) => known.id === tab) ? (tab as AdminTabId) : null;
}
