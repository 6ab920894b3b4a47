import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  cli,
  clickButton,
  closeAndAwaitReload,
  fill,
  launch,
  makeProfile,
  navigate,
  saveScreenshots,
  signIn,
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
  await closeAndAwaitReload(page, () => clickButton(page, 'Close'));
  await waitForTestId(page, 'arrivals-button');
}

async function typeGuest(page, name, phone) {
  await fill(page, aria('Full Guest Name'), name);
  await fill(page, aria('Primary Phone'), phone);
}

test('Registration: a walk-in with an advance and breakfast, then a reservation checked in from Arrivals', async () => {
  const profile = makeProfile();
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
    await saveScreenshots(app, 'registration-form');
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
