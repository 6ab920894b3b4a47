import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it } from 'vitest';
import { adminCore } from '../../test/adminCore';
import { ADMIN_USER, SUPERADMIN, user } from '../../test/fixtures';
import { withFakeWindow, type FakeWindow } from '../../test/fakeWindow';
import { renderApp } from '../../test/renderApp';
import type { User } from '../types';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

const lastLogin = new Date(2024, 3, 22, 9, 5);
const MEERA = user({
  id: 'u_2',
  username: 'meera',
  displayName: 'Meera Nair',
  role: 'receptionist',
  customPermissions: ['view_finance', 'view_activity'],
  lastLoginAt: lastLogin.toISOString(),
});
const RAVI = user({ id: 'u_3', username: 'ravi', displayName: 'Ravi', role: 'accountant', isActive: false });
const ME = { ...ADMIN_USER };

beforeEach(() => {
  win = adminCore(fakeWindow()).answer('users_list', [ME, MEERA, RAVI]);
});

const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));

async function openUsers(users?: User[]) {
  if (users) win.answer('users_list', users);
  const u = userEvent.setup();
  renderApp('/admin');
  await u.click(await screen.findByRole('tab', { name: 'Users' }));
  const panel = screen.getByRole('tabpanel');
  if (users?.length !== 0) await within(panel).findByText('@meera');
  return { u, panel };
}

function row(username: string): HTMLElement {
  return screen.getByText(new RegExp(`^@${username}`)).closest('tr') as HTMLElement;
}

describe('the users table', () => {
  it('shows each user with role, custom count, status and last login; the own row cannot be deactivated or deleted', async () => {
    await openUsers();
    const cells = (username: string) =>
      within(row(username))
        .getAllByRole('cell')
        .slice(0, 4)
        .map((cell) => cell.textContent);
    expect(cells('admin')).toEqual(['AAdministrator@admin (you)', 'Superadmin', 'Active', '—']);
    expect(cells('meera')).toEqual(['MMeera Nair@meera', 'Receptionist+2 custom', 'Active', '22 Apr 2024 09:05']);
    expect(cells('ravi')).toEqual(['RRavi@ravi', 'Accountant', 'Inactive', '—']);
    expect(row('ravi')).toHaveAttribute('data-dimmed', 'true');
    expect(within(row('ravi')).getByRole('button', { name: 'Activate' })).toBeEnabled();

    for (const name of ['Deactivate', 'Delete user']) {
      expect(within(row('admin')).getByRole('button', { name })).toBeDisabled();
      expect(within(row('meera')).getByRole('button', { name })).toBeEnabled();
    }
    expect(within(row('admin')).getByRole('button', { name: 'Change password' })).toBeEnabled();
  });

  it('says "No users found" for an empty list', async () => {
    const { panel } = await openUsers([]);
    expect(await within(panel).findByText('No users found')).toBeInTheDocument();
  });
});

describe('row actions', () => {
  it.each([
    ['meera', 'Deactivate', { isActive: false }, 'User deactivated'],
    ['ravi', 'Activate', { isActive: true }, 'User activated'],
  ])('%s: %s flips the flag through the core and reloads the list', async (username, button, fields, notice) => {
    win.answerWith<{ id: string }>('users_update', ({ id }) => ({ ...[MEERA, RAVI].find((x) => x.id === id), ...fields }));
    const { u } = await openUsers();
    await u.click(within(row(username)).getByRole('button', { name: button }));
    expect(await notices().findByText(notice)).toBeInTheDocument();
    expect(win.lastCall('users_update').args).toEqual({ id: username === 'meera' ? MEERA.id : RAVI.id, fields });
    await waitFor(() => expect(win.argsOf('users_list')).toHaveLength(2));
  });

  it('shows the core’s refusal of a deactivation', async () => {
    win.refuse('users_update', 'Cannot deactivate the last superadmin', 'invalid');
    const { u } = await openUsers();
    await u.click(within(row('meera')).getByRole('button', { name: 'Deactivate' }));
    expect(await notices().findByText('Cannot deactivate the last superadmin')).toBeInTheDocument();
    expect(win.argsOf('users_list')).toHaveLength(1);
  });

  it('deletes after a danger confirmation naming the user', async () => {
    win.answer('users_delete', null);
    const { u } = await openUsers();
    await u.click(within(row('meera')).getByRole('button', { name: 'Delete user' }));
    const question = await screen.findByRole('alertdialog', { name: 'Delete User' });
    expect(question).toHaveAccessibleDescription('Delete user "meera"? This cannot be undone.');
    expect(within(question).getByRole('button', { name: 'Delete' })).toHaveClass('rv-button--danger');
    await u.click(within(question).getByRole('button', { name: 'Delete' }));
    expect(await notices().findByText('Deleted meera')).toBeInTheDocument();
    expect(win.lastCall('users_delete').args).toEqual({ id: MEERA.id });
  });

  it.each([
    ['the core’s message', 'Cannot delete the last superadmin account', 'Cannot delete the last superadmin account'],
    ['"Delete failed" when the core gives none', '', 'Delete failed'],
  ])('reports a failed delete with %s', async (_, answer, shown) => {
    win.refuse('users_delete', answer);
    const { u } = await openUsers();
    await u.click(within(row('meera')).getByRole('button', { name: 'Delete user' }));
    await u.click(within(await screen.findByRole('alertdialog')).getByRole('button', { name: 'Delete' }));
    expect(await notices().findByText(shown)).toBeInTheDocument();
  });
});

describe('adding a user', () => {
  it('starts as a receptionist with the role’s permissions fixed, and sends the ticked extras', async () => {
    win.answerWith<{ username: string }>('users_create', (args) => user({ id: 'u_9', role: 'receptionist', ...args }));
    const { u, panel } = await openUsers();
    await u.click(within(panel).getByRole('button', { name: 'Add User' }));
    const dialog = await screen.findByRole('dialog', { name: 'Add New User' });
    expect(within(dialog).getByLabelText('Role')).toHaveDisplayValue('Receptionist');
    const fromRole = within(dialog).getByRole('checkbox', { name: 'View Reception' });
    expect(fromRole).toBeChecked();
    expect(fromRole).toBeDisabled();
    expect(fromRole).toHaveAccessibleDescription('role');

    await u.type(within(dialog).getByLabelText('Username'), 'arjun');
    await u.type(within(dialog).getByLabelText('Display Name'), 'Arjun Rao');
    await u.type(within(dialog).getByLabelText('Password'), 'desk1');
    await u.click(within(dialog).getByRole('checkbox', { name: 'View Activity Log' }));
    await u.click(within(dialog).getByRole('checkbox', { name: 'View Finance' }));
    await u.click(within(dialog).getByRole('button', { name: 'Create User' }));

    expect(win.lastCall('users_create').args).toEqual({
      username: 'arjun',
      displayName: 'Arjun Rao',
      password: 'desk1',
      role: 'receptionist',
      customPermissions: ['view_finance', 'view_activity'],
    });
    expect(await notices().findByText('Created user arjun')).toBeInTheDocument();
    expect(screen.queryByRole('dialog', { name: 'Add New User' })).not.toBeInTheDocument();
    expect(win.argsOf('users_list')).toHaveLength(2);
  });

  it('clears the extras when another role is chosen', async () => {
    win.hold('users_create');
    const { u, panel } = await openUsers();
    await u.click(within(panel).getByRole('button', { name: 'Add User' }));
    const dialog = await screen.findByRole('dialog', { name: 'Add New User' });
    await u.click(within(dialog).getByRole('checkbox', { name: 'Manage Settings' }));
    await u.selectOptions(within(dialog).getByLabelText('Role'), 'Manager');
    expect(within(dialog).getByRole('checkbox', { name: 'Manage Settings' })).not.toBeChecked();
    expect(within(dialog).getByRole('checkbox', { name: 'Open Admin Panel' })).toBeDisabled();
    await u.type(within(dialog).getByLabelText('Username'), 'sita');
    await u.type(within(dialog).getByLabelText('Password'), 'pass{Enter}');
    expect(win.lastCall('users_create').args).toMatchObject({ role: 'manager', customPermissions: [] });
  });

  it('asks for a password before sending, and keeps the dialog open when the core refuses', async () => {
    win.refuse('users_create', 'Username "Meera" is already taken', 'invalid');
    const { u, panel } = await openUsers();
    await u.click(within(panel).getByRole('button', { name: 'Add User' }));
    const dialog = await screen.findByRole('dialog', { name: 'Add New User' });
    await u.type(within(dialog).getByLabelText('Username'), 'Meera{Enter}');
    expect(notices().getByText('Password is required')).toBeInTheDocument();
    expect(win.names).not.toContain('users_create');

    await u.type(within(dialog).getByLabelText('Password'), 'desk1{Enter}');
    expect(await notices().findByText('Username "Meera" is already taken')).toBeInTheDocument();
    expect(within(dialog).getByLabelText('Username')).toHaveValue('Meera');
    expect(within(dialog).getByRole('button', { name: 'Create User' })).toBeEnabled();
  });
});

describe('editing a user', () => {
  it('keeps the user name, falls back to it for a blank display name and sends the extras', async () => {
    win.answerWith<{ id: string }>('users_update', () => MEERA);
    const { u } = await openUsers();
    await u.click(within(row('meera')).getByRole('button', { name: 'Edit user' }));
    const dialog = await screen.findByRole('dialog', { name: 'Edit: meera' });
    expect(within(dialog).getByLabelText('Username')).toBeDisabled();
    expect(within(dialog).queryByLabelText('Password')).not.toBeInTheDocument();
    expect(within(dialog).getByRole('checkbox', { name: 'View Finance' })).toBeChecked();

    await u.clear(within(dialog).getByLabelText('Display Name'));
    await u.click(within(dialog).getByRole('checkbox', { name: 'View Activity Log' }));
    await u.click(within(dialog).getByRole('button', { name: 'Save Changes' }));
    expect(win.lastCall('users_update').args).toEqual({
      id: MEERA.id,
      fields: { displayName: 'meera', role: 'receptionist', customPermissions: ['view_finance'] },
    });
    expect(await notices().findByText('Updated user meera')).toBeInTheDocument();
    expect(win.names).not.toContain('auth_current_user');
  });

  it('refreshes the session after the signed-in user edits their own record', async () => {
    win.answer('users_update', ME).answer('auth_current_user', SUPERADMIN);
    const { u } = await openUsers();
    await u.click(within(row('admin')).getByRole('button', { name: 'Edit user' }));
    const dialog = await screen.findByRole('dialog', { name: 'Edit: admin' });
    await u.click(within(dialog).getByRole('button', { name: 'Save Changes' }));
    await waitFor(() => expect(win.names).toContain('auth_current_user'));
  });
});

describe('changing a password', () => {
  it('waits for four characters, then sets it through the core', async () => {
    win.answer('users_change_password', null);
    const { u } = await openUsers();
    await u.click(within(row('meera')).getByRole('button', { name: 'Change password' }));
    const dialog = await screen.findByRole('dialog', { name: 'Change Password' });
    expect(dialog).toHaveAccessibleDescription('Changing password for @meera');
    const set = within(dialog).getByRole('button', { name: 'Set Password' });

    await u.type(within(dialog).getByLabelText('New Password'), 'abc');
    expect(set).toBeDisabled();
    await u.type(within(dialog).getByLabelText('New Password'), 'd');
    await u.type(within(dialog).getByLabelText('Confirm Password'), 'abcd{Enter}');
    expect(win.lastCall('users_change_password').args).toEqual({ id: MEERA.id, password: 'abcd' });
    expect(await notices().findByText('Password changed for meera')).toBeInTheDocument();
  });

  it.each([
    ['a confirmation that departs from it', 'abce', 'abce'],
    ['a confirmation cut short', 'abc{Enter}', 'abc'],
  ])('refuses %s with "Passwords do not match" and sends nothing', async (_, typed, kept) => {
    const { u } = await openUsers();
    await u.click(within(row('meera')).getByRole('button', { name: 'Change password' }));
    const dialog = await screen.findByRole('dialog', { name: 'Change Password' });
    await u.type(within(dialog).getByLabelText('New Password'), 'abcd');
    const confirm = within(dialog).getByLabelText('Confirm Password');
    await u.type(confirm, typed);
    expect(confirm).toHaveAccessibleDescription('Passwords do not match');
    await u.click(within(dialog).getByRole('button', { name: 'Set Password' }));
    expect(notices().getAllByText('Passwords do not match').length).toBeGreaterThan(0);
    expect(win.names).not.toContain('users_change_password');
    expect(confirm).toHaveValue(kept);
  });

  it('shows "Change password failed" when the core gives no reason', async () => {
    win.refuse('users_change_password', '');
    const { u } = await openUsers();
    await u.click(within(row('meera')).getByRole('button', { name: 'Change password' }));
    const dialog = await screen.findByRole('dialog', { name: 'Change Password' });
    await u.type(within(dialog).getByLabelText('New Password'), 'abcd');
    await u.type(within(dialog).getByLabelText('Confirm Password'), 'abcd{Enter}');
    expect(await notices().findByText('Change password failed')).toBeInTheDocument();
    expect(screen.getByRole('dialog', { name: 'Change Password' })).toBeInTheDocument();
  });
});
