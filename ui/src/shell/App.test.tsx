import { act, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { StrictMode } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { App } from '../App';
import { setTransport } from '../lib/bridge';
import type { ConfigView } from '../lib/commands';
import { setTheme } from '../lib/theme/theme';
import { FakeWindow } from '../test/fakeWindow';

let win: FakeWindow;

beforeEach(() => {
  win = new FakeWindow();
  setTransport(win);
});

afterEach(() => {
  setTransport(null);
  setTheme('dark');
});

function renderAt(path: string) {
  render(
    <MemoryRouter initialEntries={[path]}>
      <App />
    </MemoryRouter>,
  );
}

/** Answers the newest get_config and lets the page take the answer in. */
async function answerConfig(config: ConfigView) {
  await act(async () => win.succeed(win.lastCall('get_config').callId, config));
}

const configured: ConfigView = {
  data_path: '/srv/hotel/data',
  backup_path: '/mnt/usb/hotel-backups',
  effective_data_path: '/srv/hotel/data',
  effective_backup_path: '/mnt/usb/hotel-backups',
  is_configured: true,
};

const configView = () => screen.getByTestId('config-view');

describe('start page storage card', () => {
  it('shows a skeleton until get_config answers, then the folders', async () => {
    renderAt('/');
    expect(screen.getByRole('heading', { level: 1, name: 'Roomvale' })).toBeInTheDocument();
    expect(win.lastCall('get_config').args).toEqual({});
    expect(configView()).toHaveAttribute('aria-busy', 'true');
    expect(configView()).toHaveTextContent('Loading storage settings…');

    await answerConfig(configured);
    expect(configView()).toHaveAttribute('aria-busy', 'false');
    const rows = within(configView()).getAllByRole('definition').map((dd) => dd.textContent);
    expect(rows).toEqual(['/srv/hotel/data', '/mnt/usb/hotel-backups', '/srv/hotel/data', '/mnt/usb/hotel-backups']);
    expect(screen.getByRole('region', { name: 'Storage' })).toHaveTextContent('Configured');
    expect(configView()).not.toHaveTextContent('using fallback');
  });

  it('explains empty paths and flags a configured folder that is not the one in use', async () => {
    renderAt('/');
    await answerConfig({
      data_path: 'E:\\Roomvale\\data',
      backup_path: '',
      effective_data_path: 'C:\\Program Files\\Roomvale\\data',
      effective_backup_path: '',
      is_configured: true,
    });
    const [dataChosen, backupChosen, dataInUse, backupInUse] = within(configView()).getAllByRole('definition');
    expect(dataChosen).toHaveTextContent(/^E:\\Roomvale\\data$/);
    expect(backupChosen).toHaveTextContent(/^Default/);
    expect(within(dataInUse!).getByText('C:\\Program Files\\Roomvale\\data')).toBeInTheDocument();
    expect(dataInUse).toHaveTextContent('Configured path not writable — using fallback');
    expect(backupInUse).toHaveTextContent(/^Cannot be resolved$/);
  });

  it('marks an installation without a data folder as not configured', async () => {
    renderAt('/');
    await answerConfig({ ...configured, data_path: '', backup_path: '', is_configured: false });
    const card = screen.getByRole('region', { name: 'Storage' });
    expect(card).toHaveTextContent('Not configured');
    expect(within(configView()).getAllByRole('definition')[0]).toHaveTextContent('Not chosen yet');
  });

  it('reports a failed read in an error notice ending with the error text', async () => {
    renderAt('/');
    const reason = 'No APPDATA, XDG_CONFIG_HOME, or HOME env var available';
    await act(async () => win.fail(win.lastCall('get_config').callId, reason));
    expect(screen.getByRole('status')).toHaveTextContent(`Could not read storage settings: ${reason}`);
    expect(configView()).toHaveTextContent('Storage settings could not be read');
    expect(configView()).toHaveTextContent(reason);
  });

  it('reads again on Refresh, busy until the new answer arrives', async () => {
    const user = userEvent.setup();
    renderAt('/');
    await answerConfig(configured);
    const firstCall = win.lastCall('get_config').callId;

    await user.click(screen.getByRole('button', { name: 'Refresh' }));
    expect(win.lastCall('get_config').callId).not.toBe(firstCall);
    expect(screen.getByRole('button', { name: 'Refreshing…' })).toBeDisabled();

    await answerConfig({ ...configured, effective_backup_path: '/srv/hotel/data/backups', backup_path: '' });
    expect(screen.getByRole('button', { name: 'Refresh' })).toBeEnabled();
    expect(within(configView()).getAllByRole('definition')[3]).toHaveTextContent('/srv/hotel/data/backups');
  });

  it('ignores a late answer to a read that was superseded', async () => {
    // StrictMode mounts the card twice, so two reads are in flight.
    render(
      <StrictMode>
        <MemoryRouter>
          <App />
        </MemoryRouter>
      </StrictMode>,
    );
    const [stale, current] = win.calls.filter((c) => c.name === 'get_config');
    expect(current).toBeDefined();
    await act(async () => win.succeed(current!.callId, configured));
    await act(async () => win.succeed(stale!.callId, { ...configured, data_path: '/old/answer' }));
    expect(within(configView()).getAllByRole('definition')[0]).toHaveTextContent('/srv/hotel/data');
  });
});

describe('layout', () => {
  it('shows "Page not found" with a link home for an unknown path', async () => {
    const user = userEvent.setup();
    renderAt('/no/such/screen');
    expect(screen.getByRole('heading', { name: 'Page not found' })).toBeInTheDocument();
    expect(screen.getByText('/no/such/screen')).toBeInTheDocument();
    expect(win.calls).toEqual([]);

    await user.click(screen.getByRole('link', { name: 'Back to home' }));
    expect(screen.getByRole('heading', { level: 1, name: 'Roomvale' })).toBeInTheDocument();
  });

  it('switches between the dark and light theme from the header', async () => {
    const user = userEvent.setup();
    renderAt('/');
    await user.click(screen.getByRole('button', { name: 'Switch to light mode' }));
    expect(document.documentElement).toHaveAttribute('data-theme', 'light');
    await user.click(screen.getByRole('button', { name: 'Switch to dark mode' }));
    expect(document.documentElement).toHaveAttribute('data-theme', 'dark');
  });
});
