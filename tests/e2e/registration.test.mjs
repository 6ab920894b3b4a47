import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  cli,
  clickButton,
  closeDialog,
  fill,
  launch,
  makeProfile,
  navigate,
  saveScreenshots,
  signIn,
  typeDate,
  waitForPrint,
  waitForTestId,
  waitForText,
} from './harness.mjs';

const DEFAULT_PASSKEY = '2468';

// Two free rooms and a breakfast that draws on a stock item. The company
// identity is on file, so the start-up goes straight to the sign-in form.
const HOTEL = {
  companyDetails: { name: 'Lotus Lake Inn', phone: '0484 2233445', address: 'MG Road, Kochi', gstn: '' },
  roomTypes: [{ id: 't1', name: 'Deluxe', price: 2000, features: [] }],
  rooms: [
    { id: 'r1', number: '101', floor: '1st Floor', typeId: 't1', status: 'available' },
    { id: 'r2', number: '102', floor: '1st Floor', typeId: 't1', status: 'available' },
  ],
  addons: [{ id: 'a1', name: 'Breakfast', category: 'F&B', price: 250, inventoryItemId: 'i1' }],
  inventory: [{ id: 'i1', name: 'Cereal', unit: 'pack', currentStock: 10, godownStock: { gd_main: 10 }, lastPrice: 40, ledgerId: 'l_cereal' }],
};

const aria = (name) => `::-p-aria(${name})`;

async function closeReceipt(page) {
  await closeDialog(page, 'advance-receipt', () => clickButton(page, 'Close'));
  await waitForTestId(page, 'arrivals-button');
}

const pad2 = (n) => String(n).padStart(2, '0');

// What the walk-in's form holds: the typed guest, the advance and the breakfast.
function typedForm(page) {
  return page.evaluate(() => {
    const form = document.querySelector('[data-testid="registration-form"]');
    const byLabel = (text) => {
      const label = [...form.querySelectorAll('label')].find((l) => l.textContent.trim() === text);
      return document.getElementById(label.htmlFor).value;
    };
    return {
      name: byLabel('Full Guest Name'),
      phone: byLabel('Primary Phone'),
      advance: byLabel('Advance Payment'),
      breakfast: form.querySelector('[data-testid="addon-Breakfast"] output').textContent,
    };
  });
}
const WALK_IN = { name: 'Ravi Kumar', phone: '9876543210', advance: '1500', breakfast: '1' };

async function typeGuest(page, name, phone) {
  await fill(page, aria('Full Guest Name'), name);
  await fill(page, aria('Primary Phone'), phone);
}

test('Registration: a walk-in with an advance and breakfast, then a reservation checked in from Arrivals', async () => {
  const profile = makeProfile();
  const prints = join(profile.root, 'prints');
  mkdirSync(prints, { recursive: true });
  profile.env.ROOMVALE_PRINT_TO_PDF_DIR = prints;
  const seeded = cli(profile, [{ cmd: 'db_initialize' }, ...Object.entries(HOTEL).map(([key, value]) => ({ cmd: 'db_save', args: { key, value } }))]);
  for (const answer of seeded) assert.ok(answer.ok, JSON.stringify(answer));
  const app = await launch(profile);
  const { page } = app;
  // What db.json holds now, read by the CLI (raw reads are not offered to the window).
  const stored = async (key) => {
    const [answer] = cli(profile, [{ cmd: 'db_get', args: { key } }]);
    assert.ok(answer.ok, JSON.stringify(answer));
    return answer.result;
  };
  try {
    await signIn(page, 'admin', 'tulip');
    await waitForTestId(page, 'room-101');

    // A walk-in from the free room 101.
    await (await waitForTestId(page, 'room-101')).click();
    await waitForTestId(page, 'registration-form');
    await typeGuest(page, 'Ravi Kumar', '98765 43210');
    await clickButton(page, 'More Breakfast');
    await fill(page, aria('Advance Payment'), '1500');
    await clickButton(page, 'ONLINE');
    await waitForText(page, 'Balance Amount');
    // Date fields read and take the day first (the window runs in en-IN).
    assert.equal(await page.evaluate(() => Intl.DateTimeFormat().resolvedOptions().locale), 'en-IN');
    const today = new Date();
    await typeDate(page, aria('Arrival Date'), `${pad2(today.getDate())}/${pad2(today.getMonth() + 1)}/${today.getFullYear()}`);
    const arrival = await page.$eval(aria('Arrival Date'), (field) => field.value);
    assert.equal(arrival, `${today.getFullYear()}-${pad2(today.getMonth() + 1)}-${pad2(today.getDate())}`);
    await saveScreenshots(app, 'registration-form');

    // The preview closes by its button and after printing; the form keeps what was typed.
    await clickButton(page, 'Print Preview');
    await waitForTestId(page, 'registration-preview');
    await closeDialog(page, 'registration-preview', () => clickButton(page, 'Close'));
    assert.deepEqual(await typedForm(page), WALK_IN);
    await clickButton(page, 'Print Preview');
    await waitForTestId(page, 'registration-preview');
    await closeDialog(page, 'registration-preview', () => clickButton(page, 'Execute Print'));
    await waitForPrint(prints, 1);
    assert.deepEqual(await typedForm(page), WALK_IN);
    await saveScreenshots(app, 'registration-form-after-preview');
    await clickButton(page, 'Complete Registration');
    const receipt = await waitForTestId(page, 'advance-receipt');
    assert.match(await receipt.evaluate((d) => d.innerText), /Advance Receipt[\s\S]*Ravi Kumar[\s\S]*₹1,500/);
    await saveScreenshots(app, 'registration-receipt');

    const [walkIn] = await stored('bookings');
    assert.equal(walkIn.status, 'checked-in');
    assert.equal((await stored('rooms')).find((r) => r.id === 'r1').status, 'occupied');
    assert.equal((await stored('inventory'))[0].currentStock, 9);
    const advance = (await stored('transactions')).find((t) => t.metadata?.type === 'advance_received');
    assert.equal(advance.amount, 1500);
    assert.equal(advance.paymentMode, 'Online');

    await closeReceipt(page);

    // A reservation through the check-in link: no room yet.
    await navigate(page, '/?checkin=true');
    await waitForTestId(page, 'registration-form');
    await clickButton(page, 'Advance');
    await waitForText(page, 'Room Allocation Deferred');
    await typeGuest(page, 'Meera Iyer', '9123456789');
    await fill(page, aria('Advance Payment'), '2000');
    await clickButton(page, 'Complete Registration');
    await waitForTestId(page, 'advance-receipt');
    await closeReceipt(page);

    // Arrivals: open it behind the passkey and check the guest in to 102.
    await (await waitForTestId(page, 'arrivals-button')).click();
    await waitForTestId(page, 'arrivals-panel');
    await waitForText(page, 'Meera Iyer');
    await saveScreenshots(app, 'registration-arrivals');
    const reservation = (await stored('bookings')).find((b) => b.status === 'advance');
    await (await waitForTestId(page, `arrival-${reservation.id}`)).click();
    await waitForTestId(page, 'passkey-dialog');
    await fill(page, 'input[placeholder="••••"]', DEFAULT_PASSKEY);
    await page.keyboard.press('Enter');
    await waitForTestId(page, 'registration-form');
    await waitForText(page, 'Update Check-in');
    await (await waitForTestId(page, 'pick-room-102')).click();
    await clickButton(page, 'Update');
    await waitForTestId(page, 'advance-receipt');

    const arrived = (await stored('bookings')).find((b) => b.id === reservation.id);
    assert.equal(arrived.status, 'checked-in');
    assert.deepEqual(arrived.roomIds, ['r2']);
    assert.equal((await stored('rooms')).find((r) => r.id === 'r2').status, 'occupied');
    const entries = (await stored('transactions')).filter((t) => t.metadata?.bookingId === reservation.id);
    assert.equal(entries.length, 1);
    assert.equal(entries[0].amount, 2000);
  } finally {
    await app.close();
    profile.cleanup();
  }
});
