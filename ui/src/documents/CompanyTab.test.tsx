import { screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it } from 'vitest';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { COMPANY } from '../test/fixtures';
import { renderView } from '../test/renderApp';
import { CompanyTab } from './CompanyTab';
import type { CompanyDetails } from './preparedDocument';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

const LABELS = { name: 'Company Name', phone: 'Phone No.', gstn: 'GSTN', address: 'Detailed Address' } as const;
const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));

function shown(): CompanyDetails {
  const value = (label: string) => (screen.getByLabelText(label) as HTMLInputElement).value;
  return { name: value(LABELS.name), phone: value(LABELS.phone), address: value(LABELS.address), gstn: value(LABELS.gstn) };
}

describe('the Company tab', () => {
  it.each<[string, CompanyDetails | null, CompanyDetails]>([
    ['the stored details', COMPANY, COMPANY],
    ['empty fields while the hotel has none', null, { name: '', phone: '', address: '', gstn: '' }],
  ])('shows %s', async (_, stored, expected) => {
    win.answer('company_details_get', stored);
    renderView(<CompanyTab readOnly={false} />);
    expect(screen.getByRole('heading', { name: 'Company Identity' })).toBeInTheDocument();
    expect(screen.getByText('Update your business details and GST credentials')).toBeInTheDocument();
    await screen.findByLabelText(LABELS.name);
    expect(shown()).toEqual(expected);
    expect(screen.getByLabelText(LABELS.address).tagName).toBe('TEXTAREA');
  });

  it('stores the texts exactly as typed, even empty or unusual ones', async () => {
    const user = userEvent.setup();
    win.answer('company_details_get', COMPANY);
    win.answerWith<CompanyDetails>('company_details_save', (details) => details);
    renderView(<CompanyTab readOnly={false} />);
    const phone = await screen.findByLabelText(LABELS.phone);
    await user.clear(screen.getByLabelText(LABELS.name));
    await user.clear(phone);
    await user.type(phone, '+91 (0) 294-241');
    await user.clear(screen.getByLabelText(LABELS.gstn));
    await user.type(screen.getByLabelText(LABELS.gstn), 'gst pending');
    await user.type(screen.getByLabelText(LABELS.address), '{Enter}Near the ghats');
    await user.click(screen.getByRole('button', { name: 'Update Business Profile' }));

    expect(win.lastCall('company_details_save').args).toEqual({
      name: '',
      phone: '+91 (0) 294-241',
      gstn: 'gst pending',
      address: `${COMPANY.address}\nNear the ghats`,
    });
    expect(await notices().findByText('Company details updated')).toBeInTheDocument();
  });

  it('loads and saves exactly the four texts, whatever else the stored record holds', async () => {
    const user = userEvent.setup();
    win.answer('company_details_get', { name: 'Lakeview', phone: 9876543210, address: '12 Lake Road', note: 'old field' });
    win.answerWith<CompanyDetails>('company_details_save', (details) => details);
    renderView(<CompanyTab readOnly={false} />);
    await screen.findByLabelText(LABELS.name);
    const expected = { name: 'Lakeview', phone: '', address: '12 Lake Road', gstn: '' };
    expect(shown()).toEqual(expected);
    await user.click(screen.getByRole('button', { name: 'Update Business Profile' }));
    expect(win.lastCall('company_details_save').args).toEqual(expected);
    expect(await notices().findByText('Company details updated')).toBeInTheDocument();
  });

  it('keeps what is typed while a save is running', async () => {
    const user = userEvent.setup();
    win.answer('company_details_get', COMPANY);
    renderView(<CompanyTab readOnly={false} />);
    const name = await screen.findByLabelText(LABELS.name);
    await user.click(screen.getByRole('button', { name: 'Update Business Profile' }));
    await user.type(name, ' & Spa');
    win.succeed(win.lastCall('company_details_save').callId, COMPANY);
    expect(await notices().findByText('Company details updated')).toBeInTheDocument();
    expect(name).toHaveValue(`${COMPANY.name} & Spa`);
  });

  it('keeps what was typed when saving fails', async () => {
    const user = userEvent.setup();
    win.answer('company_details_get', COMPANY).refuse('company_details_save', 'Database is read-only');
    renderView(<CompanyTab readOnly={false} />);
    const name = await screen.findByLabelText(LABELS.name);
    await user.type(name, ' & Spa{Enter}');
    expect(await notices().findByText('Save failed: Database is read-only')).toBeInTheDocument();
    expect(name).toHaveValue(`${COMPANY.name} & Spa`);
    expect(screen.getByRole('button', { name: 'Update Business Profile' })).toBeEnabled();
  });

  it('is read-only without manage_settings', async () => {
    win.answer('company_details_get', COMPANY);
    renderView(<CompanyTab readOnly />);
    await screen.findByLabelText(LABELS.name);
    for (const label of Object.values(LABELS)) expect(screen.getByLabelText(label)).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Update Business Profile' })).toBeDisabled();
  });
});
