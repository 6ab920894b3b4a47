import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  ARTIFACTS,
  clickButton,
  cli,
  closeDialog,
  fill,
  launch,
  makeProfile,
  navigate,
  saveScreenshots,
  signIn,
  typeDate,
  waitForTestId,
  waitForText,
  waitForPrint,
} from './harness.mjs';

const localDate = (d) => `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;

function ok(answers) {
  for (const answer of answers) assert.ok(answer.ok, JSON.stringify(answer));
  return answers;
}

const dayMonthYear = (d) => localDate(d).split('-').reverse().join('/');
const folioShows = (page, text) =>
  page.waitForFunction((t) => document.querySelector('[data-testid="folio-lines"]')?.innerText.includes(t), { timeout: 15000 }, text);

async function openFolio(page, bookingId) {
  await navigate(page, `/billing?bookingId=${encodeURIComponent(bookingId)}`);
  await waitForText(page, 'Folio Reference:');
  await folioShows(page, 'Room Rent (1 Nights)');
}

test('a checked-in guest with an open tab is checked out with the tab and a discount', async () => {
  const profile = makeProfile();
  const prints = join(profile.root, 'prints');
  mkdirSync(prints, { recursive: true });
  profile.env.ROOMVALE_PRINT_TO_PDF_DIR = prints;
  const today = new Date();
  const tomorrow = new Date(today.getTime() + 24 * 3600 * 1000);

  // Registration and the restaurant write the stay and the tab as the desk would.
  const registered = ok(
    cli(profile, [
      { cmd: 'db_initialize' },
      { cmd: 'store_initialize' },
      { cmd: 'auth_login', args: { username: 'admin', password: 'tulip' } },
      {
        cmd: 'db_save',
        args: {
          key: 'companyDetails',
          value: { name: 'Sea Breeze Residency', phone: '9876543210', address: 'Beach Road, Puri', gstn: '21ABCDE1234F1Z5' },
        },
      },
      { cmd: 'db_save', args: { key: 'roomTypes', value: [{ id: 't1', name: 'Deluxe', price: 2500 }] } },
      { cmd: 'db_save', args: { key: 'rooms', value: [{ id: 'r101', number: '101', floor: '1st Floor', typeId: 't1', status: 'available' }] } },
      {
        cmd: 'db_save',
        args: { key: 'menuItems', value: [{ id: 'menu_1', name: 'Veg Biryani', category: 'Main Course', price: 320, isActive: true }] },
      },
      {
        cmd: 'registration_save',
        args: {
          form: {
            bookingId: null,
            mode: 'Direct',
            roomIds: ['r101'],
            guest: {
              id: null,
              name: 'Kiran Rao',
              phone: '9000011111',
              email: 'kiran@example.com',
              idProofType: 'Aadhaar',
              idProofNo: '123412341234',
              idProofImage: '',
              address: 'MG Road, Bhubaneswar',
              pincode: '',
              vehicleNo: '',
            },
            arrivalDate: localDate(today),
            checkOutDate: localDate(tomorrow),
            arrivalTime: '00:01',
            checkOutTime: '11:00',
            advancePayment: 1000,
            paymentMode: 'Cash',
            members: { males: 1, females: 1, children: 0 },
            comingFrom: 'Kolkata',
            goingTo: 'Puri',
            purposeOfVisit: 'Holiday',
            referenceBy: '',
            addons: {},
            discount: null,
            discountReason: '',
            narration: '',
          },
        },
      },
    ]),
  );
  const booking = registered.at(-1).result.booking;
  assert.equal(booking.status, 'checked-in');
  const placed = ok(
    cli(profile, [
      { cmd: 'store_initialize' },
      { cmd: 'auth_login', args: { username: 'admin', password: 'tulip' } },
      {
        cmd: 'restaurant_order_place',
        args: {
          type: 'inside',
          paymentType: 'postpaid',
          lines: [{ menuItemId: 'menu_1', qty: 2 }],
          bookingId: booking.id,
          customerName: 'Kiran Rao',
          customerPhone: '9000011111',
        },
      },
    ]),
  );
  const tab = placed.at(-1).result;
  assert.equal(tab.status, 'open');

  const app = await launch(profile);
  try {
    const { page } = app;
    // The CLI's sign-in is remembered; sign in only when the window asks.
    await page.waitForSelector('[data-testid="main-layout"], [data-testid="sign-in-form"]', { visible: true, timeout: 20000 });
    if (await page.$('[data-testid="sign-in-form"]')) await signIn(page, 'admin', 'tulip');
    await waitForTestId(page, 'main-layout');

    // The tab and a later check-out date chosen, then the preview and the invoice on paper.
    await openFolio(page, booking.id);
    const tabBox = await page.waitForSelector(`::-p-aria(${tab.reference} · 1 items ₹ 640)`, { visible: true, timeout: 15000 });
    await tabBox.click();
    await waitForText(page, '+640 will be added to net payable');
    const dayAfter = new Date(tomorrow.getTime() + 24 * 3600 * 1000);
    await typeDate(page, '::-p-aria(Check-out Date)', dayMonthYear(dayAfter));
    await page.waitForFunction(() => !document.querySelector('[data-testid="folio-lines"]').innerText.includes('Room Rent (1 Nights)'), {
      timeout: 15000,
    });
    const longerStay = await page.$eval('[data-testid="folio-lines"] dt', (rent) => rent.innerText);
    await clickButton(page, 'Preview');
    await waitForTestId(page, 'checkout-preview');
    await waitForText(page, 'Tax Invoice');
    await saveScreenshots(app, 'checkout-preview');
    await clickButton(page, 'Execute Print');
    const pdf = await waitForPrint(prints, 1);
    mkdirSync(ARTIFACTS, { recursive: true });
    copyFileSync(pdf, join(ARTIFACTS, 'checkout-invoice-preview.pdf'));
    // Closing it keeps both choices; the folio is read again with them.
    await closeDialog(page, 'checkout-preview', () => clickButton(page, 'Close'));
    assert.equal(await tabBox.evaluate((box) => box.checked), true);
    assert.equal(await page.$eval('::-p-aria(Check-out Date)', (field) => field.value), localDate(dayAfter));
    await folioShows(page, longerStay);
    await waitForText(page, '+640 will be added to net payable');

    // Back to today's check-out, with the tab still ticked and a discount.
    await typeDate(page, '::-p-aria(Check-out Date)', dayMonthYear(today));
    await folioShows(page, 'Room Rent (1 Nights)');
    await fill(page, '::-p-aria(Discount)', '500');
    await fill(page, '::-p-aria(Reason *)', 'Repeat guest — manager approved');
    // 2500 − 1000 advance − 500 discount + 640 tab
    await page.waitForFunction(() => document.querySelector('[data-testid="net-payable"]')?.innerText.includes('1,640'), { timeout: 15000 });
    await saveScreenshots(app, 'checkout-folio');

    // "Print Invoice" puts the discounted invoice on paper and posts nothing.
    await clickButton(page, 'Print Invoice');
    const invoicePdf = await waitForPrint(prints, 2);
    copyFileSync(invoicePdf, join(ARTIFACTS, 'checkout-invoice.pdf'));
    // The paper names what the guest pays: the stay, the tab, and both together.
    const paper = execFileSync('pdftotext', ['-layout', invoicePdf, '-'], { encoding: 'utf8' });
    for (const text of ['Restaurant bills settled', tab.reference, '₹640', 'Total received', '₹1,640']) {
      assert.ok(paper.includes(text), `the invoice shows ${text}`);
    }

    await clickButton(page, 'Finalize Checkout');
    await waitForText(page, 'Print invoice?');
    await waitForText(page, `Booking ${booking.id} is finalised. Would you like to print the invoice now?`);
    await waitForText(page, 'Checkout complete — 1 restaurant tab(s) settled');
    await clickButton(page, 'Skip');
    await waitForText(page, 'Terminal Standby');
    await waitForText(page, 'No checked-in guests');
    await saveScreenshots(app, 'checkout-done');

    // Reception shows the room waiting for housekeeping.
    await navigate(page, '/');
    await waitForTestId(page, 'room-101');
    await page.waitForFunction(() => document.querySelector('[data-testid="room-101"]')?.innerText.toLowerCase().includes('cleaning'), {
      timeout: 15000,
    });
    await saveScreenshots(app, 'checkout-reception-cleaning');
  } finally {
    await app.close();
  }

  // What the check-out stored, read back through the CLI.
  const [, bookings, rooms, orders, postings] = ok(
    cli(profile, [
      { cmd: 'store_initialize' },
      { cmd: 'db_get', args: { key: 'bookings' } },
      { cmd: 'db_get', args: { key: 'rooms' } },
      { cmd: 'db_get', args: { key: 'restaurantOrders' } },
      { cmd: 'db_get', args: { key: 'transactions' } },
    ]),
  ).map((answer) => answer.result);
  const stored = bookings.find((b) => b.id === booking.id);
  assert.equal(stored.status, 'checked-out');
  assert.equal(stored.totalBill, 1000);
  assert.equal(stored.discountReason, 'Repeat guest — manager approved');
  assert.equal(rooms.find((r) => r.id === 'r101').status, 'cleaning');
  assert.equal(orders.find((o) => o.id === tab.id).status, 'paid');
  const kinds = postings
    .filter((p) => p.metadata?.bookingId === booking.id || p.metadata?.settledViaBooking === booking.id)
    .map((p) => `${p.metadata.type}:${p.amount}`)
    .sort();
  assert.deepEqual(kinds, ['advance_received:1000', 'checkout_balance:1500', 'discount:500', 'restaurant_ar_payment:640']);
});
