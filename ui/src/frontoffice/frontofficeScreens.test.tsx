import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it } from 'vitest';
import { adminCore } from '../test/adminCore';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { healthyCore, SUPERADMIN } from '../test/fixtures';
import { renderApp } from '../test/renderApp';
import type { GuestDetail, ReceptionGrid, RoomCard } from './frontofficeCommands';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));

const card = (fields: Partial<RoomCard> & Pick<RoomCard, 'id' | 'number' | 'status' | 'click'>): RoomCard => ({
  floor: '1st Floor',
  typeId: '1',
  typeName: 'Standard',
  bookingId: null,
  ...fields,
});

const GRID: ReceptionGrid = {
  rooms: [
    card({ id: 'r1', number: '101', status: 'cleaning', click: 'housekeeping' }),
    card({
      id: 'r2',
      number: '102',
      status: 'occupied',
      click: 'repair',
      repair: { title: 'Room 102 is in an inconsistent state', message: 'Room 102 is marked OCCUPIED, but no active check-in references it.' },
    }),
  ],
  floors: ['1st Floor'],
  empty: null,
};

describe('Reception', () => {
  it('applies the housekeeping note through the core and reloads the grid', async () => {
    const user = userEvent.setup();
    healthyCore(win).answer('reception_grid', GRID).answer('room_housekeeping_apply', GRID.rooms[0]);
    renderApp('/');
    await user.click(await screen.findByTestId('room-101'));
    const dialog = await screen.findByTestId('housekeeping-dialog');
    expect(within(dialog).getByText('No note → marked available (green)')).toBeInTheDocument();
    await user.type(within(dialog).getByLabelText(/Issue \/ Note/), 'tap leaking{Enter}');
    expect(win.lastCall('room_housekeeping_apply').args).toEqual({ roomId: 'r1', note: 'tap leaking' });
    await waitFor(() => expect(screen.queryByTestId('housekeeping-dialog')).not.toBeInTheDocument());
    expect(win.argsOf('reception_grid').length).toBeGreaterThan(1);
  });

  it('keeps the dialog open with the note when the core refuses', async () => {
    const user = userEvent.setup();
    healthyCore(win).answer('reception_grid', GRID).refuse('room_housekeeping_apply', 'Room 101 is not in cleaning or maintenance', 'invalid');
    renderApp('/');
    await user.click(await screen.findByTestId('room-101'));
    const dialog = await screen.findByTestId('housekeeping-dialog');
    await user.type(within(dialog).getByLabelText(/Issue \/ Note/), 'stain{Enter}');
    expect(await notices().findByText('Room 101 is not in cleaning or maintenance')).toBeInTheDocument();
    expect(within(dialog).getByLabelText(/Issue \/ Note/)).toHaveValue('stain');
  });

  it('takes a free room out of order from its card, which still registers on a click', async () => {
    const user = userEvent.setup();
    const free = card({ id: 'r3', number: '103', status: 'available', click: 'register' });
    healthyCore(win)
      .answer('reception_grid', { ...GRID, rooms: [...GRID.rooms, free] })
      .answer('room_housekeeping_apply', { ...free, status: 'maintenance', maintenanceNote: 'tap leaking' });
    renderApp('/');
    await screen.findByTestId('room-103');
    // Only the free room offers it.
    expect(screen.getAllByRole('button', { name: /for maintenance$/ }).map((b) => b.getAttribute('aria-label'))).toEqual([
      'Mark room 103 for maintenance',
    ]);
    // Arrow keys still go card to card, the floor's row counted in cards (all three share one here).
    screen.getByTestId('room-101').focus();
    await user.keyboard('{ArrowDown}');
    expect(screen.getByTestId('room-101')).toHaveFocus();
    await user.keyboard('{ArrowRight}{ArrowRight}');
    expect(screen.getByTestId('room-103')).toHaveFocus();

    await user.click(screen.getByTestId('room-103'));
    await waitFor(() => expect(win.argsOf('registration_form')).toEqual([{ bookingId: null }]));
    expect(screen.queryByTestId('housekeeping-dialog')).not.toBeInTheDocument();
    await user.keyboard('{Escape}');

    await user.click(screen.getByRole('button', { name: 'Mark room 103 for maintenance' }));
    const dialog = await screen.findByTestId('housekeeping-dialog');
    expect(dialog).toHaveAccessibleName('Room 103 — Mark for Maintenance');
    const flag = within(dialog).getByRole('button', { name: '🔧 Flag for Maintenance' });
    await user.type(within(dialog).getByLabelText(/Issue \/ Note/), '   {Enter}');
    expect(flag).toBeDisabled();
    expect(win.names).not.toContain('room_housekeeping_apply');

    await user.type(within(dialog).getByLabelText(/Issue \/ Note/), 'tap leaking{Enter}');
    expect(win.lastCall('room_housekeeping_apply').args).toEqual({ roomId: 'r3', note: '   tap leaking' });
    await waitFor(() => expect(screen.queryByTestId('housekeeping-dialog')).not.toBeInTheDocument());
  });

  it('asks before repairing a stuck room and reports a failure with the room number', async () => {
    const user = userEvent.setup();
    healthyCore(win).answer('reception_grid', GRID).refuse('room_stuck_repair', 'Room 102 is not stuck — nothing to repair', 'invalid');
    renderApp('/');
    await user.click(await screen.findByTestId('room-102'));
    const question = await screen.findByRole('alertdialog');
    expect(question).toHaveTextContent('Room 102 is in an inconsistent state');
    await user.click(within(question).getByRole('button', { name: 'Reset to Available' }));
    expect(await notices().findByText('Could not reset room 102: Room 102 is not stuck — nothing to repair')).toBeInTheDocument();
  });
});

describe('the Reception header’s Settings button', () => {
  const openSettings = async (locked: boolean) => {
    const user = userEvent.setup();
    adminCore(win)
      .answer('reception_grid', GRID)
      .answer('arrivals_list', { count: 0, rows: [] })
      .answer('security_lock_get', locked)
      .answerWith<{ passkey: string }>('passkey_check', ({ passkey }) => passkey === '2468');
    renderApp('/');
    await user.click(await screen.findByRole('button', { name: 'Settings' }));
    return user;
  };

  it('opens the admin console after the passkey while the lock is on', async () => {
    const user = await openSettings(true);
    expect(screen.getByTitle('Control Panel')).toHaveTextContent('Settings');
    const dialog = await screen.findByTestId('passkey-dialog');
    expect(dialog).toHaveTextContent('Admin access');
    await user.type(within(dialog).getByLabelText('Verification Key'), '1111');
    await user.click(within(dialog).getByRole('button', { name: 'Enter Panel' }));
    expect(await notices().findByText('Incorrect security passkey')).toBeInTheDocument();
    expect(screen.queryByTestId('admin-console')).toBeNull();
    await user.clear(within(dialog).getByLabelText('Verification Key'));
    await user.type(within(dialog).getByLabelText('Verification Key'), '2468{Enter}');
    expect(await screen.findByTestId('admin-console', {}, { timeout: 10000 })).toBeInTheDocument();
  });

  it('opens the admin console at once while the lock is off', async () => {
    await openSettings(false);
    expect(await screen.findByTestId('admin-console', {}, { timeout: 10000 })).toBeInTheDocument();
    expect(win.argsOf('passkey_check')).toHaveLength(0);
  });
});

describe('the catalogue tabs', () => {
  it('sends the typed passkey and keeps the dialog open when the core refuses it', async () => {
    const user = userEvent.setup();
    adminCore(win, SUPERADMIN)
      .answer('catalogue_table', { rows: [{ id: '1', name: 'Standard', price: 1000, priceText: 'Rs. 1000' }], categories: [], emptyText: null })
      .refuse('catalogue_delete', 'Invalid security passkey', 'denied');
    renderApp('/admin');
    const panel = await screen.findByTestId('catalogue-types');
    expect(await within(panel).findByText('Rs. 1000')).toBeInTheDocument();
    await user.click(within(panel).getByRole('button', { name: 'Delete' }));
    const dialog = await screen.findByTestId('passkey-dialog');
    expect(dialog).toHaveTextContent('Security Clearance');
    await user.type(within(dialog).getByLabelText('Verification Key'), '0000{Enter}');
    expect(await notices().findByText('Invalid security passkey')).toBeInTheDocument();
    expect(win.lastCall('catalogue_delete').args).toEqual({ tab: 'types', id: '1', passkey: '0000' });
    expect(screen.getByTestId('passkey-dialog')).toBeInTheDocument();
  });
});

describe('the guest directory', () => {
  const DETAIL: GuestDetail = {
    guest: { id: 'c2', name: 'Bela', phone: '9000000001' },
    visits: 1,
    stays: [
      {
        session: 1,
        bookingId: 'b4',
        status: 'checked-out',
        badge: 'Past Stay',
        dates: '12 Mar 2026 - 13 Mar 2026',
        rooms: 'Room 101',
        times: '14:00 ARR | 11:00 DEP',
      },
    ],
    deleteQuestion: { title: 'Delete guest record?', message: 'Guest "Bela" has 1 booking on record.' },
  };

  it('shows the core’s duplicate-phone refusal and keeps the form open', async () => {
    const user = userEvent.setup();
    healthyCore(win)
      .answer('guests_list', { count: 1, guests: [{ id: 'c2', name: 'Bela', phone: '9000000001', initial: 'B', visits: 1 }], empty: null })
      .answer('guest_detail', DETAIL)
      .refuse('guest_update', 'Phone already used by guest "Asha". Cannot save duplicate.', 'invalid');
    renderApp('/guests');
    await user.click(await screen.findByRole('button', { name: /Bela/ }));
    expect(await screen.findByText('Stay Session #1')).toBeInTheDocument();
    expect(screen.getByText('LOG ID: b4')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Edit' }));
    const dialog = await screen.findByTestId('guest-edit-dialog');
    const phone = within(dialog).getByLabelText('Phone *');
    await user.clear(phone);
    await user.type(phone, '98-765 43210{Enter}');
    expect(win.lastCall('guest_update').args).toMatchObject({ id: 'c2', name: 'Bela', phone: '9876543210', idProofType: 'Aadhaar' });
    expect(await notices().findByText('Phone already used by guest "Asha". Cannot save duplicate.')).toBeInTheDocument();
    expect(screen.getByTestId('guest-edit-dialog')).toBeInTheDocument();
  });
});
