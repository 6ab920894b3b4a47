// Tabs of the admin console, in the order they appear; more join as their screens are built.

import type { Permission } from '../../access/types';

export type AdminTabId =
  | 'types'
  | 'floors'
  | 'rooms'
  | 'addons'
  | 'printing'
  | 'company'
  | 'security'
  | 'backup'
  | 'voidedIds'
  | 'fiscalYear'
  | 'restaurant'
  | 'messaging'
  | 'users';

/** Where each tab sits; an entry added to ADMIN_TABS lands in its place whatever line it is on. */
export const ADMIN_TAB_ORDER: AdminTabId[] = [
  'types',
  'floors',
  'rooms',
  'addons',
  'printing',
  'company',
  'security',
  'backup',
  'voidedIds',
  'fiscalYear',
  'restaurant',
  'messaging',
  'users',
];

export interface AdminTabEntry {
  id: AdminTabId;
  label: string;
  /** Offered only with this permission (beyond view_admin). */
  permission?: Permission;
}

const TAB_ENTRIES: AdminTabEntry[] = [
  { id: 'types', label: 'Room Types' },
  { id: 'floors', label: 'Floors' },
  { id: 'rooms', label: 'Rooms' },
  { id: 'addons', label: 'Addons' },
  { id: 'printing', label: 'Printing' },
  { id: 'company', label: 'Company' },
  { id: 'security', label: 'Security' },
  { id: 'backup', label: 'Backup' },
  { id: 'voidedIds', label: 'Voided IDs' },
  { id: 'fiscalYear', label: 'Fiscal Year' },
  { id: 'messaging', label: 'Messaging' },
  { id: 'restaurant', label: 'Restaurant' },
  { id: 'users', label: 'Users', permission: 'manage_users' },
];

export const ADMIN_TABS: AdminTabEntry[] = [...TAB_ENTRIES].sort((a, b) => ADMIN_TAB_ORDER.indexOf(a.id) - ADMIN_TAB_ORDER.indexOf(b.id));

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
