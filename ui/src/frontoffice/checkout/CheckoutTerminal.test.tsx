import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { A4_INVOICE } from '../../documents/documentFixtures';
import { pageReload } from '../../lib/reloadInterface';
import { Refusal, withFakeWindow, type FakeWindow } from '../../test/fakeWindow';
import { healthyCore } from '../../test/fixtures';
import { renderApp } from '../../test/renderApp';
import type { CheckedInStay, CheckoutSession, Folio, Settlement } from './checkoutCommands';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));

const STAYS: CheckedInStay[] = [
  { bookingId: 'b1', reference: '260305-HTL-0001', guestName: 'Asha Rao', rooms: 'Room 101' },
  { bookingId: 'b2', reference: '260305-HTL-0002', guestName: 'Unknown Guest', rooms: 'Room 102' },
];
const SESSION: CheckoutSession = {
  checkOutDate: '2026-03-07',
  checkOutTime: '15:00',
  discount: 0,
  discountReason: '',
  narration: '',
  guestName: 'Asha Rao',
  guestEmail: '',
  guestPhone: '9876543210',
};
// The folio as the core prices it: the screen only shows it.
const folioOf = (s: Settlement): Folio => {
  const tabs = s.tabIds.includes('o1') ? 400 : 0;
  const total = 3000 - 5000 - s.discount;
  return {
    reference: '260305-HTL-0001',
    nights: 2,
    roomTotal: 3000,
    addonsTotal: 0,
    subtotal: 3000,
    advance: 5000,
    discount: s.discount,
    total,
    tabsTotal: tabs,
    netPayable: total + tabs,
    netLabel: total + tabs < 0 ? 'Refund Due' : 'Net Payable',
    openTabs: [{ id: 'o1', reference: '260306-HTL-0007-R', itemCount: 2, balance: 400 }],
    tabsSettled: tabs ? [{ reference: '260306-HTL-0007-R', amount: tabs }] : [],
    totalReceived: total + tabs,
  };
};

describe('Checkout Terminal', () => {
  it('opens the stay named in the route and shows what the core prices', async () => {
    const user = userEvent.setup();
    healthyCore(win).answer('checkout_list', STAYS).answer('checkout_start', SESSION).answerWith('checkout_folio', folioOf);
    renderApp('/billing?bookingId=b1');
    expect(await screen.findByText('Folio Reference: 260305-HTL-0001', {}, { timeout: 5000 })).toBeInTheDocument();
    expect(screen.getByText('Room Rent (2 Nights)')).toBeInTheDocument();
    expect(within(screen.getByTestId('net-payable')).getByText('Refund Due')).toBeInTheDocument();
    expect(within(screen.getByTestId('net-payable')).getByText('₹ 2,000')).toBeInTheDocument();

    await user.click(screen.getByRole('checkbox', { name: /260306-HTL-0007-R · 2 items/ }));
    expect(await screen.findByText('+400 will be added to net payable')).toBeInTheDocument();
    await user.type(screen.getByLabelText('Discount'), '50');
    expect(await screen.findByLabelText('Reason *')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'PAY LATER' }));
    expect(screen.getByRole('note')).toHaveTextContent('⚠ Pay Later — guest is leaving without settling.');
    await waitFor(() =>
      expect(win.lastCall('checkout_folio').args).toEqual({
        bookingId: 'b1',
        checkOutDate: '2026-03-07',
        checkOutTime: '15:00',
        discount: 50,
        tabIds: ['o1'],
      }),
    );
  });

  it('shows the empty list and the standby panel', async () => {
    healthyCore(win).answer('checkout_list', []);
    renderApp('/billing');
    expect(await screen.findByText('No checked-in guests')).toBeInTheDocument();
    expect(screen.getByText('Guests will appear here once they have been checked in from Reception.')).toBeInTheDocument();
    expect(screen.getByText('Terminal Standby')).toBeInTheDocument();
  });

  it('finalises one at a time, then asks about printing', async () => {
    const user = userEvent.setup();
    healthyCore(win).answer('checkout_list', STAYS).answer('checkout_start', SESSION).answerWith('checkout_folio', folioOf).hold('checkout_finalize');
    renderApp('/billing');
    await user.click(await screen.findByRole('button', { name: /Asha Rao/ }));
    await screen.findByText('Folio Reference: 260305-HTL-0001');
    await user.click(screen.getByRole('button', { name: 'Finalize Checkout' }));
    const busy = await screen.findByRole('button', { name: 'Processing…' });
    expect(busy).toBeDisabled();
    await user.click(busy);
    expect(win.argsOf('checkout_finalize')).toHaveLength(1);

    win.succeed(win.lastCall('checkout_finalize').callId, {
      booking: { id: 'b1' },
      entries: [],
      tabsSettled: 0,
      notice: 'Checkout complete — invoice posted to ledger',
      invoice: {},
    });
    expect(await notices().findByText('Checkout complete — invoice posted to ledger')).toBeInTheDocument();
    const question = await screen.findByRole('alertdialog', { name: 'Print invoice?' });
    expect(question).toHaveTextContent('Booking b1 is finalised. Would you like to print the invoice now?');
    await user.click(within(question).getByRole('button', { name: 'Skip' }));
    expect(await screen.findByText('Terminal Standby')).toBeInTheDocument();
  });

  it('keeps the chosen tabs and date when the preview closes and reads the folio again', async () => {
    const reload = vi.spyOn(pageReload, 'now').mockImplementation(() => {});
    const user = userEvent.setup();
    healthyCore(win)
      .answer('checkout_list', STAYS)
      .answer('checkout_start', SESSION)
      .answerWith('checkout_folio', folioOf)
      .answer('checkout_invoice', A4_INVOICE)
      .answer('message_body', 'Thank you');
    renderApp('/billing?bookingId=b1');
    const tab = await screen.findByRole('checkbox', { name: /260306-HTL-0007-R/ }, { timeout: 5000 });
    await user.click(tab);
    const date = screen.getByLabelText('Check-out Date');
    await user.clear(date);
    await user.type(date, '2026-03-08');
    await user.click(screen.getByRole('button', { name: 'Preview' }));
    const preview = await screen.findByTestId('checkout-preview');
    // The share message names what the guest hands over: the stay and the chosen tab.
    await waitFor(() => expect(win.lastCall('message_body').args).toMatchObject({ kind: 'invoice', total: 3000 - 5000 + 400 }));
    const listReads = win.argsOf('checkout_list').length;
    const folioReads = win.argsOf('checkout_folio').length;
    await user.click(within(preview).getByRole('button', { name: 'Close' }));

    await waitFor(() => expect(win.argsOf('checkout_folio').length).toBeGreaterThan(folioReads));
    expect(win.argsOf('checkout_list').length).toBeGreaterThan(listReads);
    expect(win.lastCall('checkout_folio').args).toMatchObject({ checkOutDate: '2026-03-08', tabIds: ['o1'] });
    await new Promise((resolve) => setTimeout(resolve, 150));
    expect(reload).not.toHaveBeenCalled();
    expect(screen.getByRole('checkbox', { name: /260306-HTL-0007-R/ })).toBeChecked();
    expect(screen.getByLabelText('Check-out Date')).toHaveValue('2026-03-08');
  });

  it('shows one folio refusal at a time while a date is typed, gone once the folio reads', async () => {
    healthyCore(win)
      .answer('checkout_list', STAYS)
      .answer('checkout_start', SESSION)
      .answerWith<Settlement>('checkout_folio', (s) =>
        s.checkOutDate < '2026-03-05' ? new Refusal(`Check-out cannot be before the check-in (${s.checkOutDate})`, 'invalid') : folioOf(s),
      );
    renderApp('/billing?bookingId=b1');
    const date = await screen.findByLabelText('Check-out Date', {}, { timeout: 5000 });
    fireEvent.change(date, { target: { value: '2026-03-01' } });
    expect(await notices().findByText('Check-out cannot be before the check-in (2026-03-01)')).toBeInTheDocument();
    fireEvent.change(date, { target: { value: '2026-03-02' } });
    expect(await notices().findByText('Check-out cannot be before the check-in (2026-03-02)')).toBeInTheDocument();
    expect(notices().queryByText(/2026-03-01/)).toBeNull();
    fireEvent.change(date, { target: { value: '2026-03-07' } });
    await waitFor(() => expect(notices().queryByText(/Check-out cannot be before/)).toBeNull());
  });

  it('shows a refusal as a warning and keeps the folio', async () => {
    const user = userEvent.setup();
    healthyCore(win)
      .answer('checkout_list', STAYS)
      .answer('checkout_start', SESSION)
      .answerWith('checkout_folio', folioOf)
      .refuse('checkout_finalize', 'Please enter a reason for the discount', 'invalid');
    renderApp('/billing?bookingId=b1');
    await user.click(await screen.findByRole('button', { name: 'Finalize Checkout' }));
    expect(await notices().findByText('Please enter a reason for the discount')).toBeInTheDocument();
    expect(screen.getByText('Folio Reference: 260305-HTL-0001')).toBeInTheDocument();
  });
});
