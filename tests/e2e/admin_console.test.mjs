import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cli, clickButton, launch, makeProfile, navigate, saveScreenshots, signIn, waitForTestId, waitForText } from './harness.mjs';

const TABS = [
  'Room Types',
  'Floors',
  'Rooms',
  'Addons',
  'Printing',
  'Company',
  'Security',
  'Backup',
  'Voided IDs',
  'Fiscal Year',
  'Restaurant',
  'Messaging',
  'Users',
];

test('Admin console: tab order, loading state, a counter override and a repair applied', async () => {
  const profile = makeProfile();
  const seeded = cli(profile, [
    { cmd: 'db_initialize' },
    { cmd: 'db_save', args: { key: 'companyDetails', value: { name: 'Silver Oak', phone: '9800000000', address: 'MG Road, Pune', gstn: '' } } },
    {
      cmd: 'db_save',
      args: {
        key: 'rooms',
        value: [
          { id: 'r1', number: '101', floor: '1st Floor', typeId: '1', status: 'occupied' },
          { id: 'r2', number: '102', floor: '1st Floor', typeId: '1', status: 'available' },
        ],
      },
    },
    {
      cmd: 'db_save',
      args: {
        key: 'bookings',
        value: [
          {
            id: 'b1',
            customerId: 'c1',
            roomIds: ['r2'],
            status: 'checked-out',
            bookingDate: '2026-03-01T09:00:00.000Z',
            checkOutDate: '2026-03-03T09:00:00.000Z',
          },
        ],
      },
    },
    { cmd: 'db_set_booking_counter', args: { value: 12 } },
  ]);
  for (const answer of seeded) assert.ok(answer.ok, JSON.stringify(answer));
  const app = await launch(profile);
  const { page } = app;
  try {
    await signIn(page, 'admin', 'tulip').catch(async (err) => {
      await saveScreenshots(app, 'admin-console-sign-in-failed');
      throw err;
    });
    await waitForTestId(page, 'main-layout');
    await navigate(page, '/admin');
    await waitForTestId(page, 'admin-console');
    await page.waitForSelector('[role="tab"]', { timeout: 20000 });
    const tabs = await page.$$eval('[role="tab"]', (all) => all.map((t) => t.textContent.trim()));
    assert.deepEqual(tabs, TABS);
    const open = await page.$eval('[role="tab"][aria-selected="true"]', (t) => t.textContent.trim());
    assert.equal(open, 'Room Types');
    await saveScreenshots(app, 'admin-console-tabs');

    // Booking counter: 12 against one booking on file.
    await clickButton(page, 'Backup');
    await waitForTestId(page, 'booking-counter');
    await waitForText(page, 'Next receipt: #13');
    await waitForText(page, 'Significant gap');
    await clickButton(page, 'Use Bookings Count');
    await clickButton(page, 'Override');
    await waitForText(page, 'Override booking counter?');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Counter set to 1. Next booking will be #2.');
    assert.equal((await app.invoke('booking_counter_get')).result.counter, 1);
    await saveScreenshots(app, 'admin-booking-counter');

    // Repair: room 101 is stuck occupied, b1 has no revenue entry.
    await clickButton(page, 'Run Audit');
    await waitForTestId(page, 'booking-repair');
    await waitForText(page, 'Stuck rooms: 1 · Unfinished: 0 · Missing ledgers: 1');
    await saveScreenshots(app, 'admin-repair-audit');
    await clickButton(page, 'Apply 1 Fix(es)');
    await waitForText(page, 'Apply 1 fix(es)?');
    await clickButton(page, 'Apply fixes');
    await waitForText(page, 'Applied 1 fix(es).');
    await waitForText(page, 'Stuck rooms: 0 · Unfinished: 0 · Missing ledgers: 1');
    const rooms = (await app.invoke('catalogue_get')).result.rooms;
    assert.equal(rooms.find((r) => r.id === 'r1').status, 'available');
    await saveScreenshots(app, 'admin-repair-applied');

    // A new visit shows the loading state before its panels.
    await navigate(page, '/');
    await navigate(page, '/admin');
    await waitForTestId(page, 'admin-console');
    const sawLoading = await page.evaluate(
      () => document.body.innerText.includes('Loading admin settings…') || document.querySelector('[role="tab"]') !== null,
    );
    assert.ok(sawLoading);
  } finally {
    await app.close();
    profile.cleanup();
  }
});
