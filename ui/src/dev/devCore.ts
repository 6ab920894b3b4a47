// A stand-in core for looking at the screens in the dev server (`npm run dev`,
// then e.g. http://localhost:5173/admin?fake=admin). Never part of a build:
// main.tsx imports it only under import.meta.env.DEV.
//
// Scenarios: admin (default), receptionist, viewer, signin, firstrun, company, dberror.
// Add &theme=light for the light theme, &recovered=1 for the auto-recovery notice.

import type { AccessCatalog, Session, User } from '../access/types';
import { invoke, setTransport, type BridgeTransport } from '../lib/bridge';
import type { BackupSettings } from '../lib/backupCommands';
import type { ConfigView } from '../lib/hostCommands';
import type { CompanyDetails } from '../lib/storeCommands';
import { fakeDocumentHandlers } from './fakeDocuments';
import { activityHandlers } from './fakeActivity';
import { messagingHandlers } from './fakeMessaging';

const ALL = [
  ['view_reception', 'View Reception'],
  ['edit_booking', 'Create / Edit Bookings'],
  ['delete_booking', 'Delete Bookings'],
  ['view_billing', 'View Billing / Checkout'],
  ['view_inventory', 'View Stock'],
  ['edit_inventory', 'Edit Stock'],
  ['view_finance', 'View Finance'],
  ['edit_finance', 'Edit Finance'],
  ['view_restaurant', 'View Restaurant'],
  ['edit_restaurant', 'Edit Restaurant (POS / Tabs / Menu)'],
  ['view_activity', 'View Activity Log'],
  ['view_admin', 'Open Admin Panel'],
  ['manage_users', 'Manage Users'],
  ['manage_settings', 'Manage Settings'],
] as const;

const ids = ALL.map(([id]) => id as string);

const CATALOG: AccessCatalog = {
  permissions: ALL.map(([id, label]) => ({ id, label })),
  roles: [
    { id: 'superadmin', label: 'Superadmin', permissions: ids },
    { id: 'admin', label: 'Admin', permissions: ids.filter((p) => p !== 'manage_users') },
    {
      id: 'manager',
      label: 'Manager',
      permissions: ['view_reception', 'edit_booking', 'view_billing', 'view_inventory', 'view_finance', 'view_activity', 'view_admin'],
    },
    { id: 'receptionist', label: 'Receptionist', permissions: ['view_reception', 'edit_booking', 'view_billing'] },
    { id: 'accountant', label: 'Accountant', permissions: ['view_reception', 'view_billing', 'view_finance', 'edit_finance', 'view_activity'] },
  ],
};

class Refused {
  constructor(
    readonly error: string,
    readonly kind: 'invalid' | 'denied' | 'failed' = 'failed',
  ) {}
}

function effective(user: User): Session {
  const role = CATALOG.roles.find((r) => r.id === user.role)?.permissions ?? [];
  return { user, permissions: [...new Set([...role, ...(user.customPermissions ?? [])])] };
}

function makeState(scenario: string, params: URLSearchParams) {
  const now = Date.now();
  const users: User[] = [
    {
      id: 'u_default_superadmin',
      username: 'admin',
      displayName: 'Administrator',
      role: 'superadmin',
      isActive: true,
      createdAt: '2024-01-04T05:00:00.000Z',
      lastLoginAt: new Date(now - 3600_000).toISOString(),
    },
    {
      id: 'u_2',
      username: 'meera',
      displayName: 'Meera Nair',
      role: 'receptionist',
      customPermissions: ['view_finance'],
      isActive: true,
      createdAt: '2024-02-11T05:00:00.000Z',
      lastLoginAt: new Date(now - 86_400_000 * 2).toISOString(),
    },
    {
      id: 'u_3',
      username: 'ravi',
      displayName: 'Ravi Kumar',
      role: 'accountant',
      isActive: true,
      createdAt: '2024-02-12T05:00:00.000Z',
      lastLoginAt: new Date(now - 86_400_000 * 5).toISOString(),
    },
    { id: 'u_4', username: 'anita', displayName: 'Anita Desai', role: 'manager', isActive: true, createdAt: '2024-03-01T05:00:00.000Z' },
    {
      id: 'u_5',
      username: 'karan',
      displayName: 'Karan Singh',
      role: 'receptionist',
      isActive: false,
      createdAt: '2024-03-05T05:00:00.000Z',
      lastLoginAt: '2024-03-28T14:10:00.000Z',
    },
  ];
  const signedInAs: Record<string, string | null> = {
    admin: 'u_default_superadmin',
    receptionist: 'u_2',
    viewer: 'u_4',
    signin: null,
    firstrun: null,
    company: null,
    dberror: null,
  };
  const ns = BigInt(now) * BigInt(1_000_000);
  return {
    configured: scenario !== 'firstrun',
    config: {
      data_path: '/srv/roomvale/data',
      backup_path: '/media/usb0/roomvale-backups',
      effective_data_path: '/srv/roomvale/data',
      effective_backup_path: scenario === 'viewer' ? '/srv/roomvale/data/backups' : '/media/usb0/roomvale-backups',
    },
    company: (scenario === 'firstrun' || scenario === 'company'
      ? null
      : {
          name: 'Hotel Lakeview Residency',
          phone: '9876543210',
          address: '12 Lake Road, Udaipur',
          gstn: '08ABCDE1234F1Z5',
        }) as CompanyDetails | null,
    users,
    current: (signedInAs[scenario] ?? (scenario in signedInAs ? null : 'u_default_superadmin')) as string | null,
    lock: true,
    schedule: { intervalMinutes: 5, dailyTime: '23:30', lastDailyBackup: '2024-04-21' } as BackupSettings,
    backups: Array.from({ length: 7 }, (_, i) => `db_backup_${ns - BigInt(i) * BigInt(5_400_000_000_000)}.json`),
    theme: params.get('theme') === 'light' ? 'light' : null,
    recovered: params.has('recovered'),
    dbError: scenario === 'dberror',
  };
}

export function startDevCore(scenario: string, params: URLSearchParams): void {
  const state = makeState(scenario || 'admin', params);
  const me = () => state.users.find((u) => u.id === state.current) ?? null;

  const handlers: Record<string, (args: Record<string, unknown>) => unknown> = {
    get_config: () => ({ ...state.config, is_configured: state.configured }) satisfies ConfigView,
    suggest_default_paths: () => ['/opt/roomvale/data', '/opt/roomvale/data/backups'],
    set_config: () => {
      state.configured = true;
      return null;
    },
    store_initialize: () => {
      if (state.dbError)
        throw new Refused(
          'Decryption failed for /srv/roomvale/data/db.json: the file was written by another installation, and no backup could be read',
        );
      return { readOnly: false, readOnlyReason: null };
    },
    store_reload: () => ({ readOnly: false, readOnlyReason: null }),
    store_recovery_info: () => (state.recovered ? { message: 'db.json was damaged; loaded db_backup_1713787590123456789.json' } : null),
    auth_initialize: () => (me() ? effective(me()!) : null),
    auth_current_user: () => (me() ? effective(me()!) : null),
    auth_login: ({ username }) => {
      const found = state.users.find((u) => u.username === String(username).trim().toLowerCase() && u.isActive);
      if (!found) throw new Refused('Invalid username or password', 'invalid');
      state.current = found.id;
      return effective(found);
    },
    auth_logout: () => {
      state.current = null;
      return null;
    },
    auth_is_using_default_password: () => me()?.username === 'admin',
    access_catalog: () => CATALOG,
    company_details_get: () => state.company,
    company_identity_save: (args) => {
      if (!args.name || !args.phone || !args.address) throw new Refused('Please fill in all required fields', 'invalid');
      state.company = args as unknown as CompanyDetails;
      return state.company;
    },
    backup_daily_check: () => ({ ran: false, date: null }),
    backup_settings_get: () => state.schedule,
    backup_settings_save: ({ intervalMinutes, dailyTime }) => {
      if (Number(intervalMinutes) < 1) throw new Refused('Backup interval must be at least 1 minute', 'invalid');
      state.schedule = { intervalMinutes: Number(intervalMinutes), dailyTime: String(dailyTime), lastDailyBackup: '' };
      return state.schedule;
    },
    backups_list: () => state.backups,
    backup_create_manual: () => {
      const name = `db_backup_${BigInt(Date.now()) * BigInt(1_000_000)}.json`;
      state.backups = [name, ...state.backups].slice(0, 10);
      return name;
    },
    backup_restore: () => null,
    users_list: () => state.users,
    users_create: (args) => {
      const user: User = {
        id: `u_${Date.now()}`,
        username: String(args.username),
        displayName: String(args.displayName || args.username),
        role: String(args.role),
        isActive: true,
        createdAt: new Date().toISOString(),
      };
      state.users = [...state.users, user];
      return user;
    },
    users_update: ({ id, fields }) => {
      state.users = state.users.map((u) => (u.id === id ? { ...u, ...(fields as Partial<User>) } : u));
      return state.users.find((u) => u.id === id);
    },
    users_change_password: () => null,
    users_delete: ({ id }) => {
      state.users = state.users.filter((u) => u.id !== id);
      return null;
    },
    security_lock_get: () => state.lock,
    security_lock_set: ({ enabled }) => {
      state.lock = enabled === true;
      return null;
    },
    passkey_set: () => null,
    prefs_get: ({ key }) => (key === 'rv-theme' ? state.theme : null),
    prefs_set: ({ value }) => {
      state.theme = String(value) === 'light' ? 'light' : null;
      return null;
    },
    dialog_open: ({ title }) => (String(title).includes('backup') ? '/media/usb1/backups' : '/mnt/ssd/roomvale'),
    ...activityHandlers(params),
    ...messagingHandlers(),
    ...fakeDocumentHandlers(state, params, (printed) => printEnded?.(printed)),
  };

  let answer: ((callId: number, json: string) => void) | null = null;
  let printEnded: ((printed: boolean) => void) | null = null;
  const transport: BridgeTransport = {
    send(callId, name, argsJson) {
      setTimeout(() => {
        const handler = handlers[name];
        let envelope: unknown;
        try {
          if (!handler) throw new Refused(`Unknown command: ${name}`);
          envelope = { ok: true, result: handler(JSON.parse(argsJson) as Record<string, unknown>) ?? null };
        } catch (err) {
          envelope = err instanceof Refused ? { ok: false, error: err.error, kind: err.kind } : { ok: false, error: String(err), kind: 'failed' };
        }
        answer?.(callId, JSON.stringify(envelope));
      }, 40);
    },
    listen(events) {
      answer = events.answered;
      printEnded = events.printEnded;
      return () => {
        answer = null;
        printEnded = null;
      };
    },
  };
  window.roomvale = { invoke };
  setTransport(transport);
  console.info(`[dev] Fake core, scenario "${scenario || 'admin'}"`);
}
