import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { COMPANY } from '../test/fixtures';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { renderView } from '../test/renderApp';
import { CompanyIdentityDialog } from './CompanyIdentityDialog';
import { cleanGstn, cleanPhone } from './companyInput';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

describe('input rules as typed', () => {
  it.each([
    ['98765 43210', '9876543210'],
    ['+91-98765-43210', '9198765432'],
    ['98-76 54 32 10 99', '9876543210'],
    ['phone', ''],
  ])('phone %j keeps %j', (typed, kept) => {
    expect(cleanPhone(typed)).toBe(kept);
  });

  it.each([
    ['22aaaaa0000a1z5', '22AAAAA0000A1Z5'],
    ['22 AAAAA-0000 A1Z5', '22AAAAA0000A1Z5'],
    ['22aaaaa0000a1z5extra', '22AAAAA0000A1Z5'],
    ['ü-ß/é', ''],
  ])('GSTN %j keeps %j', (typed, kept) => {
    expect(cleanGstn(typed)).toBe(kept);
  });
});

function openDialog() {
  const onComplete = vi.fn();
  renderView(<CompanyIdentityDialog onComplete={onComplete} />);
  const dialog = screen.getByTestId('company-identity-dialog');
  const field = (label: string) => within(dialog).getByLabelText(label);
  return { onComplete, dialog, field, submit: within(dialog).getByRole('button', { name: 'Initialize Application' }) };
}

const notice = (text: string) => within(screen.getByRole('status', { name: 'Notifications' })).findByText(text);

it('cleans the fields while typing and sends them as shown', async () => {
  const user = userEvent.setup();
  win.hold('company_identity_save');
  const { field, submit } = openDialog();
  await user.type(field('Company Name'), 'Hotel Lakeview');
  await user.type(field('Phone No.'), '+91 98765-43210');
  await user.type(field('GSTN (Optional)'), '08abcde1234f1z5');
  await user.type(field('Base Location'), '12 Lake Road{Enter}Udaipur');
  expect(field('Phone No.')).toHaveValue('9198765432');
  expect(field('GSTN (Optional)')).toHaveValue('08ABCDE1234F1Z5');

  await user.click(submit);
  expect(win.lastCall('company_identity_save').args).toEqual({
    name: 'Hotel Lakeview',
    phone: '9198765432',
    address: '12 Lake Road\nUdaipur',
    gstn: '08ABCDE1234F1Z5',
  });
  expect(screen.getByRole('button', { name: 'Configuring System...' })).toBeDisabled();
});

it('hands the saved record on and cannot be dismissed before that', async () => {
  const user = userEvent.setup();
  win.answer('company_identity_save', COMPANY);
  const { onComplete, field } = openDialog();
  await user.keyboard('{Escape}');
  expect(screen.getByTestId('company-identity-dialog')).toBeInTheDocument();
  await user.type(field('Company Name'), 'Hotel Lakeview{Enter}');
  await waitFor(() => expect(onComplete).toHaveBeenCalledWith(COMPANY));
});

describe('a refused save keeps the dialog open with what was typed', () => {
  it('shows the core’s validation as a warning', async () => {
    const user = userEvent.setup();
    win.refuse('company_identity_save', 'Please fill in all required fields', 'invalid');
    const { onComplete, field, submit } = openDialog();
    await user.type(field('Company Name'), 'Hotel Lakeview');
    await user.type(field('Phone No.'), '9876543210');
    await user.click(submit);

    const shown = await notice('Please fill in all required fields');
    expect(shown.closest('[data-kind]')).toHaveAttribute('data-kind', 'warn');
    expect(onComplete).not.toHaveBeenCalled();
    expect(field('Company Name')).toHaveValue('Hotel Lakeview');
    expect(submit).toBeEnabled();
  });

  it('reports any other failure in its own words and logs the cause', async () => {
    const user = userEvent.setup();
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    win.refuse('company_identity_save', 'Database is read-only');
    const { onComplete, field, submit } = openDialog();
    await user.type(field('Company Name'), 'Hotel Lakeview');
    await user.click(submit);

    const shown = await notice('Failed to save details. Please try again.');
    expect(shown.closest('[data-kind]')).toHaveAttribute('data-kind', 'error');
    expect(logged).toHaveBeenCalledWith('Failed to save company details:', expect.objectContaining({ message: 'Database is read-only' }));
    expect(onComplete).not.toHaveBeenCalled();
    expect(field('Company Name')).toHaveValue('Hotel Lakeview');
  });
});
