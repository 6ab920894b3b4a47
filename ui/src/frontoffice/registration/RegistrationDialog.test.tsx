import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { A4_INVOICE } from '../../documents/documentFixtures';
import { pageReload } from '../../lib/reloadInterface';
import { Refusal, withFakeWindow, type FakeWindow } from '../../test/fakeWindow';
import { renderView } from '../../test/renderApp';
import type { FormAnswer, Quote, RegistrationForm } from './registrationCommands';
import { RegistrationDialog } from './RegistrationDialog';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

const FORM: RegistrationForm = {
  bookingId: null,
  mode: 'Direct',
  roomIds: ['r1'],
  guest: {
    id: null,
    name: '',
    phone: '',
    email: '',
    idProofType: 'Aadhaar',
    idProofNo: '',
    idProofImage: '',
    address: '',
    pincode: '',
    vehicleNo: '',
  },
  arrivalDate: '2026-03-10',
  checkOutDate: '2026-03-11',
  arrivalTime: '12:00',
  checkOutTime: '11:00',
  advancePayment: null,
  paymentMode: 'Cash',
  members: { males: null, females: null, children: null },
  comingFrom: '',
  goingTo: '',
  purposeOfVisit: '',
  referenceBy: '',
  addons: {},
  discount: null,
  discountReason: '',
  narration: '',
};

const ANSWER: FormAnswer = {
  form: FORM,
  title: 'New Check-in',
  receiptLabel: 'Receipt No',
  receiptNo: '260310-HTL-0001',
  warning: null,
  status: null,
  passkeyRequired: false,
  rooms: [{ id: 'r1', number: '101', floor: '1st Floor', status: 'available', typeName: 'Deluxe', price: 2000, booked: false }],
  roomTypes: [{ id: 't1', name: 'Deluxe', price: 2000 }],
  addons: [],
};

// The core's count of nights: whole days from arrival to check-out.
const quoteOf = ({ form }: { form: RegistrationForm }): Quote => {
  const nights = (Date.parse(form.checkOutDate) - Date.parse(form.arrivalDate)) / 86_400_000;
  return { nights, roomCharges: 0, addonCharges: 0, serviceCharges: 0, total: 0, advance: 0, discount: 0, balance: 0 };
};

function openForm() {
  win.answer('auth_current_user', null).answerWith('registration_quote', quoteOf).answer('message_body', 'Thank you');
  renderView(
    <RegistrationDialog answer={ANSWER} readOnly={false} passkey={null} onClose={() => {}} onSaved={() => {}} onAdvanceReceipt={() => {}} />,
  );
  return userEvent.setup();
}

const lastQuotedForm = () => (win.lastCall('registration_quote').args as { form: RegistrationForm }).form;

describe('the registration form', () => {
  it('keeps the typed stay days in their field and shows the core’s nights beside them', async () => {
    const user = openForm();
    const days = screen.getByLabelText('Stay Days');
    await user.type(days, '2');
    await user.type(days, '3');
    expect(days).toHaveValue(23);
    await waitFor(() => expect(screen.getByTestId('stay-nights')).toHaveTextContent('23 Nights'));
    expect(lastQuotedForm().checkOutDate).toBe('2026-04-02');

    // A later arrival moves the check-out by the days typed; a chosen check-out empties them.
    await user.clear(screen.getByLabelText(/Arrival Date/));
    await user.type(screen.getByLabelText(/Arrival Date/), '2026-03-20');
    await waitFor(() => expect(lastQuotedForm()).toMatchObject({ arrivalDate: '2026-03-20', checkOutDate: '2026-04-12' }));
    expect(days).toHaveValue(23);
    await user.clear(screen.getByLabelText(/Expected Checkout Date/));
    await user.type(screen.getByLabelText(/Expected Checkout Date/), '2026-03-22');
    expect(days).toHaveValue(null);
    await waitFor(() => expect(screen.getByTestId('stay-nights')).toHaveTextContent('2 Nights'));
  });

  it('keeps what was typed when the preview closes, by its button or by printing', async () => {
    const reload = vi.spyOn(pageReload, 'now').mockImplementation(() => {});
    win.answer('registration_document', A4_INVOICE).answer('print_document', null);
    const user = openForm();
    await user.type(screen.getByLabelText(/Full Guest Name/), 'Ravi Kumar');

    await user.click(screen.getByRole('button', { name: 'Print Preview' }));
    await user.click(within(await screen.findByTestId('registration-preview')).getByRole('button', { name: 'Close' }));
    expect(screen.queryByTestId('registration-preview')).toBeNull();

    await user.click(screen.getByRole('button', { name: 'Print Preview' }));
    const preview = await screen.findByTestId('registration-preview');
    await user.click(within(preview).getByRole('button', { name: 'Execute Print' }));
    await waitFor(() => expect(win.argsOf('print_document')).toHaveLength(1));
    expect(screen.getByTestId('registration-preview')).toBeInTheDocument();
    await act(async () => win.endPrint(true));
    await waitFor(() => expect(screen.queryByTestId('registration-preview')).toBeNull());

    await new Promise((resolve) => setTimeout(resolve, 150));
    expect(reload).not.toHaveBeenCalled();
    expect(screen.getByLabelText(/Full Guest Name/)).toHaveValue('Ravi Kumar');
  });

  it('reserves rooms of a type and saves an overbooking only when the desk says so', async () => {
    win.answerWith('registration_save', (args: { confirmOverbook?: boolean }) =>
      args.confirmOverbook
        ? { booking: { id: 'b1' }, customer: {}, receipt: null, notices: [] }
        : new Refusal('Room type Deluxe is overbooked on 21 Mar 2026. Save anyway?', 'invalid'),
    );
    const user = openForm();
    await user.click(screen.getByRole('button', { name: 'Advance' }));
    await user.selectOptions(screen.getByLabelText('Room type'), 't1');
    await user.clear(screen.getByLabelText('Rooms'));
    await user.type(screen.getByLabelText('Rooms'), '2');
    await waitFor(() => expect(lastQuotedForm()).toMatchObject({ mode: 'Advance', roomIds: [], roomTypeId: 't1', roomCount: 2 }));
    await user.type(screen.getByLabelText(/Full Guest Name/), 'Ravi Kumar');
    await user.click(screen.getByRole('button', { name: 'Complete Registration' }));
    const question = await screen.findByRole('alertdialog', { name: 'Overbooked' });
    expect(question).toHaveTextContent('Room type Deluxe is overbooked on 21 Mar 2026. Save anyway?');
    await user.click(within(question).getByRole('button', { name: 'Save anyway' }));
    await waitFor(() => expect(win.lastCall('registration_save').args).toMatchObject({ confirmOverbook: true }));
    expect(win.argsOf('registration_save')[0]).not.toHaveProperty('confirmOverbook');
  });
});
