import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Session } from '../../access/types';
import { pageReload } from '../../lib/reloadInterface';
import { adminCore, BACKUPS, SCHEDULE } from '../../test/adminCore';
import { ADMIN_USER, ALL_PERMISSIONS, CONFIGURED, session, SUPERADMIN } from '../../test/fixtures';
import { withFakeWindow, type FakeWindow } from '../../test/fakeWindow';
import { renderApp } from '../../test/renderApp';
import { A4_INVOICE } from '../../documents/documentFixtures';
import { PASSKEY_PAUSE_MS } from './SecurityTab';

// The console is loaded on first use; compiling it once up front keeps a
// cold, busy run from spending the first test's time on it.
beforeAll(async () => {
  await import('./AdminConsole');
}, 60000);

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

afterEach(() => {
  vi.useRealTimers();
});

const ADMIN = session(
  ADMIN_USER,
  ALL_PERMISSIONS.filter((p) => p !== 'manage_users'),
);
const VIEWER = session(ADMIN_USER, ['view_reception', 'view_admin']);

/** Opens /admin on a core that answers every read; `script` then changes some of its answers. */
async function openConsole(signedIn: Session = SUPERADMIN, script?: (core: FakeWindow) => void) {
  adminCore(win, signedIn).answer('print_config_get', null).answer('document_sample', A4_INVOICE);
  script?.(win);
  renderApp('/admin');
  // The console is loaded on first use: a cold compile on a busy machine takes a while.
  const console_ = await screen.findByTestId('admin-console', {}, { timeout: 15000 });
  await waitFor(() => expect(screen.queryByTestId('admin-loading')).not.toBeInTheDocument());
  return console_;
}

async function openTab(name: string) {
  const user = userEvent.setup();
  await user.click(screen.getByRole('tab', { name }));
  return screen.getByRole('tabpanel');
}

/** Lets scripted answers arrive (they come on microtasks, so this works under fake timers too). */
async function flushAnswers() {
  await act(async () => {
    for (let i = 0; i < 20; i++) await Promise.resolve();
  });
}

const CATALOGUE = ['Room Types', 'Floors', 'Rooms', 'Addons'];

const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));

describe('the console frame', () => {
  it.each<[string, Session, string[]]>([
    [
      'with manage_users',
      SUPERADMIN,
      [...CATALOGUE, 'Printing', 'Company', 'Security', 'Backup', 'Voided IDs', 'Fiscal Year', 'Restaurant', 'Messaging', 'Users'],
    ],
    [
      'without manage_users',
      ADMIN,
      [...CATALOGUE, 'Printing', 'Company', 'Security', 'Backup', 'Voided IDs', 'Fiscal Year', 'Restaurant', 'Messaging'],
    ],
  ])('offers its tabs in order %s, the first one open', async (_, signedIn, tabs) => {
    const console_ = await openConsole(signedIn);
    expect(within(console_).getByRole('heading', { level: 1, name: 'Platform Admin' })).toBeInTheDocument();
    expect(console_).toHaveTextContent('Core Configuration');
    const shown = within(console_).getAllByRole('tab');
    expect(shown.map((tab) => tab.textContent)).toEqual(tabs);
    expect(shown[0]).toHaveAttribute('aria-selected', 'true');
    expect(await within(screen.getByRole('tabpanel')).findByRole('table', { name: 'Room Types' })).toBeInTheDocument();
  });

  it('moves between tabs with the arrow keys', async () => {
    const user = userEvent.setup();
    await openConsole();
    await user.click(screen.getByRole('tab', { name: 'Security' }));
    await user.keyboard('{ArrowRight}');
    expect(screen.getByRole('tab', { name: 'Backup' })).toHaveFocus();
    expect(screen.getByRole('tab', { name: 'Backup' })).toHaveAttribute('aria-selected', 'true');
    await user.keyboard('{ArrowLeft}{ArrowLeft}');
    expect(screen.getByRole('tab', { name: 'Company' })).toHaveAttribute('aria-selected', 'true');
    await user.click(screen.getByRole('tab', { name: 'Room Types' }));
    await user.keyboard('{ArrowLeft}');
    expect(screen.getByRole('tab', { name: 'Users' })).toHaveAttribute('aria-selected', 'true');
  });

  it('is read-only without manage_settings: nothing that changes data can be used', async () => {
    await openConsole(VIEWER);
    const types = screen.getByRole('tabpanel');
    await within(types).findByRole('table', { name: 'Room Types' });
    expect(within(types).queryByRole('button', { name: 'Add' })).not.toBeInTheDocument();

    const printing = await openTab('Printing');
    expect(await within(printing).findByLabelText('Header Title')).toBeDisabled();
    expect(within(printing).getByRole('switch', { name: 'Financial Ledger' })).toBeDisabled();
    expect(within(printing).getByRole('button', { name: 'Save Changes' })).toBeDisabled();

    const company = await openTab('Company');
    expect(await within(company).findByLabelText('Company Name')).toBeDisabled();
    expect(within(company).getByRole('button', { name: 'Update Business Profile' })).toBeDisabled();

    const security = await openTab('Security');
    expect(await within(security).findByRole('switch', { name: 'Authorization Lock' })).toBeDisabled();
    expect(within(security).getByLabelText('Administrative Passkey')).toBeDisabled();

    const backup = await openTab('Backup');
    await within(backup).findByText(BACKUPS[0]!);
    for (const name of ['Edit Paths', 'Save Schedule', 'Manual Backup', 'Reload From Disk', `Restore ${BACKUPS[0]}`]) {
      expect(within(backup).getByRole('button', { name })).toBeDisabled();
    }
    expect(within(backup).getByLabelText('Auto-Backup Interval (minutes)')).toBeDisabled();
    expect(within(backup).getByRole('button', { name: 'Refresh List' })).toBeEnabled();
    for (const name of ['Use Bookings Count', 'Override']) expect(within(backup).getByRole('button', { name })).toBeDisabled();
    expect(within(backup).getByRole('button', { name: 'Run Audit' })).toBeEnabled();
  });

  it('shows "Loading admin settings…" until its reads have answered, asked all at once', async () => {
    adminCore(win).answer('print_config_get', null).answer('document_sample', A4_INVOICE).hold('catalogue_stock_choices');
    renderApp('/admin');
    expect(await screen.findByText('Loading admin settings…')).toBeInTheDocument();
    await waitFor(() => expect(win.names).toContain('catalogue_stock_choices'));
    await flushAnswers();
    expect(screen.queryByRole('tabpanel')).not.toBeInTheDocument();
    const held = win.calls.find((call) => call.name === 'catalogue_stock_choices')!;
    win.succeed(held.callId, []);
    await waitFor(() => expect(screen.queryByText('Loading admin settings…')).not.toBeInTheDocument());
    const reads = ['catalogue_get', 'catalogue_stock_choices', 'print_config_get', 'company_details_get'];
    const sent = win.names;
    for (const read of reads) expect(sent).toContain(read);
    expect(screen.getByRole('tab', { name: 'Room Types' })).toHaveAttribute('aria-selected', 'true');
  });
});

describe('the booking-number tools', () => {
  it('overrides the counter after a confirmation and shows what the core stored', async () => {
    const user = userEvent.setup();
    win.answer('booking_counter_set', { counter: 5, nextReceipt: '#6', bookingsOnFile: 5, drift: 0, driftText: '0', verdict: 'Looks normal' });
    await openConsole();
    const backup = await openTab('Backup');
    const counter = await within(backup).findByTestId('booking-counter');
    expect(counter).toHaveTextContent('Next receipt: #13');
    expect(counter).toHaveTextContent('+7Significant gap');
    await user.click(within(counter).getByRole('button', { name: 'Use Bookings Count' }));
    expect(within(counter).getByLabelText('New counter value')).toHaveValue(5);
    await user.click(within(counter).getByRole('button', { name: 'Override' }));
    const question = await screen.findByRole('alertdialog', { name: 'Override booking counter?' });
    expect(question).toHaveTextContent('Next booking will get receipt #6. Existing bookings are unaffected. Continue?');
    await user.click(within(question).getByRole('button', { name: 'Override' }));
    expect(await notices().findByText('Counter set to 5. Next booking will be #6.')).toBeInTheDocument();
    expect(win.lastCall('booking_counter_set').args).toEqual({ value: 5 });
    expect(counter).toHaveTextContent('Looks normal');
  });

  it.each(['-3', '2.5', '-0.5'])('refuses %s beside the field and never asks to confirm it', async (typed) => {
    const user = userEvent.setup();
    await openConsole();
    const counter = await within(await openTab('Backup')).findByTestId('booking-counter');
    const field = within(counter).getByLabelText('New counter value');
    await user.type(field, typed);
    expect(field).toHaveAccessibleDescription('Enter a non-negative integer');
    await user.click(within(counter).getByRole('button', { name: 'Override' }));
    expect(await notices().findByText('Enter a non-negative integer')).toBeInTheDocument();
    expect(screen.queryByRole('alertdialog')).not.toBeInTheDocument();
    expect(win.names).not.toContain('booking_counter_set');

    await user.clear(field);
    await user.type(field, '7');
    expect(field).not.toHaveAccessibleDescription();
    await user.click(within(counter).getByRole('button', { name: 'Override' }));
    expect(await screen.findByRole('alertdialog', { name: 'Override booking counter?' })).toHaveTextContent('receipt #8');
  });

  it('applies the ticked repairs and runs the audit again', async () => {
    const user = userEvent.setup();
    const issue = (id: string, autoFix: boolean) => ({
      id,
      kind: 'k',
      severity: 'critical',
      title: `Issue ${id}`,
      detail: 'd',
      action: 'Reset room to Available',
      autoFix,
    });
    win.answer('booking_repair_audit', {
      issues: [issue('stuck_room_r1', true), issue('noledger_b3', false)],
      summary: 'Stuck rooms: 1 · Unfinished: 0 · Missing ledgers: 1',
    });
    win.answer('booking_repair_apply', { applied: 1, rooms: ['101'], bookings: [] });
    await openConsole();
    const backup = await openTab('Backup');
    await user.click(within(backup).getByRole('button', { name: 'Run Audit' }));
    const repair = await within(backup).findByTestId('booking-repair');
    expect(within(repair).getByRole('checkbox', { name: 'Issue stuck_room_r1' })).toBeChecked();
    expect(within(repair).getByRole('checkbox', { name: 'Issue noledger_b3' })).toBeDisabled();
    expect(repair).toHaveTextContent('Fix: Reset room to Available');
    await user.click(within(repair).getByRole('button', { name: 'Apply 1 Fix(es)' }));
    const question = await screen.findByRole('alertdialog', { name: 'Apply 1 fix(es)?' });
    await user.click(within(question).getByRole('button', { name: 'Apply fixes' }));
    expect(await notices().findByText('Applied 1 fix(es).')).toBeInTheDocument();
    expect(win.lastCall('booking_repair_apply').args).toEqual({ issueIds: ['stuck_room_r1'] });
    expect(win.argsOf('booking_repair_audit')).toHaveLength(2);
  });

  it('restores an open gap and closes another with a stub', async () => {
    const user = userEvent.setup();
    const open = [
      {
        id: 'v1',
        bookingId: '260305-HTL-0004',
        line: 'Deleted 05 Mar 2026 14:30 — was Asha Rao — 3 ledger entries removed',
        bill: 'Original bill: ₹4,000',
        deletedTransactionCount: 3,
      },
      { id: 'v2', bookingId: '260306-HTL-0007', line: 'Deleted 06 Mar 2026 10:00', bill: null, deletedTransactionCount: 0 },
    ];
    await openConsole(SUPERADMIN, (core) =>
      core
        .answer('voided_bookings_list', { openCount: 2, resolvedCount: 0, total: 2, open, resolved: [] })
        .answer('voided_booking_restore', { bookingId: '260305-HTL-0004', transactions: [] })
        .refuse('voided_booking_stub', 'Please provide at least a guest name or a note.', 'invalid'),
    );
    const tab = await openTab('Voided IDs');
    const first = await within(tab).findByTestId('void-260305-HTL-0004');
    expect(first).toHaveTextContent('Original bill: ₹4,000');
    await user.click(within(first).getByRole('button', { name: 'Restore' }));
    const question = await screen.findByRole('alertdialog', { name: 'Restore booking?' });
    expect(question).toHaveTextContent('re-post the ledger entries to Finance');
    await user.click(within(question).getByRole('button', { name: 'Restore' }));
    expect(await notices().findByText('Restored 260305-HTL-0004 — ledger refreshed')).toBeInTheDocument();
    expect(win.lastCall('voided_booking_restore').args).toEqual({ id: 'v1' });

    const second = within(tab).getByTestId('void-260306-HTL-0007');
    await user.click(within(second).getByRole('button', { name: 'Manual Stub' }));
    await user.type(within(second).getByLabelText('Amount (optional)'), '12a5');
    expect(within(second).getByLabelText('Amount (optional)')).toHaveValue('125');
    await user.click(within(second).getByRole('button', { name: 'Save Stub' }));
    expect(await notices().findByText('Please provide at least a guest name or a note.')).toBeInTheDocument();
    expect(win.lastCall('voided_booking_stub').args).toEqual({ id: 'v2', guestName: '', amount: '125', note: '' });
  });
});

describe('the Security tab', () => {
  it('switches the lock through the core; the passkey can only be typed while it is on', async () => {
    const user = userEvent.setup();
    win.answer('security_lock_set', null);
    await openConsole();
    await openTab('Security');
    const lock = await screen.findByRole('switch', { name: 'Authorization Lock' });
    await waitFor(() => expect(lock).toBeEnabled());
    expect(lock).toHaveAccessibleDescription('Strict Enforcement Active');
    expect(screen.getByLabelText('Administrative Passkey')).toBeEnabled();
    expect(screen.getByText(/This passkey will be required for all deletion processes/)).toBeInTheDocument();

    await user.click(lock);
    expect(win.lastCall('security_lock_set').args).toEqual({ enabled: false });
    await waitFor(() => expect(lock).toHaveAttribute('aria-checked', 'false'));
    expect(lock).toHaveAccessibleDescription('Security measures bypassed');
    expect(screen.getByLabelText('Administrative Passkey')).toBeDisabled();
    expect(screen.getByText(/Security enforcement is currently disabled/)).toBeInTheDocument();
  });

  it('keeps the switch as it was when the core refuses', async () => {
    const user = userEvent.setup();
    win.refuse('security_lock_set', 'Permission denied: manage_settings', 'denied');
    await openConsole();
    await openTab('Security');
    const lock = await screen.findByRole('switch', { name: 'Authorization Lock' });
    await waitFor(() => expect(lock).toBeEnabled());
    await user.click(lock);
    expect(await notices().findByText('Could not change the authorization lock: Permission denied: manage_settings')).toBeInTheDocument();
    expect(lock).toHaveAttribute('aria-checked', 'true');
  });

  it('stores the passkey once typing pauses, and an emptied field as the default', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
    win.answer('passkey_set', null);
    await openConsole();
    await openTab('Security');
    const field = await screen.findByLabelText('Administrative Passkey');
    await waitFor(() => expect(field).toBeEnabled());
    expect(field).toHaveAttribute('type', 'password');
    expect(field).toHaveValue('');

    await user.type(field, '4821');
    act(() => vi.advanceTimersByTime(PASSKEY_PAUSE_MS - 100));
    expect(win.argsOf('passkey_set')).toEqual([]);
    act(() => vi.advanceTimersByTime(100));
    expect(win.argsOf('passkey_set')).toEqual([{ passkey: '4821' }]);
    expect(await screen.findByText('Passkey saved')).toBeInTheDocument();

    await user.clear(field);
    act(() => vi.advanceTimersByTime(PASSKEY_PAUSE_MS));
    expect(win.argsOf('passkey_set')).toEqual([{ passkey: '4821' }, { passkey: '' }]);
  });

  it('stores a passkey still waiting for its pause when the tab is left', async () => {
    const user = userEvent.setup();
    win.answer('passkey_set', null);
    await openConsole();
    await openTab('Security');
    const field = await screen.findByLabelText('Administrative Passkey');
    await waitFor(() => expect(field).toBeEnabled());
    await user.type(field, '7310');
    await user.click(screen.getByRole('tab', { name: 'Backup' }));
    expect(win.argsOf('passkey_set')).toEqual([{ passkey: '7310' }]);
  });
});

describe('the Backup tab', () => {
  describe('storage paths', () => {
    it('shows the folders in use and flags a configured folder that is not writable', async () => {
      await openConsole(SUPERADMIN, (core) => core.answer('get_config', { ...CONFIGURED, backup_path: 'E:\\Backups', effective_backup_path: '' }));
      const panel = await openTab('Backup');
      const boxes = await within(panel).findByTestId('config-view');
      await waitFor(() => expect(boxes).toHaveAttribute('aria-busy', 'false'));
      expect(boxes).toHaveTextContent(`Data Folder${CONFIGURED.effective_data_path}`);
      expect(boxes).toHaveTextContent('Backup Folder(unset)⚠ Configured path not writable — using fallback');
      expect(within(boxes).getAllByText('⚠ Configured path not writable — using fallback')).toHaveLength(1);
    });

    it('edits the paths in the storage-paths screen and reloads the interface afterwards', async () => {
      const user = userEvent.setup();
      const reload = vi.spyOn(pageReload, 'now').mockImplementation(() => {});
      await openConsole(SUPERADMIN, (core) => core.answer('get_config', { ...CONFIGURED, data_path: '', effective_data_path: '/opt/roomvale/data' }));
      const panel = await openTab('Backup');
      await waitFor(() => expect(within(panel).getByRole('button', { name: 'Edit Paths' })).toBeEnabled());
      await user.click(within(panel).getByRole('button', { name: 'Edit Paths' }));

      const screen_ = await screen.findByTestId('storage-paths-screen');
      expect(within(screen_).getByRole('heading', { name: 'Edit Storage Paths' })).toBeInTheDocument();
      expect(within(screen_).getByLabelText('Data Folder')).toHaveValue('/opt/roomvale/data');
      expect(within(screen_).getByLabelText('Backup Folder')).toHaveValue(CONFIGURED.backup_path);

      win.answer('set_config', null).answer('store_reload', { readOnly: false, readOnlyReason: null });
      vi.useFakeTimers();
      fireEvent.click(within(screen_).getByRole('button', { name: 'Save Paths' }));
      await flushAnswers();
      expect(screen.queryByTestId('storage-paths-screen')).not.toBeInTheDocument();
      act(() => vi.advanceTimersByTime(599));
      expect(reload).not.toHaveBeenCalled();
      act(() => vi.advanceTimersByTime(1));
      expect(reload).toHaveBeenCalledTimes(1);
    });
  });

  describe('backup schedule', () => {
    it('shows the saved schedule and sends what was typed', async () => {
      const user = userEvent.setup();
      win.answerWith<{ intervalMinutes: number; dailyTime: string }>('backup_settings_save', (args) => ({ ...args, lastDailyBackup: '' }));
      await openConsole();
      const panel = await openTab('Backup');
      const interval = await within(panel).findByLabelText('Auto-Backup Interval (minutes)');
      expect(interval).toHaveValue(SCHEDULE.intervalMinutes);
      expect(within(panel).getByLabelText('Daily Scheduled Time (optional)')).toHaveValue('23:30');
      expect(panel).toHaveTextContent('Last daily backup ran on: 2024-04-21');

      await user.clear(interval);
      await user.type(interval, '15{Enter}');
      expect(win.lastCall('backup_settings_save').args).toEqual({ intervalMinutes: 15, dailyTime: '23:30' });
      expect(await notices().findByText('Backup settings saved')).toBeInTheDocument();
      expect(panel).not.toHaveTextContent('Last daily backup ran on');
    });

    it.each([
      ['Backup interval must be at least 1 minute', 'Auto-Backup Interval (minutes)'],
      ['Daily time must be HH:MM in 24-hour format (e.g. 23:30)', 'Daily Scheduled Time (optional)'],
    ])('shows the core’s refusal "%s" as a warning and next to its field', async (message, label) => {
      const user = userEvent.setup();
      win.refuse('backup_settings_save', message, 'invalid');
      await openConsole();
      const panel = await openTab('Backup');
      const interval = await within(panel).findByLabelText('Auto-Backup Interval (minutes)');
      await user.clear(interval);
      await user.click(within(panel).getByRole('button', { name: 'Save Schedule' }));

      expect(win.lastCall('backup_settings_save').args).toEqual({ intervalMinutes: 0, dailyTime: '23:30' });
      const shown = await notices().findByText(message);
      expect(shown.closest('[data-kind]')).toHaveAttribute('data-kind', 'warn');
      expect(within(panel).getByLabelText(label)).toHaveAccessibleDescription(expect.stringContaining(message));
    });

    it('reports any other failure as an error', async () => {
      const user = userEvent.setup();
      win.refuse('backup_settings_save', 'Database is read-only');
      await openConsole();
      const panel = await openTab('Backup');
      await within(panel).findByLabelText('Auto-Backup Interval (minutes)');
      await user.click(within(panel).getByRole('button', { name: 'Save Schedule' }));
      expect(await notices().findByText('Save failed: Database is read-only')).toBeInTheDocument();
    });
  });

  describe('backup list', () => {
    async function openList() {
      await openConsole();
      const panel = await openTab('Backup');
      await within(panel).findByText(BACKUPS[0]!);
      return within(screen.getByRole('table', { name: 'Backups' }));
    }

    it('lists the backups newest first with their position, and is read each time the tab opens', async () => {
      const table = await openList();
      expect(screen.getByText('2 / 10 backups on disk')).toBeInTheDocument();
      const rows = table.getAllByRole('row').slice(1);
      expect(rows.map((row) => within(row).getAllByRole('cell')[0]?.textContent)).toEqual(['1', '2']);
      expect(rows.map((row) => within(row).getAllByRole('cell')[1]?.textContent)).toEqual(BACKUPS);
      expect(win.argsOf('backups_list')).toHaveLength(1);

      await openTab('Security');
      await openTab('Backup');
      expect(win.argsOf('backups_list')).toHaveLength(2);
    });

    it('says so when there are none', async () => {
      await openConsole(SUPERADMIN, (core) => core.answer('backups_list', []));
      const panel = await openTab('Backup');
      expect(await within(panel).findByText('No backups yet. One will be created on the next save.')).toBeInTheDocument();
      expect(panel).toHaveTextContent('0 / 10 backups on disk');
    });

    it('makes a manual backup, busy at once, then reads the list again', async () => {
      const user = userEvent.setup();
      win.hold('backup_create_manual');
      await openList();
      await user.click(screen.getByRole('button', { name: 'Manual Backup' }));
      expect(screen.getByRole('button', { name: 'Working…' })).toBeDisabled();
      expect(screen.getByRole('button', { name: 'Refresh List' })).toBeDisabled();

      const newest = 'db_backup_1713800000000000000.json';
      win.answer('backups_list', [newest, ...BACKUPS]).answer('backup_create_manual', newest);
      expect(await notices().findByText('Backup created')).toBeInTheDocument();
      expect(await screen.findByText(newest)).toBeInTheDocument();
      expect(screen.getByRole('button', { name: 'Manual Backup' })).toBeEnabled();
    });

    it('restores after a confirmation and reloads the interface 1.2 s later', async () => {
      const user = userEvent.setup();
      const reload = vi.spyOn(pageReload, 'now').mockImplementation(() => {});
      win.answer('backup_restore', null);
      await openList();
      await user.click(screen.getByRole('button', { name: `Restore ${BACKUPS[1]}` }));
      const question = await screen.findByRole('alertdialog', { name: 'Restore backup?' });
      expect(question).toHaveTextContent(`This will replace all current data with "${BACKUPS[1]}". The app will reload automatically after restore.`);

      vi.useFakeTimers();
      fireEvent.click(within(question).getByRole('button', { name: 'Restore' }));
      await flushAnswers();
      expect(notices().getByText('Restored. Reloading…')).toBeInTheDocument();
      expect(win.lastCall('backup_restore').args).toEqual({ filename: BACKUPS[1] });
      act(() => vi.advanceTimersByTime(1199));
      expect(reload).not.toHaveBeenCalled();
      act(() => vi.advanceTimersByTime(1));
      expect(reload).toHaveBeenCalledTimes(1);
    });

    it('restores nothing when the question is cancelled', async () => {
      const user = userEvent.setup();
      await openList();
      await user.click(screen.getByRole('button', { name: `Restore ${BACKUPS[0]}` }));
      await screen.findByRole('alertdialog', { name: 'Restore backup?' });
      await user.keyboard('{Escape}');
      expect(win.names).not.toContain('backup_restore');
      expect(screen.getByRole('button', { name: `Restore ${BACKUPS[0]}` })).toBeEnabled();
    });

    it.each([
      ['with the core’s message', 'db.json is missing', 'db.json is missing'],
      ['with its own words when the core gives none', '', 'Failed to reload DB'],
    ])('reports a failed reload from disk %s', async (_, answer, shown) => {
      const user = userEvent.setup();
      win.refuse('store_reload', answer);
      await openList();
      await user.click(screen.getByRole('button', { name: 'Reload From Disk' }));
      const question = await screen.findByRole('alertdialog', { name: 'Reload database from disk?' });
      await user.click(within(question).getByRole('button', { name: 'Reload' }));
      expect(await notices().findByText(shown)).toBeInTheDocument();
      expect(screen.getByRole('button', { name: 'Reload From Disk' })).toBeEnabled();
    });
  });
});
