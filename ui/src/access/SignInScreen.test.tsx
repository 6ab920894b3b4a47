import { screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it } from 'vitest';
import { COMPANY, healthyCore, RECEPTIONIST } from '../test/fixtures';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { renderApp } from '../test/renderApp';
import { LOGIN_FAILED } from './SignInScreen';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = healthyCore(fakeWindow(), { signedIn: null });
});

async function openSignIn() {
  renderApp('/');
  const form = await screen.findByTestId('sign-in-form');
  return {
    form,
    username: within(form).getByLabelText('Username'),
    password: within(form).getByLabelText('Password'),
    submit: within(form).getByRole('button', { name: 'Sign In' }),
  };
}

const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));

it('names the hotel, opens on the user name, and Enter moves to the password', async () => {
  const user = userEvent.setup();
  const { username, password } = await openSignIn();
  expect(screen.getByRole('heading', { level: 1, name: COMPANY.name })).toBeInTheDocument();
  expect(username).toHaveFocus();
  await user.keyboard('admin{Enter}');
  expect(password).toHaveFocus();
  expect(win.names).not.toContain('auth_login');
});

describe('an incomplete form does nothing', () => {
  it.each([
    { typed: { username: '', password: 'tulip' } },
    { typed: { username: '   ', password: 'tulip' } },
    { typed: { username: 'admin', password: '' } },
  ])('user name "$typed.username", password "$typed.password"', async ({ typed }) => {
    const user = userEvent.setup();
    const { username, password, submit } = await openSignIn();
    if (typed.username) await user.type(username, typed.username);
    if (typed.password) await user.type(password, typed.password);
    expect(submit).toBeDisabled();
    await user.type(typed.password ? password : username, '{Enter}');
    expect(win.names).not.toContain('auth_login');
  });
});

it('sends exactly what was typed, reads "Signing in…" while waiting, then shows the main layout', async () => {
  const user = userEvent.setup();
  const { username, password } = await openSignIn();
  await user.type(username, 'ADMIN ');
  await user.type(password, ' tulip{Enter}');
  expect(win.lastCall('auth_login').args).toEqual({ username: 'ADMIN ', password: ' tulip' });
  expect(screen.getByRole('button', { name: 'Signing in…' })).toBeDisabled();

  win.answer('auth_login', RECEPTIONIST);
  expect(await screen.findByTestId('main-layout')).toBeInTheDocument();
  expect(screen.queryByTestId('sign-in-form')).not.toBeInTheDocument();
});

describe('a refused sign-in', () => {
  it.each([
    ['Invalid username or password', 'Invalid username or password'],
    ['Too many failed attempts — locked for 30 seconds', 'Too many failed attempts — locked for 30 seconds'],
    ['Too many failed attempts — try again in 27s', 'Too many failed attempts — try again in 27s'],
    ['', LOGIN_FAILED],
  ])('answered "%s" shows "%s" and keeps the form ready for another try', async (answer, shown) => {
    const user = userEvent.setup();
    win.refuse('auth_login', answer, 'invalid');
    const { form, username, password } = await openSignIn();
    await user.type(username, 'admin');
    await user.type(password, 'tulpi{Enter}');

    expect(await notices().findByText(shown)).toBeInTheDocument();
    expect(within(form).getByText(shown)).toBeInTheDocument();
    expect(username).toHaveValue('admin');
    expect(password).toHaveFocus();
    expect(within(form).getByRole('button', { name: 'Sign In' })).toBeEnabled();
  });
});
