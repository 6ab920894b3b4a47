import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { renderView } from '../test/renderApp';
import { backupAfterDataPick } from './storagePathRules';
import { StoragePathsScreen } from './StoragePathsScreen';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));
const dataField = () => screen.getByLabelText('Data Folder');
const backupField = () => screen.getByLabelText('Backup Folder');

describe('the backup folder after a data folder is picked', () => {
  it.each([
    [
      'moves along when it was inside the old data folder',
      '/srv/hotel/data',
      '/srv/hotel/data/backups',
      '/mnt/ssd/roomvale',
      '/mnt/ssd/roomvale/backups',
    ],
    ['is filled in when it was empty', '/srv/hotel/data', '', '/mnt/ssd/roomvale', '/mnt/ssd/roomvale/backups'],
    ['uses a backslash for a Windows folder', 'C:\\Roomvale\\data', 'C:\\Roomvale\\data\\backups', 'D:\\Hotel', 'D:\\Hotel\\backups'],
    ['stays when it is a folder of its own', '/srv/hotel/data', '/media/usb/hotel-backups', '/mnt/ssd/roomvale', '/media/usb/hotel-backups'],
    ['stays on another Windows drive', 'C:\\Roomvale\\data', 'E:\\Backups', 'D:\\Hotel', 'E:\\Backups'],
  ])('%s', (_, previousData, backup, picked, expected) => {
    expect(backupAfterDataPick(previousData, backup, picked)).toBe(expected);
  });
});

describe('on the first run', () => {
  it('fills in the suggested folders and cannot be dismissed', async () => {
    const user = userEvent.setup();
    win.answer('suggest_default_paths', ['/opt/roomvale/data', '/opt/roomvale/data/backups']);
    renderView(<StoragePathsScreen mode="first-run" onComplete={vi.fn()} />);
    expect(await screen.findByDisplayValue('/opt/roomvale/data')).toBe(dataField());
    expect(backupField()).toHaveValue('/opt/roomvale/data/backups');
    expect(screen.queryByRole('button', { name: 'Cancel' })).not.toBeInTheDocument();
    await user.keyboard('{Escape}');
    expect(screen.getByTestId('storage-paths-screen')).toBeInTheDocument();
  });

  it('leaves the fields empty and quiet when there is no suggestion, and will not save blanks', async () => {
    const user = userEvent.setup();
    win.refuse('suggest_default_paths', 'No APPDATA, XDG_CONFIG_HOME, or HOME env var available');
    renderView(<StoragePathsScreen mode="first-run" onComplete={vi.fn()} />);
    await waitFor(() => expect(win.names).toContain('suggest_default_paths'));
    expect(dataField()).toHaveValue('');
    expect(notices().queryAllByRole('paragraph')).toEqual([]);
    await user.type(dataField(), '/srv/hotel/data');
    await user.type(backupField(), '   {Enter}');
    expect(screen.getByRole('button', { name: 'Continue' })).toBeDisabled();
    expect(win.names).not.toContain('set_config');
  });
});

describe('Browse', () => {
  it('fills the data folder and carries the backup folder along, through the folder dialog', async () => {
    const user = userEvent.setup();
    win.answer('dialog_open', '/mnt/ssd/roomvale');
    renderView(<StoragePathsScreen mode="edit" initialDataPath="/srv/hotel/data" initialBackupPath="/srv/hotel/data/backups" onComplete={vi.fn()} />);
    await user.click(screen.getByRole('button', { name: 'Browse for data folder' }));
    expect(win.lastCall('dialog_open').args).toEqual({ directory: true, multiple: false, title: 'Select data folder' });
    expect(await screen.findByDisplayValue('/mnt/ssd/roomvale')).toBe(dataField());
    expect(backupField()).toHaveValue('/mnt/ssd/roomvale/backups');
    expect(win.names).not.toContain('suggest_default_paths');
  });

  it('replaces only the backup folder from its own button', async () => {
    const user = userEvent.setup();
    win.answer('dialog_open', 'E:\\Backups');
    renderView(
      <StoragePathsScreen mode="edit" initialDataPath="C:\Roomvale\data" initialBackupPath="C:\Roomvale\data\backups" onComplete={vi.fn()} />,
    );
    await user.click(screen.getByRole('button', { name: 'Browse for backup folder' }));
    expect(win.lastCall('dialog_open').args).toEqual({ directory: true, multiple: false, title: 'Select backup folder' });
    expect(await screen.findByDisplayValue('E:\\Backups')).toBe(backupField());
    expect(dataField()).toHaveValue('C:\\Roomvale\\data');
  });

  it.each([
    ['a cancelled dialog changes nothing', () => win.answer('dialog_open', null), null],
    [
      'a dialog that cannot open says why',
      () => win.refuse('dialog_open', 'No window to attach the dialog to'),
      'Could not open folder picker: No window to attach the dialog to',
    ],
  ] as const)('%s', async (_, script, notice) => {
    const user = userEvent.setup();
    script();
    renderView(<StoragePathsScreen mode="edit" initialDataPath="/srv/hotel/data" initialBackupPath="/srv/hotel/data/backups" onComplete={vi.fn()} />);
    await user.click(screen.getByRole('button', { name: 'Browse for data folder' }));
    await waitFor(() => expect(win.names).toContain('dialog_open'));
    if (notice) expect(await notices().findByText(notice)).toBeInTheDocument();
    expect(dataField()).toHaveValue('/srv/hotel/data');
    expect(backupField()).toHaveValue('/srv/hotel/data/backups');
  });
});

describe('saving', () => {
  function openEdit(onComplete = vi.fn(), onCancel = vi.fn()) {
    renderView(
      <StoragePathsScreen
        mode="edit"
        initialDataPath=" /srv/hotel/data "
        initialBackupPath="/srv/hotel/backups"
        onComplete={onComplete}
        onCancel={onCancel}
      />,
    );
    return { onComplete, onCancel };
  }

  it('stores the trimmed folders, reloads the data from them and completes', async () => {
    const user = userEvent.setup();
    win.answer('set_config', null).hold('store_reload');
    const { onComplete } = openEdit();
    await user.click(screen.getByRole('button', { name: 'Save Paths' }));
    expect(win.lastCall('set_config').args).toEqual({ dataPath: '/srv/hotel/data', backupPath: '/srv/hotel/backups' });
    await waitFor(() => expect(win.names).toContain('store_reload'));
    expect(screen.getByRole('button', { name: 'Saving…' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Browse for data folder' })).toBeDisabled();

    win.answer('store_reload', { readOnly: false, readOnlyReason: null });
    expect(await notices().findByText('Storage paths saved')).toBeInTheDocument();
    expect(onComplete).toHaveBeenCalledTimes(1);
  });

  it('keeps the form open with its values when the core refuses a folder', async () => {
    const user = userEvent.setup();
    win.refuse('set_config', 'Data folder /srv/hotel/data is not writable');
    const { onComplete } = openEdit();
    await user.click(screen.getByRole('button', { name: 'Save Paths' }));
    expect(await notices().findByText('Data folder /srv/hotel/data is not writable')).toBeInTheDocument();
    expect(win.names).not.toContain('store_reload');
    expect(onComplete).not.toHaveBeenCalled();
    expect(dataField()).toHaveValue(' /srv/hotel/data ');
    expect(screen.getByRole('button', { name: 'Save Paths' })).toBeEnabled();
  });

  it('warns but still completes when the data at the new folder cannot be loaded', async () => {
    const user = userEvent.setup();
    win.answer('set_config', null).refuse('store_reload', '');
    const { onComplete } = openEdit();
    await user.click(screen.getByRole('button', { name: 'Save Paths' }));
    expect(await notices().findByText('Could not load DB at new path')).toBeInTheDocument();
    expect(notices().getByText('Storage paths saved')).toBeInTheDocument();
    expect(onComplete).toHaveBeenCalledTimes(1);
  });

  it('Cancel saves nothing', async () => {
    const user = userEvent.setup();
    const { onCancel } = openEdit();
    await user.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(onCancel).toHaveBeenCalledTimes(1);
    expect(win.calls).toEqual([]);
  });
});
