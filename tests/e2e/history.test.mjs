import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  answerSaveDialog,
  cli,
  clickButton,
  fill,
  launch,
  makeProfile,
  navigate,
  saveScreenshots,
  signIn,
  waitForTestId,
  waitForText,
} from './harness.mjs';

const today = new Date();
const daysAgo = (days, hour) => new Date(today.getFullYear(), today.getMonth(), today.getDate() - days, hour, 0, 0).toISOString();

function stay(id, customerId, roomIds, outDaysAgo, extra = {}) {
  return {
    id,
    customerId,
    roomIds,
    status: 'checked-out',
    bookingDate: daysAgo(outDaysAgo + 2, 9),
    checkInDate: daysAgo(outDaysAgo + 2, 14),
    checkInTime: '14:00',
    checkOutDate: daysAgo(outDaysAgo, 11),
    checkOutTime: '11:00',
    advancePayment: 1000,
    advancePaymentMode: 'Cash',
    paymentMode: 'Bank',
    totalBill: 3000,
    discount: 0,
    addons: [],
    services: [],
    ...extra,
  };
}

const HOTEL = {
  companyDetails: { name: 'Silver Oak', phone: '9800000000', address: 'MG Road, Pune', gstn: '' },
  rooms: [
    { id: 'r1', number: '101', floor: '1st Floor', typeId: '1', status: 'available' },
    { id: 'r2', number: '301', floor: '3rd Floor', typeId: '2', status: 'available' },
  ],
  customers: [
    { id: 'c1', name: 'Asha Rao', phone: '9876543210' },
    { id: 'c2', name: 'Bela Sen', phone: '9000000001' },
  ],
  bookings: [stay('B-0001', 'c1', ['r1'], 0), stay('B-0002', 'c2', ['r2'], 40), stay('B-0003', 'gone', ['r1'], 400)],
  transactions: [
    {
      id: 't1',
      date: daysAgo(2, 9),
      voucherType: 'Receipt',
      type: 'Income',
      ledgerId: 'l3',
      category: 'Advance',
      amount: 1000,
      isDebit: false,
      paymentMode: 'Cash',
      description: 'Advance',
      metadata: { bookingId: 'B-0001', type: 'advance_received' },
    },
    {
      id: 't2',
      date: daysAgo(0, 11),
      voucherType: 'Receipt',
      type: 'Income',
      ledgerId: 'l3',
      category: 'Checkout Balance',
      amount: 3000,
      isDebit: false,
      paymentMode: 'Bank',
      description: 'Balance',
      metadata: { bookingId: 'B-0001', type: 'checkout_balance' },
    },
  ],
};

const rowIds = (page) => page.$$eval('[data-testid^="history-row-"]', (rows) => rows.map((r) => r.dataset.testid.replace('history-row-', '')));

test('History: filter, sort, CSV export, delete behind the passkey, restore from Voided IDs', async () => {
  const profile = makeProfile();
  const seeded = cli(profile, [{ cmd: 'db_initialize' }, ...Object.entries(HOTEL).map(([key, value]) => ({ cmd: 'db_save', args: { key, value } }))]);
  for (const answer of seeded) assert.ok(answer.ok, JSON.stringify(answer));
  const app = await launch(profile);
  const { page } = app;
  try {
    await signIn(page, 'admin', 'tulip').catch(async (err) => {
      await saveScreenshots(app, 'history-sign-in-failed');
      throw err;
    });
    await waitForTestId(page, 'main-layout');
    assert.ok((await app.invoke('passkey_set', { passkey: '4321' })).ok);
    await navigate(page, '/');
    await waitForTestId(page, 'reception');
    await clickButton(page, 'History');
    await waitForTestId(page, 'history');
    await waitForText(page, '3 Records');
    assert.deepEqual(await rowIds(page), ['B-0001', 'B-0002', 'B-0003']);
    await saveScreenshots(app, 'history-all');

    // Sort by guest: the booking without a guest record stays last both ways.
    await clickButton(page, 'Guest Name');
    await page.waitForFunction(() => document.querySelector('th[aria-sort="ascending"]'));
    assert.deepEqual(await rowIds(page), ['B-0001', 'B-0002', 'B-0003']);
    await clickButton(page, 'Guest Name');
    await page.waitForFunction(() => document.querySelector('th[aria-sort="descending"]'));
    await page.waitForFunction(() => document.querySelector('[data-testid^="history-row-"]')?.dataset.testid === 'history-row-B-0002');
    assert.deepEqual(await rowIds(page), ['B-0002', 'B-0001', 'B-0003']);
    await clickButton(page, 'Guest Name');

    // Range and search.
    await clickButton(page, 'Today');
    await waitForText(page, '1 Records');
    await clickButton(page, 'All');
    await fill(page, 'input[aria-label="Search history"]', '301');
    await waitForText(page, '1 Records');
    assert.deepEqual(await rowIds(page), ['B-0002']);
    await fill(page, 'input[aria-label="Search history"]', 'nobody');
    await waitForText(page, 'No records match the selected filters');
    await saveScreenshots(app, 'history-filtered');

    // CSV of the whole history.
    await fill(page, 'input[aria-label="Search history"]', 'B-000');
    await waitForText(page, '3 Records');
    const csv = join(profile.root, 'history.csv');
    await clickButton(page, 'CSV'); // titled "Export as CSV"
    answerSaveDialog('Save CSV export', csv);
    await waitForText(page, 'Exported 3 rows');
    const text = readFileSync(csv, 'utf8');
    assert.ok(text.startsWith('\uFEFFBooking ID,Guest Name,Phone'));
    assert.match(text, /B-0001,Asha Rao,9876543210/);
    assert.match(text, /B-0003,Unknown,/);

    // Delete B-0001: a wrong passkey first, then the right one.
    const row = await page.waitForSelector('[data-testid="history-row-B-0001"] button[title="Delete"]');
    await row.click();
    await waitForTestId(page, 'passkey-dialog');
    await fill(page, '[data-testid="passkey-dialog"] input', '0000');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Incorrect security passkey');
    await saveScreenshots(app, 'history-delete-refused');
    await fill(page, '[data-testid="passkey-dialog"] input', '4321');
    await clickButton(page, 'Confirm Delete');
    await waitForText(page, 'Deleted booking B-0001');
    await waitForText(page, '2 Records');
    const [afterDelete] = cli(profile, [{ cmd: 'db_get', args: { key: 'transactions' } }]);
    assert.equal(afterDelete.result.length, 0);

    // Restore it from the console's Voided IDs tab.
    await navigate(page, '/admin');
    await waitForTestId(page, 'admin-console');
    await clickButton(page, 'Voided IDs');
    await waitForTestId(page, 'void-B-0001');
    await waitForText(page, 'was Asha Rao — 2 ledger entries removed');
    await saveScreenshots(app, 'voided-ids-open');
    const restore = await page.waitForSelector('[data-testid="void-B-0001"] ::-p-aria(Restore)');
    await restore.click();
    await waitForText(page, 'Restore booking?');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Restored B-0001 — ledger refreshed');
    await waitForText(page, 'No unresolved gaps');
    await saveScreenshots(app, 'voided-ids-restored');
    const postings = cli(profile, [{ cmd: 'db_get', args: { key: 'transactions' } }])[0].result;
    assert.deepEqual(
      postings.map((t) => [t.metadata.type, t.amount]),
      [
        ['advance_received', 1000],
        ['checkout_balance', 3000],
      ],
    );

    await navigate(page, '/');
    await clickButton(page, 'History');
    await waitForText(page, '3 Records');
    assert.ok((await rowIds(page)).includes('B-0001'));
    await saveScreenshots(app, 'history-restored');

    // Row actions: Edit is marked as needing the passkey; Print Preview opens
    // the booking read-only with the checked-out stay's invoice over it.
    await page.waitForSelector('[data-testid="history-row-B-0001"] button[title="Edit (requires passkey)"]');
    const preview = await page.waitForSelector('[data-testid="history-row-B-0001"] button[title="Print Preview"]');
    await preview.click();
    await waitForTestId(page, 'registration-preview');
    await waitForText(page, 'Live Registration Preview');
    assert.equal(await page.$('[data-testid="registration-form"] ::-p-aria(Update)'), null);
    await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running'));
    await saveScreenshots(app, 'history-print-preview');
  } finally {
    await app.close();
    profile.cleanup();
  }
});
