import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { renderView } from '../test/renderApp';
import { ALREADY_CHOSEN_NOTICE, OwnerCredentialsDialog, SAVED_NOTICE } from './OwnerCredentialsDialog';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));

interface Typed {
  password: string;
  confirmPassword: string;
  passkey: string;
  confirmPasskey: string;
}
const GOOD: Typed = { password: 'harbour-lights', confirmPassword: 'harbour-lights', passkey: '135790', confirmPasskey: '135790' };

async function fillIn(typed: Typed) {
  const user = userEvent.setup();
  const onDone = vi.fn();
  renderView(<OwnerCredentialsDialog onDone={onDone} />);
  const dialog = screen.getByTestId('owner-credentials-dialog');
  const field = (label: string) => within(dialog).getByLabelText(label);
  const fields: [string, string][] = [
    ['Administrator Password', typed.password],
    ['Confirm Password', typed.confirmPassword],
    ['Security Passkey', typed.passkey],
    ['Confirm Passkey', typed.confirmPasskey],
  ];
  for (const [label, text] of fields) if (text) await user.type(field(label), text);
  await user.click(within(dialog).getByRole('button', { name: 'Save & Continue' }));
  return { user, onDone, dialog, field };
}

it('hands both choices to the core in one command, which signs nobody in', async () => {
  win.answer('owner_credentials_set', null);
  const { onDone } = await fillIn(GOOD);
  await waitFor(() => expect(onDone).toHaveBeenCalled());
  expect(win.names).toEqual(['owner_credentials_set']);
  expect(win.lastCall('owner_credentials_set').args).toEqual({ password: 'harbour-lights', passkey: '135790' });
  expect(notices().getByText(SAVED_NOTICE)).toBeInTheDocument();
});

describe('keeps what cannot be stored from the core', () => {
  it.each([
    {
      typed: { ...GOOD, password: 'harbour', confirmPassword: 'harbour' },
      field: 'Administrator Password',
      shown: 'Password must be at least 8 characters',
    },
    { typed: { ...GOOD, confirmPassword: 'harbour-light' }, field: 'Confirm Password', shown: 'Passwords do not match' },
    { typed: { ...GOOD, confirmPassword: '' }, field: 'Confirm Password', shown: 'Passwords do not match' },
    { typed: { ...GOOD, passkey: '135', confirmPasskey: '135' }, field: 'Security Passkey', shown: 'Passkey must be 4 to 8 digits' },
    { typed: { ...GOOD, confirmPasskey: '135791' }, field: 'Confirm Passkey', shown: 'Passkeys do not match' },
  ])('$field: $shown', async ({ typed, field: label, shown }) => {
    const { onDone, field } = await fillIn(typed);
    expect(field(label)).toHaveAccessibleDescription(shown);
    expect(notices().getByText(shown)).toBeInTheDocument();
    expect(win.calls).toEqual([]);
    expect(onDone).not.toHaveBeenCalled();
    expect(field('Administrator Password')).toHaveValue(typed.password);
  });

  it('takes digits only for the passkey, at most eight', async () => {
    const { field } = await fillIn({ ...GOOD, passkey: '12-34 5678 9', confirmPasskey: '' });
    expect(field('Security Passkey')).toHaveValue('12345678');
  });
});

it('keeps the form when the core cannot store the choices', async () => {
  win.refuse('owner_credentials_set', 'Database is read-only');
  const { onDone, dialog, field } = await fillIn(GOOD);
  expect(await notices().findByText('Could not save the password and passkey: Database is read-only')).toBeInTheDocument();
  expect(onDone).not.toHaveBeenCalled();
  expect(field('Confirm Passkey')).toHaveValue('135790');
  expect(within(dialog).getByRole('button', { name: 'Save & Continue' })).toBeEnabled();
});

it('goes on to the sign-in, changing nothing, when the password was already chosen', async () => {
  win.refuse('owner_credentials_set', "The administrator's password is already chosen", 'denied');
  const { onDone } = await fillIn(GOOD);
  await waitFor(() => expect(onDone).toHaveBeenCalled());
  expect(notices().getByText(ALREADY_CHOSEN_NOTICE)).toBeInTheDocument();
});

it('"Skip" goes on without a call; Escape does not leave the step', async () => {
  const user = userEvent.setup();
  const onDone = vi.fn();
  renderView(<OwnerCredentialsDialog onDone={onDone} />);
  await user.keyboard('{Escape}');
  expect(onDone).not.toHaveBeenCalled();
  await user.click(screen.getByRole('button', { name: 'Skip' }));
  expect(onDone).toHaveBeenCalled();
  expect(win.calls).toEqual([]);
});
