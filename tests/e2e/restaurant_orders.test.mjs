import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  ARTIFACTS,
  chooseOption,
  clickButton,
  cli,
  closeDialog,
  fill,
  launch,
  makeProfile,
  navigate,
  resizeWindow,
  saveScreenshots,
  signIn,
  waitForTestId,
  waitForText,
  waitForPrint,
} from './harness.mjs';

// Clicks the first button whose text contains `text` (for captions with emoji or brackets).
async function clickText(page, text) {
  await page.waitForFunction(
    (t) => [...document.querySelectorAll('button')].some((b) => b.innerText.includes(t) && !b.disabled),
    { timeout: 15000 },
    text,
  );
  await page.evaluate((t) => [...document.querySelectorAll('button')].find((b) => b.innerText.includes(t) && !b.disabled).click(), text);
}

// Closing a preview leaves the POS as it was, its lists read again.
async function closePreview(page) {
  await closeDialog(page, 'receipt-preview', () => clickButton(page, 'Close preview'));
  await waitForTestId(page, 'restaurant-pos');
}

// Where the order panel and its button sit in the window, and whether the page itself scrolls.
function orderPanel(page) {
  return page.evaluate(() => {
    const panel = document.querySelector('section[aria-label="Order"]').getBoundingClientRect();
    const place = [...document.querySelectorAll('section[aria-label="Order"] button')].at(-1);
    const content = document.querySelector('main');
    return {
      panelTop: panel.top,
      panelBottom: panel.bottom,
      place: place.innerText.trim(),
      placeBottom: place.getBoundingClientRect().bottom,
      height: window.innerHeight,
      pageScrolls: content.scrollHeight > content.clientHeight,
    };
  });
}

async function assertOrderPanelInView(page, app, width, height) {
  await resizeWindow(page, width, height);
  await page.waitForFunction(
    (h) => document.querySelector('section[aria-label="Order"]').getBoundingClientRect().bottom <= h,
    { timeout: 10000 },
    height,
  );
  const shown = await orderPanel(page);
  assert.equal(shown.place, 'Place & Settle');
  assert.ok(shown.panelTop >= 0 && shown.panelBottom <= shown.height && shown.placeBottom <= shown.height, JSON.stringify(shown));
  assert.equal(shown.pageScrolls, false, JSON.stringify(shown));
  await saveScreenshots(app, `restaurant-pos-${width}x${height}`);
}

test('a walk-in pays at the counter and a checked-in guest runs a tab to settlement', async () => {
  const profile = makeProfile();
  const prints = join(profile.root, 'prints');
  mkdirSync(prints, { recursive: true });
  profile.env.ROOMVALE_PRINT_TO_PDF_DIR = prints;
  const seeded = cli(profile, [
    { cmd: 'db_initialize' },
    {
      cmd: 'db_save',
      args: { key: 'companyDetails', value: { name: 'Sea Breeze Residency', phone: '9876543210', address: 'Beach Road, Puri', gstn: '' } },
    },
    {
      cmd: 'db_save',
      args: {
        key: 'menuItems',
        value: [
          { id: 'menu_1', name: 'Paneer Tikka', category: 'Starters', price: 250, taxPercent: 5, isActive: true },
          { id: 'menu_2', name: 'Masala Chai', category: 'Beverages', price: 30, isActive: true },
          { id: 'menu_3', name: 'Veg Biryani', category: 'Main Course', price: 320, taxPercent: 5, isActive: true },
        ],
      },
    },
    {
      cmd: 'db_save',
      args: { key: 'restaurantSettings', value: { taxEnabled: true, kotPrintEnabled: false, defaultTaxPercent: 5, defaultPrintFormat: 'half_a4' } },
    },
    { cmd: 'db_save', args: { key: 'customers', value: [{ id: 'cust_1', name: 'Kiran Rao', phone: '9000011111', email: '' }] } },
    { cmd: 'db_save', args: { key: 'rooms', value: [{ id: 'r101', number: '101', floorId: 'f1', typeId: 't1', status: 'occupied' }] } },
    {
      cmd: 'db_save',
      args: {
        key: 'bookings',
        value: [
          {
            id: 'BK-1',
            customerId: 'cust_1',
            roomIds: ['r101'],
            status: 'checked-in',
            checkInDate: '2026-03-14T06:30:00.000Z',
            checkOutDate: '2026-03-16T06:30:00.000Z',
          },
        ],
      },
    },
  ]);
  for (const answer of seeded) assert.ok(answer.ok, JSON.stringify(answer));

  const app = await launch(profile);
  try {
    const { page } = app;
    await signIn(page, 'admin', 'tulip');
    await waitForTestId(page, 'main-layout');
    await navigate(page, '/restaurant');
    await waitForTestId(page, 'restaurant-pos');

    // An item put on the menu shows on the POS as soon as the POS is chosen again.
    await clickButton(page, 'Menu');
    await waitForTestId(page, 'restaurant-menu');
    await clickButton(page, 'New Item');
    await fill(page, '::-p-aria(Name)', 'Sweet Lassi');
    await fill(page, '::-p-aria(Price (₹))', '90');
    await clickButton(page, 'Create item');
    await waitForText(page, 'Menu item created');
    await clickButton(page, 'POS');
    await waitForTestId(page, 'restaurant-pos');
    await page.waitForSelector('::-p-aria(Add Sweet Lassi)', { visible: true, timeout: 15000 });

    // A walk-in, prepaid, with a discount.
    await fill(page, '::-p-aria(Name)', 'Meera Iyer');
    await fill(page, '::-p-aria(Phone)', '9811122233');
    await clickButton(page, 'Add Paneer Tikka');
    await clickButton(page, 'Add Paneer Tikka');
    await clickButton(page, 'Add Masala Chai');
    await fill(page, '::-p-aria(Discount ₹)', '25');
    // 500 + 25 tax + 30 − 25
    await page.waitForFunction(() => document.querySelector('[data-testid="pos-total"]')?.innerText === '₹530', { timeout: 15000 });
    await saveScreenshots(app, 'restaurant-pos-cart');
    // The whole order panel and its button without scrolling the page, at both desk sizes.
    await assertOrderPanelInView(page, app, 1366, 768);
    await assertOrderPanelInView(page, app, 1280, 800);
    await clickButton(page, 'Place & Settle');
    await waitForTestId(page, 'receipt-preview');
    await waitForText(page, 'Food Bill');
    await saveScreenshots(app, 'restaurant-food-bill-preview');
    await clickButton(page, 'Print');
    const pdf = await waitForPrint(prints, 1);
    mkdirSync(ARTIFACTS, { recursive: true });
    copyFileSync(pdf, join(ARTIFACTS, 'restaurant-food-bill.pdf'));
    const walkIn = (await app.invoke('restaurant_order_history', { search: 'Meera', status: '' })).result.rows[0];
    assert.equal(walkIn.status, 'paid');
    assert.equal(walkIn.total, 530);
    await closePreview(page);

    // A tab for the checked-in guest.
    await waitForTestId(page, 'restaurant-pos');
    await clickText(page, 'Inside (Hotel Guest)');
    await chooseOption(page, 'Active Booking', 'Kiran Rao · Room 101 · BK-1');
    await clickText(page, 'Postpaid (Tab)');
    await clickButton(page, 'Add Veg Biryani');
    await page.waitForFunction(() => document.querySelector('[data-testid="pos-total"]')?.innerText === '₹336', { timeout: 15000 });
    await clickButton(page, 'Open Tab');
    await waitForTestId(page, 'receipt-preview');
    await waitForText(page, 'Tab Statement');
    await closePreview(page);

    const [tab] = (await app.invoke('restaurant_tabs_open', { bookingId: 'BK-1' })).result;
    assert.equal(tab.customerId, 'cust_1');
    await clickText(page, 'Open Tabs (1)');
    await clickButton(page, `Tab ${tab.reference}`);
    await waitForTestId(page, 'tab-dialog');
    await clickText(page, 'Masala Chai ₹30');
    await clickText(page, '+ Add 1 item(s) — ₹30');
    await waitForText(page, '1 item(s) added to tab');
    await waitForText(page, 'Outstanding ₹366');
    // The kitchen gets the added item alone, marked as an add-on, with no money on it.
    await clickButton(page, 'Print KOT (added items)');
    const kotPreview = await waitForTestId(page, 'kot-preview');
    await saveScreenshots(app, 'restaurant-kot-preview');
    await (await kotPreview.waitForSelector('::-p-aria(Print KOT)')).click();
    const kotPdf = await waitForPrint(prints, 2);
    copyFileSync(kotPdf, join(ARTIFACTS, 'restaurant-kot.pdf'));
    const kot = execFileSync('pdftotext', ['-layout', kotPdf, '-'], { encoding: 'utf8' });
    assert.match(kot, /kitchen order ticket/i);
    for (const text of ['ADD-ON', tab.reference, 'Masala Chai', 'Inside — Room 101']) {
      assert.ok(kot.includes(text), `the ticket shows ${text}`);
    }
    assert.ok(!kot.includes('Veg Biryani') && !kot.includes('₹'), 'only the added item, and no amounts');
    await closeDialog(page, 'receipt-preview', () => clickButton(page, 'Close preview'));
    await waitForTestId(page, 'tab-dialog');
    await fill(page, '::-p-aria(Amount)', '100');
    await clickButton(page, 'Record');
    await waitForText(page, 'Payment ₹100 recorded — balance ₹266.00');
    await saveScreenshots(app, 'restaurant-tab-dialog');
    await clickButton(page, 'Settle full balance');
    await clickButton(page, 'Record');
    await waitForText(page, 'Tab settled — ₹266 received');
    await waitForText(page, 'No open tabs');
    await saveScreenshots(app, 'restaurant-open-tabs-empty');

    await clickButton(page, 'History');
    await waitForTestId(page, 'restaurant-history');
    await page.waitForFunction(
      (ref) =>
        [...document.querySelectorAll('table[aria-label="Order history"] tbody tr')].some(
          (tr) => tr.innerText.includes(ref) && tr.innerText.includes('Paid'),
        ),
      { timeout: 15000 },
      tab.reference,
    );
    await saveScreenshots(app, 'restaurant-history');
    const settled = (await app.invoke('restaurant_order_history', { search: tab.reference, status: 'paid' })).result.rows[0];
    assert.equal(settled.amountPaid, 366);
    assert.equal(settled.balance, 0);
  } finally {
    await app.close();
  }
});
