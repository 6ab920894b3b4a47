import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Session } from '../access/types';
import { ADMIN_USER, ALL_PERMISSIONS, COMPANY, healthyCore, RECEPTIONIST, session, SUPERADMIN, user } from '../test/fixtures';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { renderApp } from '../test/renderApp';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

const receptionistWith = (...extra: string[]) => session(RECEPTIONIST.user, [...RECEPTIONIST.permissions, ...extra]);
const ACCOUNTANT = session(user({ id: 'u_3', username: 'ravi', role: 'accountant' }), [
  'view_reception',
  'view_billing',
  'view_finance',
  'edit_finance',
  'view_activity',
]);
const ADMIN_ONLY = session(user({ id: 'u_4', username: 'ops', role: 'custom' }), ['view_admin']);

async function openAs(signedIn: Session, path = '/about') {
  healthyCore(win, { signedIn });
  renderApp(path);
  await screen.findByText(COMPANY.name);
}

/** The sidebar as the user sees it: each section title followed by its entries. */
function sidebar(): string[][] {
  const nav = screen.getByRole('navigation', { name: 'Main' });
  return Array.from(nav.children).map((group) => [
    group.querySelector('.rv-sidebar__section')?.textContent ?? '',
    ...within(group as HTMLElement)
      .queryAllByRole('link')
      .map((link) => link.textContent ?? ''),
  ]);
}

describe('the sidebar shows what the core grants', () => {
  it.each<[string, Session, string[][]]>([
    [
      'a receptionist',
      RECEPTIONIST,
      [
        ['Front Desk', 'Home', 'Check-in', 'Check-out'],
        ['Info', 'About'],
      ],
    ],
    [
      'a receptionist with view_finance',
      receptionistWith('view_finance'),
      [
        ['Front Desk', 'Home', 'Check-in', 'Check-out'],
        ['Back Office', 'Finance'],
        ['Info', 'About'],
      ],
    ],
    [
      'an accountant',
      ACCOUNTANT,
      [
        ['Front Desk', 'Home', 'Check-in', 'Check-out'],
        ['Back Office', 'Finance', 'Activity Log'],
        ['Info', 'About'],
      ],
    ],
    [
      'a user with only view_admin',
      ADMIN_ONLY,
      [
        ['System', 'Admin'],
        ['Info', 'About'],
      ],
    ],
    [
      'a superadmin',
      SUPERADMIN,
      [
        ['Front Desk', 'Home', 'Check-in', 'Check-out'],
        ['Dining', 'Restaurant'],
        ['Back Office', 'Inventory', 'Finance', 'Activity Log'],
        ['System', 'Admin'],
        ['Info', 'About'],
      ],
    ],
  ])('for %s', async (_, signedIn, expected) => {
    await openAs(signedIn);
    expect(sidebar()).toEqual(expected);
  });

  it('keeps the Front Desk heading while nobody is signed in yet', async () => {
    healthyCore(win).hold('get_config');
    renderApp('/about');
    expect(sidebar()).toEqual([['Front Desk'], ['Info', 'About']]);
  });

  it.each([
    ['/', 'Home'],
    ['/?checkin=true', 'Check-in'],
    ['/billing?checkout=true', 'Check-out'],
  ])('at %s highlights only %s', async (path, entry) => {
    await openAs(SUPERADMIN, path);
    const current = within(screen.getByRole('navigation', { name: 'Main' })).getAllByRole('link', { current: 'page' });
    expect(current.map((link) => link.textContent)).toEqual([entry]);
  });
});

describe('the route guard', () => {
  it.each<{ who: string; signedIn: Session; path: string; denied: boolean }>([
    { who: 'a receptionist', signedIn: RECEPTIONIST, path: '/admin', denied: true },
    { who: 'a receptionist', signedIn: RECEPTIONIST, path: '/finance', denied: true },
    { who: 'a receptionist with view_finance', signedIn: receptionistWith('view_finance'), path: '/finance', denied: false },
    { who: 'a user without view_reception', signedIn: ADMIN_ONLY, path: '/', denied: true },
    { who: 'a user without view_reception', signedIn: ADMIN_ONLY, path: '/guests', denied: true },
    { who: 'an accountant', signedIn: ACCOUNTANT, path: '/activity', denied: false },
    { who: 'a user with only view_admin', signedIn: ADMIN_ONLY, path: '/about', denied: false },
    { who: 'a receptionist', signedIn: RECEPTIONIST, path: '/no/such/screen', denied: false },
  ])('$who at $path: denied $denied', async ({ signedIn, path, denied }) => {
    await openAs(signedIn, path);
    expect(screen.queryByRole('heading', { name: 'Access Denied' }) !== null).toBe(denied);
    if (denied) {
      expect(screen.getByText("You don't have permission to view this page.")).toBeInTheDocument();
      expect(screen.getByText('Contact your administrator to request access.')).toBeInTheDocument();
    }
  });
});

describe('the user card', () => {
  it('signs out through the core, says so and shows the sign-in screen', async () => {
    const u = userEvent.setup();
    await openAs(RECEPTIONIST);
    win.answer('auth_logout', null);
    const card = screen.getByText('Meera Nair').closest('.rv-user-card') as HTMLElement;
    expect(card).toHaveTextContent('Receptionist');
    await u.click(within(card).getByRole('button', { name: 'Sign out of Roomvale' }));

    expect(await screen.findByTestId('sign-in-form')).toBeInTheDocument();
    expect(win.names).toContain('auth_logout');
    expect(screen.getByText('Signed out')).toBeInTheDocument();
  });
});

describe('the header', () => {
  it('names the hotel, or "Silver Oak" while it has no company details', async () => {
    healthyCore(win, { company: null });
    renderApp('/about');
    await screen.findByTestId('company-identity-dialog');
    const header = screen.getByText('Silver Oak').closest('header');
    expect(header).not.toBeNull();
    expect(header).toHaveTextContent('Hotel Management');
  });

  it('applies the stored theme at start and stores each switch', async () => {
    const u = userEvent.setup();
    healthyCore(win).answerWith<{ key: string }>('prefs_get', ({ key }) => (key === 'rv-theme' ? 'light' : null));
    renderApp('/about');
    await screen.findByText(COMPANY.name);
    await waitFor(() => expect(document.documentElement).toHaveAttribute('data-theme', 'light'));

    await u.click(screen.getByRole('button', { name: 'Switch to dark mode' }));
    expect(document.documentElement).toHaveAttribute('data-theme', 'dark');
    expect(win.lastCall('prefs_set').args).toEqual({ key: 'rv-theme', value: 'dark' });
    await u.click(screen.getByRole('button', { name: 'Switch to light mode' }));
    expect(win.lastCall('prefs_set').args).toEqual({ key: 'rv-theme', value: 'light' });
  });
});

describe('the default-password warning', () => {
  const warning = () => screen.queryByTestId('default-password-warning');

  it.each([
    ['with view_admin', SUPERADMIN, true],
    [
      'without view_admin',
      session(
        ADMIN_USER,
        ALL_PERMISSIONS.filter((p) => p !== 'view_admin'),
      ),
      false,
    ],
  ])('shows %s, with "Go to Admin" only then', async (_, signedIn, offersAdmin) => {
    healthyCore(win, { signedIn }).answer('auth_is_using_default_password', true);
    renderApp('/about');
    const shown = await screen.findByTestId('default-password-warning');
    expect(shown).toHaveTextContent('Change your default password');
    expect(shown).toHaveTextContent(
      'This account still uses the factory password (admin). Anyone who knows it can open this till and view guest data. Set a private password now.',
    );
    expect(within(shown).queryByRole('button', { name: 'Go to Admin' }) !== null).toBe(offersAdmin);
  });

  it('stays hidden after "Later" for the rest of the run, even after signing out and in again', async () => {
    const u = userEvent.setup();
    healthyCore(win).answer('auth_is_using_default_password', true).answer('auth_logout', null).answer('auth_login', SUPERADMIN);
    renderApp('/about');
    await u.click(await screen.findByRole('button', { name: 'Dismiss password reminder' }));
    expect(warning()).not.toBeInTheDocument();

    await u.click(screen.getByRole('button', { name: 'Sign out of Roomvale' }));
    const form = await screen.findByTestId('sign-in-form');
    await u.type(within(form).getByLabelText('Username'), 'admin');
    await u.type(within(form).getByLabelText('Password'), 'tulip{Enter}');
    await screen.findByTestId('main-layout');
    // The core was asked again and still says yes; the warning stays away.
    await waitFor(() => expect(win.argsOf('auth_is_using_default_password')).toHaveLength(2));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(warning()).not.toBeInTheDocument();
  });

  it('ignores a late answer for a user who has signed out meanwhile', async () => {
    const u = userEvent.setup();
    healthyCore(win).hold('auth_is_using_default_password').answer('auth_logout', null).answer('auth_login', RECEPTIONIST);
    renderApp('/about');
    await waitFor(() => expect(win.argsOf('auth_is_using_default_password')).toHaveLength(1));
    const forAdmin = win.lastCall('auth_is_using_default_password').callId;

    await u.click(screen.getByRole('button', { name: 'Sign out of Roomvale' }));
    const form = await screen.findByTestId('sign-in-form');
    await u.type(within(form).getByLabelText('Username'), 'meera');
    await u.type(within(form).getByLabelText('Password'), 'frontdesk{Enter}');
    await screen.findByTestId('main-layout');

    await waitFor(() => expect(win.argsOf('auth_is_using_default_password')).toHaveLength(2));
    const forReceptionist = win.lastCall('auth_is_using_default_password').callId;
    await act(async () => win.succeed(forReceptionist, false));
    await act(async () => win.succeed(forAdmin, true));
    expect(warning()).not.toBeInTheDocument();
  });

  it('"Go to Admin" opens the console', async () => {
    const u = userEvent.setup();
    healthyCore(win)
      .answer('auth_is_using_default_password', true)
      .answer('users_list', [ADMIN_USER])
      .answer('access_catalog', { permissions: [], roles: [] })
      .answer('security_lock_get', true);
    renderApp('/about');
    await u.click(await screen.findByRole('button', { name: 'Go to Admin' }));
    expect(await screen.findByTestId('admin-console')).toBeInTheDocument();
  });
});
