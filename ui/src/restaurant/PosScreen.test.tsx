import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { healthyCore } from '../test/fixtures';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { renderApp } from '../test/renderApp';
import { A4_INVOICE } from '../documents/documentFixtures';
import type { CartLine, PosData, PricedCart, RestaurantOrder } from './orderCommands';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

const TAB: RestaurantOrder = {
  id: 'ord_1',
  reference: '260314-HTL-0001-R',
  type: 'outside',
  paymentType: 'postpaid',
  status: 'open',
  customerId: 'c1',
  items: [{ menuItemId: 'menu_tea', name: 'Tea', qty: 2, unitPrice: 20, taxPercent: 0, lineSubtotal: 40, lineTax: 0, lineTotal: 40, addedAt: '' }],
  subtotal: 40,
  tax: 0,
  discount: 0,
  total: 40,
  payments: [],
  amountPaid: 0,
  balance: 40,
  createdAt: '2026-03-14T04:30:00.000Z',
  customerName: 'Asha',
};

const DATA: PosData = {
  items: [
    { id: 'menu_tea', name: 'Tea', category: 'Drinks', price: 20, isActive: true, stockLink: '—' },
    { id: 'menu_bun', name: 'Bun', category: 'Bakery', price: 15, taxPercent: 5, isActive: true, stockLink: '—' },
  ],
  categories: ['Drinks', 'Bakery'],
  settings: { taxEnabled: true, kotPrintEnabled: false, defaultTaxPercent: 5, defaultPrintFormat: 'half_a4' },
  guests: [],
  openTabs: [TAB],
  userName: 'Administrator',
};

/** A stand-in pricing that marks its figures, so the view can only show what it was told. */
function priceFromCore({ lines, discount }: { lines: CartLine[]; discount: number | null }): PricedCart {
  const priced = lines.map((line) => ({
    menuItemId: line.menuItemId,
    name: line.menuItemId,
    qty: line.qty,
    unitPrice: 1,
    taxPercent: 0,
    lineSubtotal: 1000 + line.qty,
    lineTax: 0,
    lineTotal: 1000 + line.qty,
    addedAt: '',
  }));
  const subtotal = priced.reduce((sum, line) => sum + line.lineSubtotal, 0);
  return { lines: priced, subtotal, tax: 0, discount: discount ?? 0, total: subtotal - (discount ?? 0) };
}

// The screen is loaded lazily by the routes; loading it once up front keeps
// the first test's wait for its heading about the screen, not the import.
beforeAll(async () => {
  await import('./RestaurantScreen');
}, 60000);

beforeEach(() => {
  win = healthyCore(fakeWindow())
    .answer('restaurant_pos_data', DATA)
    .answerWith('restaurant_cart_price', priceFromCore)
    .answer('restaurant_customer_suggest', []);
});

async function openScreen() {
  const u = userEvent.setup();
  renderApp('/restaurant');
  expect(await screen.findByRole('tab', { name: 'Open Tabs (1)' }, { timeout: 15000 })).toBeInTheDocument();
  return u;
}

describe('the POS tab', () => {
  it('shows the cart as the core priced it and places the order with what was entered', async () => {
    const u = await openScreen();
    const pos = await screen.findByTestId('restaurant-pos', {}, { timeout: 15000 });
    await u.click(within(pos).getByRole('button', { name: /Tea/ }));
    await u.click(within(pos).getByRole('button', { name: /Tea/ }));
    await u.click(within(pos).getByRole('button', { name: /Bun/ }));
    await u.type(screen.getByLabelText('Discount ₹'), '5');
    await waitFor(() => expect(screen.getByTestId('pos-total')).toHaveTextContent('₹1998'));
    expect(win.lastCall('restaurant_cart_price').args).toEqual({
      lines: [
        { menuItemId: 'menu_tea', qty: 2 },
        { menuItemId: 'menu_bun', qty: 1 },
      ],
      discount: 5,
    });

    await u.type(screen.getByLabelText('Name'), 'Ravi');
    await u.selectOptions(screen.getByLabelText('Payment Mode'), 'Bank');
    win.refuse('restaurant_order_place', 'Total cannot be zero', 'invalid');
    await u.click(screen.getByRole('button', { name: 'Place & Settle' }));
    expect(await screen.findByText('Total cannot be zero')).toBeInTheDocument();
    expect(win.lastCall('restaurant_order_place').args).toMatchObject({
      type: 'outside',
      paymentType: 'prepaid',
      paymentMode: 'Bank',
      customerName: 'Ravi',
      customerId: '',
      discount: 5,
      lines: [
        { menuItemId: 'menu_tea', qty: 2 },
        { menuItemId: 'menu_bun', qty: 1 },
      ],
    });
  });

  it('shows a menu item added on the Menu tab when the POS is chosen again', async () => {
    const u = await openScreen();
    await screen.findByTestId('restaurant-pos', {}, { timeout: 15000 });
    win
      .answer('menu_list', {
        items: [],
        categories: [],
        effectiveCategories: [],
        defaultTaxPercent: 5,
        activeCount: 0,
        removedCount: 0,
        categoryCounts: {},
      })
      .answer('restaurant_stock_list', { items: [] });
    await u.click(screen.getByRole('tab', { name: 'Menu' }));
    await screen.findByTestId('restaurant-menu');
    const lassi = { id: 'menu_lassi', name: 'Lassi', category: 'Drinks', price: 60, isActive: true, stockLink: '—' };
    win.answer('restaurant_pos_data', { ...DATA, items: [...DATA.items, lassi] });
    await u.click(screen.getByRole('tab', { name: 'POS' }));
    expect(await within(await screen.findByTestId('restaurant-pos')).findByRole('button', { name: 'Add Lassi' })).toBeInTheDocument();
  });
});

describe('the tab dialog', () => {
  it('asks before recording more than the balance and records only when confirmed', async () => {
    const u = await openScreen();
    await u.click(screen.getByRole('tab', { name: 'Open Tabs (1)' }));
    await u.click(screen.getByRole('button', { name: 'Tab 260314-HTL-0001-R' }));
    const dialog = screen.getByRole('dialog', { name: 'Open Tab' });
    await u.type(within(dialog).getByLabelText('Amount'), '100');
    await u.click(within(dialog).getByRole('button', { name: 'Record' }));
    const question = await screen.findByRole('alertdialog', { name: 'Overpayment?' });
    expect(question).toHaveTextContent('Payment ₹100 exceeds balance ₹40.00. Record anyway?');
    await u.click(within(question).getByRole('button', { name: 'Cancel' }));
    expect(win.names).not.toContain('restaurant_tab_pay');
  });

  it('offers the kitchen ticket for the whole tab, and after items are added for those items only', async () => {
    win
      .answer('restaurant_tab_add_items', TAB)
      .answer('restaurant_order_document', A4_INVOICE)
      .answer('restaurant_order_share', { body: '', email: '', phone: '' });
    const u = await openScreen();
    await u.click(screen.getByRole('tab', { name: 'Open Tabs (1)' }));
    await u.click(screen.getByRole('button', { name: 'Tab 260314-HTL-0001-R' }));
    const dialog = screen.getByRole('dialog', { name: 'Open Tab' });
    expect(within(dialog).queryByRole('button', { name: 'Print KOT (added items)' })).toBeNull();
    await u.click(within(dialog).getByRole('button', { name: /^Bun/ }));
    await u.click(within(dialog).getByRole('button', { name: /^\+ Add 1 item/ }));
    await u.click(await within(dialog).findByRole('button', { name: 'Print KOT (added items)' }));
    // The tab held one line: the added ones begin at the second.
    await waitFor(() => expect(win.lastCall('restaurant_order_document').args).toEqual({ orderId: 'ord_1', type: 'kot', fromLine: 1 }));
    expect(win.argsOf('restaurant_order_document')).toContainEqual({ orderId: 'ord_1', type: '' });
  });
});
