import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { COMPANY, CONFIGURED, healthyCore } from '../../test/fixtures';
import { withFakeWindow, type FakeWindow } from '../../test/fakeWindow';
import { renderApp } from '../../test/renderApp';
import { DATABASE_ERROR_NOTICE, RECOVERED_PREFIX } from './useStartupSequence';

const SEQUENCE = ['get_config', 'store_initialize', 'store_recovery_info', 'auth_initialize', 'company_details_get'];

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

afterEach(() => {
  vi.useRealTimers();
});

const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));
const sequenceCalls = () => win.names.filter((name) => SEQUENCE.includes(name));

describe('a configured installation', () => {
  it('loads in order, then shows the main layout with the hotel name and starts the daily check', async () => {
    healthyCore(win);
    renderApp('/about');
    expect(await screen.findByText(COMPANY.name)).toBeInTheDocument();
    expect(screen.getByTestId('main-layout')).toBeInTheDocument();
    expect(sequenceCalls()).toEqual(SEQUENCE);
    await waitFor(() => expect(win.names).toContain('backup_daily_check'));
    expect(win.names.indexOf('backup_daily_check')).toBeGreaterThan(win.names.indexOf('company_details_get'));
  });

  it('shows the main layout with nobody signed in until ready, then the sign-in screen alone', async () => {
    healthyCore(win, { signedIn: null }).hold('company_details_get');
    renderApp('/');
    await waitFor(() => expect(win.names).toContain('company_details_get'));
    expect(screen.getByTestId('main-layout')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Access Denied' })).toBeInTheDocument();
    expect(win.names).not.toContain('backup_daily_check');

    win.answer('company_details_get', COMPANY);
    expect(await screen.findByTestId('sign-in-form')).toBeInTheDocument();
    expect(screen.queryByTestId('main-layout')).not.toBeInTheDocument();
    expect(screen.getByRole('heading', { level: 1, name: COMPANY.name })).toBeInTheDocument();
  });

  it('keeps the auto-recovery notice until it is dismissed', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    healthyCore(win).answer('store_recovery_info', { message: 'db.json could not be read; restored db_backup_1714000000000000000.json' });
    renderApp('/about');
    const text = `${RECOVERED_PREFIX}db.json could not be read; restored db_backup_1714000000000000000.json`;
    expect(await notices().findByText(text)).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(10 * 60_000));
    expect(notices().getByText(text)).toBeInTheDocument();
  });
});

describe('a failed start-up', () => {
  it.each([
    { step: 'get_config', signedInBefore: false },
    { step: 'store_initialize', signedInBefore: false },
    { step: 'auth_initialize', signedInBefore: false },
    { step: 'company_details_get', signedInBefore: true },
  ])('at $step ends ready with the banner and a persistent notice', async ({ step, signedInBefore }) => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    const reason = 'Decryption failed: the file was written by another installation';
    healthyCore(win).refuse(step, reason);
    renderApp('/about');

    const banner = await screen.findByTestId('db-error-banner');
    expect(within(banner).getByText('Database Error')).toBeInTheDocument();
    expect(banner).toHaveTextContent(reason);
    expect(logged).toHaveBeenCalledWith('DB init failed:', expect.objectContaining({ message: reason }));
    // Steps after the failing one never run.
    expect(sequenceCalls()).toEqual(SEQUENCE.slice(0, SEQUENCE.indexOf(step) + 1));
    // Nobody can be restored before the failure: the sign-in screen stays up; otherwise the layout shows.
    expect(screen.queryByTestId('sign-in-form') !== null).toBe(!signedInBefore);
    expect(screen.queryByTestId('main-layout') !== null).toBe(signedInBefore);
    // Without company details the sign-in screen names the product.
    if (!signedInBefore) expect(screen.getByRole('heading', { level: 1, name: 'Roomvale' })).toBeInTheDocument();

    act(() => vi.advanceTimersByTime(10 * 60_000));
    expect(notices().getByText(DATABASE_ERROR_NOTICE)).toBeInTheDocument();
  });

  it('runs the whole sequence again on Retry and clears the error when it succeeds', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const user = userEvent.setup();
    healthyCore(win).refuse('company_details_get', 'Backup folder is not readable');
    renderApp('/about');
    const banner = await screen.findByTestId('db-error-banner');
    const firstRun = win.calls.length;

    win.answer('company_details_get', COMPANY);
    await user.click(within(banner).getByRole('button', { name: 'Retry' }));
    expect(await screen.findByText(COMPANY.name)).toBeInTheDocument();
    expect(win.names.slice(firstRun).filter((name) => SEQUENCE.includes(name))).toEqual(SEQUENCE);
    expect(screen.queryByTestId('db-error-banner')).not.toBeInTheDocument();
    expect(notices().queryByText(DATABASE_ERROR_NOTICE)).not.toBeInTheDocument();
  });

  it('takes the user to the admin console from the banner', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const user = userEvent.setup();
    healthyCore(win)
      .refuse('company_details_get', 'Backup folder is not readable')
      .answer('security_lock_get', true)
      .answer('get_config', CONFIGURED)
      .answer('backup_settings_get', { intervalMinutes: 1, dailyTime: '', lastDailyBackup: '' })
      .answer('backups_list', [])
      .answer('print_config_get', null)
      .answer('catalogue_get', { roomTypes: [], floors: [], rooms: [], addons: [], services: [] })
      .answer('catalogue_stock_choices', []);
    renderApp('/about');
    await user.click(await screen.findByRole('button', { name: 'Open Admin → Backups' }));
    const console_ = await screen.findByTestId('admin-console');
    expect(await within(console_).findByRole('tab', { name: 'Backup' })).toHaveAttribute('aria-selected', 'true');
  });
});

describe('a fresh installation', () => {
  it('asks for the folders, the hotel identity and the owner’s password, then shows the sign-in screen', async () => {
    const user = userEvent.setup();
    let configured = false;
    healthyCore(win, { signedIn: null, company: null })
      .answerWith('get_config', () => ({ ...CONFIGURED, data_path: '', backup_path: '', is_configured: configured }))
      .answer('suggest_default_paths', ['/opt/roomvale/data', '/opt/roomvale/data/backups'])
      .answerWith('set_config', () => {
        configured = true;
        return null;
      })
      .answer('store_reload', { readOnly: false, readOnlyReason: null })
      .answerWith('company_identity_save', (details) => details);
    renderApp('/');

    const paths = await screen.findByTestId('storage-paths-screen');
    expect(within(paths).getByRole('heading', { name: 'Welcome to Roomvale' })).toBeInTheDocument();
    expect(await within(paths).findByDisplayValue('/opt/roomvale/data')).toBeInTheDocument();
    expect(within(paths).queryByRole('button', { name: 'Cancel' })).not.toBeInTheDocument();
    await user.keyboard('{Escape}');
    expect(screen.getByTestId('storage-paths-screen')).toBeInTheDocument();
    expect(win.names).not.toContain('store_initialize');

    await user.click(within(paths).getByRole('button', { name: 'Continue' }));
    expect(win.lastCall('set_config').args).toEqual({ dataPath: '/opt/roomvale/data', backupPath: '/opt/roomvale/data/backups' });

    const identity = await screen.findByTestId('company-identity-dialog');
    expect(screen.queryByTestId('storage-paths-screen')).not.toBeInTheDocument();
    expect(sequenceCalls()).toEqual(['get_config', ...SEQUENCE]);
    await user.type(within(identity).getByLabelText('Company Name'), 'Hotel Lakeview');
    await user.type(within(identity).getByLabelText('Phone No.'), '9876543210');
    await user.type(within(identity).getByLabelText('Base Location'), '12 Lake Road, Udaipur');
    await user.click(within(identity).getByRole('button', { name: 'Initialize Application' }));

    const credentials = await screen.findByTestId('owner-credentials-dialog');
    expect(screen.queryByTestId('company-identity-dialog')).not.toBeInTheDocument();
    expect(screen.queryByTestId('sign-in-form')).not.toBeInTheDocument();
    await user.click(within(credentials).getByRole('button', { name: 'Skip' }));

    expect(await screen.findByTestId('sign-in-form')).toBeInTheDocument();
    expect(screen.getByRole('heading', { level: 1, name: 'Hotel Lakeview' })).toBeInTheDocument();
    expect(screen.queryByTestId('owner-credentials-dialog')).not.toBeInTheDocument();
    expect(win.names).not.toContain('auth_login');
  });

  it('leaves the password of someone already signed in alone when only the identity was missing', async () => {
    const user = userEvent.setup();
    healthyCore(win, { company: null }).answerWith('company_identity_save', (details) => details);
    renderApp('/about');
    const identity = await screen.findByTestId('company-identity-dialog');
    await user.type(within(identity).getByLabelText('Company Name'), 'Hotel Lakeview');
    await user.click(within(identity).getByRole('button', { name: 'Initialize Application' }));
    await waitFor(() => expect(screen.queryByTestId('company-identity-dialog')).not.toBeInTheDocument());
    expect(screen.getByTestId('main-layout')).toBeInTheDocument();
    expect(screen.queryByTestId('owner-credentials-dialog')).not.toBeInTheDocument();
  });
});

describe('the daily backup check', () => {
  it('runs once ready and then every minute, a failure only logged and tried again', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.spyOn(console, 'info').mockImplementation(() => {});
    healthyCore(win).refuse('backup_daily_check', 'Backup folder is not writable');
    renderApp('/about');
    await waitFor(() => expect(win.argsOf('backup_daily_check')).toHaveLength(1));
    await waitFor(() =>
      expect(logged).toHaveBeenCalledWith(
        '[backup] Daily scheduled check failed:',
        expect.objectContaining({ message: 'Backup folder is not writable' }),
      ),
    );

    win.answer('backup_daily_check', { ran: true, date: '2024-04-22' });
    await act(async () => vi.advanceTimersByTime(60_000));
    expect(win.argsOf('backup_daily_check')).toHaveLength(2);
    await act(async () => vi.advanceTimersByTime(60_000));
    expect(win.argsOf('backup_daily_check')).toHaveLength(3);
  });
});
