// Answers the core would give, for view tests. Permissions are written out as
// the core answers them; the views never derive them from roles.

import type { AccessCatalog, Session, User } from '../access/types';
import type { ConfigView } from '../lib/hostCommands';
import type { CompanyDetails } from '../lib/storeCommands';
import type { FakeWindow } from './fakeWindow';

export const ALL_PERMISSIONS = [
  'view_reception',
  'edit_booking',
  'delete_booking',
  'view_billing',
  'view_inventory',
  'edit_inventory',
  'view_finance',
  'edit_finance',
  'view_restaurant',
  'edit_restaurant',
  'view_activity',
  'view_admin',
  'manage_users',
  'manage_settings',
];

export const CATALOG: AccessCatalog = {
  permissions: [
    { id: 'view_reception', label: 'View Reception' },
    { id: 'edit_booking', label: 'Create / Edit Bookings' },
    { id: 'delete_booking', label: 'Delete Bookings' },
    { id: 'view_billing', label: 'View Billing / Checkout' },
    { id: 'view_inventory', label: 'View Stock' },
    { id: 'edit_inventory', label: 'Edit Stock' },
    { id: 'view_finance', label: 'View Finance' },
    { id: 'edit_finance', label: 'Edit Finance' },
    { id: 'view_restaurant', label: 'View Restaurant' },
    { id: 'edit_restaurant', label: 'Edit Restaurant (POS / Tabs / Menu)' },
    { id: 'view_activity', label: 'View Activity Log' },
    { id: 'view_admin', label: 'Open Admin Panel' },
    { id: 'manage_users', label: 'Manage Users' },
    { id: 'manage_settings', label: 'Manage Settings' },
  ],
  roles: [
    { id: 'superadmin', label: 'Superadmin', permissions: ALL_PERMISSIONS },
    { id: 'admin', label: 'Admin', permissions: ALL_PERMISSIONS.filter((p) => p !== 'manage_users') },
    {
      id: 'manager',
      label: 'Manager',
      permissions: ['view_reception', 'edit_booking', 'view_billing', 'view_inventory', 'view_finance', 'view_activity', 'view_admin'],
    },
    { id: 'receptionist', label: 'Receptionist', permissions: ['view_reception', 'edit_booking', 'view_billing'] },
    {
      id: 'accountant',
      label: 'Accountant',
      permissions: ['view_reception', 'view_billing', 'view_finance', 'edit_finance', 'view_activity'],
    },
  ],
};

export function user(fields: Partial<User> & Pick<User, 'id' | 'username' | 'role'>): User {
  return { displayName: fields.username, isActive: true, createdAt: '2024-04-01T06:30:00.000Z', ...fields };
}

export const ADMIN_USER = user({ id: 'u_default_superadmin', username: 'admin', displayName: 'Administrator', role: 'superadmin' });

export function session(u: User, permissions: string[]): Session {
  return { user: u, permissions };
}

export const SUPERADMIN = session(ADMIN_USER, ALL_PERMISSIONS);
export const RECEPTIONIST = session(user({ id: 'u_2', username: 'meera', displayName: 'Meera Nair', role: 'receptionist' }), [
  'view_reception',
  'edit_booking',
  'view_billing',
]);

export const CONFIGURED: ConfigView = {
  data_path: '/srv/hotel/data',
  backup_path: '/srv/hotel/data/backups',
  effective_data_path: '/srv/hotel/data',
  effective_backup_path: '/srv/hotel/data/backups',
  is_configured: true,
};

export const COMPANY: CompanyDetails = {
  name: 'Hotel Lakeview',
  phone: '9876543210',
  address: '12 Lake Road, Udaipur, Rajasthan, 313001',
  gstn: '08ABCDE1234F1Z5',
};

/** Scripts a core whose start-up goes through: configured, loaded, no recovery, the given session and company. */
export function healthyCore(
  win: FakeWindow,
  { signedIn = SUPERADMIN as Session | null, company = COMPANY as CompanyDetails | null } = {},
): FakeWindow {
  return win
    .answer('get_config', CONFIGURED)
    .answer('store_initialize', { readOnly: false, readOnlyReason: null })
    .answer('store_recovery_info', null)
    .answer('auth_initialize', signedIn)
    .answer('company_details_get', company)
    .answer('auth_is_using_default_password', false)
    .answer('backup_daily_check', { ran: false, date: null })
    .answer('prefs_get', null)
    .answer('prefs_set', null);
}
