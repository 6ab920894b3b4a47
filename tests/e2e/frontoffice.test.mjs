import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  answerSaveDialog,
  cli,
  clickButton,
  closeDialog,
  fill,
  launch,
  makeProfile,
  navigate,
  saveScreenshots,
  signIn,
  waitForTestId,
  waitForText,
} from './harness.mjs';

const iso = (day, hour = 12) => new Date(2026, 2, day, hour, 0, 0).toISOString();

function stay(id, customerId, roomIds, status, day, nights = 2) {
  return {
    id,
    customerId,
    roomIds,
    status,
    bookingDate: iso(day, 9),
    checkInDate: iso(day, 14),
    checkInTime: '14:00',
    checkOutDate: iso(day + nights, 11),
    checkOutTime: '11:00',
    members: { males: 1, females: 1, children: 0 },
    advancePayment: 1000,
    advancePaymentMode: 'Cash',
    addons: [],
    services: [],
  };
}

// A small hotel: a free room, a checked-in room, one being cleaned, one in
// maintenance and one left occupied by an interrupted check-out.
const HOTEL = {
  companyDetails: { name: 'Sea Breeze Residency', phone: '06752 223344', address: 'Beach Road, Puri', gstn: '' },
  rooms: [
    { id: 'r1', number: '101', floor: '1st Floor', typeId: '1', status: 'available' },
    { id: 'r2', number: '102', floor: '1st Floor', typeId: '2', status: 'occupied' },
    { id: 'r3', number: '201', floor: '2nd Floor', typeId: '2', status: 'cleaning' },
    { id: 'r4', number: '202', floor: '2nd Floor', typeId: '3', status: 'maintenance', maintenanceNote: 'AC not cooling' },
    { id: 'r5', number: '301', floor: '3rd Floor', typeId: '3', status: 'occupied' },
  ],
  customers: [
    {
      id: 'c1',
      name: 'Asha Rao',
      phone: '9876543210',
      email: 'asha@example.com',
      idProofType: 'Aadhaar',
      idProofNo: 'XY-4455-12',
      address: 'Pune',
      pincode: '411001',
      vehicleNo: '',
      idProofImage: '',
    },
    {
      id: 'c2',
      name: 'Bela Sen',
      phone: '9000000001',
      email: '',
      idProofType: 'Passport',
      idProofNo: 'P778899',
      address: '',
      pincode: '',
      vehicleNo: '',
      idProofImage: '',
    },
  ],
  bookings: [
    { ...stay('260310-HTL-0003', 'c1', ['r2'], 'checked-in', 10) },
    { ...stay('260305-HTL-0002', 'c1', ['r5'], 'checked-out', 5), paymentMode: 'Bank', totalBill: 9000 },
    { ...stay('260301-HTL-0001', 'c2', ['r1'], 'checked-out', 1, 1), paymentMode: 'Cash', totalBill: 0 },
  ],
};

// A local day `offset` days from today: "yyyy-MM-dd", or the instant at `hour` o'clock.
function dayAhead(offset, hour) {
  const at = new Date();
  at.setDate(at.getDate() + offset);
  at.setHours(hour ?? 12, 0, 0, 0);
  if (hour !== undefined) return at.toISOString();
  const pad = (n) => String(n).padStart(2, '0');
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
}

// Reservations by room type: `count` rooms of `typeId` from `arrival` days ahead for `nights`.
const reservation = (id, typeId, count, arrival, nights) => ({
  ...stay(id, 'c2', [], 'advance', 1),
  roomTypeId: typeId,
  roomCount: count,
  checkInDate: dayAhead(arrival, 14),
  checkOutDate: dayAhead(arrival + nights, 11),
});

// Tonight the last free room of type 2 (the other is in house); three rooms of type 3, which has two, two and three days ahead.
const RESERVED_HOTEL = {
  ...HOTEL,
  bookings: [...HOTEL.bookings, reservation('261201-HTL-0004', '2', 1, 0, 1), reservation('261201-HTL-0005', '3', 3, 2, 2)],
};

function seed(profile, hotel) {
  const answers = cli(profile, [
    { cmd: 'db_initialize' },
    ...Object.entries(hotel).map(([key, value]) => ({ cmd: 'db_save', args: { key, value } })),
  ]);
  for (const answer of answers) assert.ok(answer.ok, JSON.stringify(answer));
}

async function withHotel(run, hotel = HOTEL) {
  const profile = makeProfile();
  seed(profile, hotel);
  const app = await launch(profile);
  try {
    await signIn(app.page, 'admin', 'tulip');
    await waitForTestId(app.page, 'main-layout');
    await run(app, profile);
  } finally {
    await app.close();
    profile.cleanup();
  }
}

// What db.json holds now, read by the CLI (raw reads are not offered to the window).
function stored(profile, key) {
  const [answer] = cli(profile, [{ cmd: 'db_get', args: { key } }]);
  assert.ok(answer.ok, JSON.stringify(answer));
  return answer.result;
}

async function rooms(app) {
  const answer = await app.invoke('catalogue_get');
  return answer.result.rooms;
}

// The availability grid as shown: the first night's day, each type's name and its cells' texts.
function shownAvailability(page) {
  return page.$eval('[data-testid="availability-grid"]', (grid) => ({
    from: grid.querySelector('th[data-date]').dataset.date,
    types: [...grid.querySelectorAll('tbody tr')].map((row) => ({
      name: row.querySelector('.rv-availability__type-name').textContent,
      cells: [...row.querySelectorAll('td')].map((cell) => cell.textContent),
    })),
  }));
}

// What the grid should show for the core's own answer from `from`.
async function coreAvailability(app, from) {
  const answer = await app.invoke('availability_chart', { from, days: 14 });
  assert.ok(answer.ok, JSON.stringify(answer));
  const shown = (free) => (free > 0 ? String(free) : free === 0 ? 'Full' : `\u2212${-free} over`);
  return { from, types: answer.result.types.map((type) => ({ name: type.name, cells: type.free.map(shown) })) };
}

async function availabilityFrom(app, from) {
  await app.page.waitForFunction(
    (day) => document.querySelector('[data-testid="availability-grid"] th[data-date]')?.dataset.date === day,
    { timeout: 10000 },
    from,
  );
  assert.deepEqual(await shownAvailability(app.page), await coreAvailability(app, from));
}

test('Reception: filter, flag and clear a room, repair the stuck one; Availability a fortnight ahead; Admin: add a type and a room, delete behind the passkey', async () => {
  await withHotel(async (app, profile) => {
    const { page } = app;
    await waitForTestId(page, 'reception');
    await waitForTestId(page, 'room-301');
    await saveScreenshots(app, 'reception-grid');

    // Filter: only the room being cleaned.
    await page.click('.rv-chip--cleaning');
    await page.waitForFunction(() => !document.querySelector('[data-testid="room-101"]'), { timeout: 10000 });
    await waitForTestId(page, 'room-201');
    await page.click('.rv-chip--all');

    // Flag 201 for maintenance, then clear 202.
    await page.click('[data-testid="room-201"]');
    await waitForTestId(page, 'housekeeping-dialog');
    await waitForText(page, 'Room 201 — Housekeeping');
    await fill(page, '[data-testid="housekeeping-dialog"] input', 'Tap leaking');
    await waitForText(page, 'Will be flagged for maintenance (red)');
    await saveScreenshots(app, 'reception-housekeeping');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.querySelector('[data-testid="housekeeping-dialog"]'), { timeout: 10000 });
    await waitForText(page, 'Tap leaking');
    assert.equal((await rooms(app)).find((r) => r.id === 'r3').status, 'maintenance');

    await page.click('[data-testid="room-202"]');
    await waitForTestId(page, 'housekeeping-dialog');
    const note = await page.$eval('[data-testid="housekeeping-dialog"] input', (el) => el.value);
    assert.equal(note, 'AC not cooling');
    await fill(page, '[data-testid="housekeeping-dialog"] input', ' ');
    await clickButton(page, '✓ Mark as Available');
    await page.waitForFunction(() => !document.querySelector('[data-testid="housekeeping-dialog"]'), { timeout: 10000 });
    const cleared = (await rooms(app)).find((r) => r.id === 'r4');
    assert.equal(cleared.status, 'available');
    assert.equal(cleared.maintenanceNote, undefined);

    // A free room is taken out of order from the button beside its card.
    await clickButton(page, 'Mark room 101 for maintenance');
    await waitForText(page, 'Room 101 — Mark for Maintenance');
    await fill(page, '[data-testid="housekeeping-dialog"] input', 'Window latch broken');
    await saveScreenshots(app, 'reception-mark-maintenance');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.querySelector('[data-testid="housekeeping-dialog"]'), { timeout: 10000 });
    await waitForText(page, 'Window latch broken');
    const flagged = (await rooms(app)).find((r) => r.id === 'r1');
    assert.equal(flagged.status, 'maintenance');
    assert.equal(flagged.maintenanceNote, 'Window latch broken');

    // 301 is occupied with no checked-in booking: the repair question, then the reset.
    await page.click('[data-testid="room-301"]');
    await waitForText(page, 'Room 301 is in an inconsistent state');
    await waitForText(page, 'Last booking: 260305-HTL-0002');
    await saveScreenshots(app, 'reception-stuck-room');
    await clickButton(page, 'Reset to Available');
    await waitForText(page, 'Room 301 is now available');
    assert.equal((await rooms(app)).find((r) => r.id === 'r5').status, 'available');
    assert.ok(
      stored(profile, 'auditLogs').some((e) => e.summary === 'Repaired stuck room 301 — reset OCCUPIED → AVAILABLE (no active booking found)'),
    );
    await saveScreenshots(app, 'reception-after');

    // Availability from the header: the core's counts from today, the reservation's overbooking, a week ahead.
    await clickButton(page, 'Availability');
    await waitForTestId(page, 'availability-grid');
    await availabilityFrom(app, dayAhead(0));
    const marked = await page.$$eval('[data-testid="availability-grid"] td:not([aria-label$=" free"])', (cells) =>
      cells.map((cell) => `${cell.getAttribute('aria-label').split(', ')[0]}: ${cell.textContent}`),
    );
    assert.deepEqual(marked, ['Deluxe: Full', 'Suite: \u22121 over', 'Suite: \u22121 over']);
    await saveScreenshots(app, 'availability');
    await clickButton(page, 'Next week');
    await availabilityFrom(app, dayAhead(7));
    await saveScreenshots(app, 'availability-next-week');

    // Admin: a new type, a room of it, and a passkey-guarded delete.
    assert.equal((await app.invoke('passkey_set', { passkey: '4321' })).ok, true);
    await navigate(page, '/admin');
    await waitForTestId(page, 'catalogue-types');
    await clickButton(page, 'Add');
    await waitForTestId(page, 'catalogue-form');
    await fill(page, 'input[placeholder="e.g. Presidential Suite"]', 'Presidential');
    await fill(page, '[data-testid="catalogue-form"] input[type="number"]', '9000');
    await clickButton(page, 'Commit Changes');
    await waitForText(page, 'Rs. 9000');
    await saveScreenshots(app, 'admin-room-types');

    await clickButton(page, 'Rooms');
    await waitForTestId(page, 'catalogue-rooms');
    await clickButton(page, 'Add');
    await waitForTestId(page, 'catalogue-form');
    await fill(page, 'input[placeholder="e.g. 301"]', '401');
    const typeSelect = await page.waitForSelector('::-p-aria(Architecture Type)');
    const presidential = await typeSelect.evaluate((el) => [...el.options].find((o) => o.textContent === 'Presidential').value);
    await typeSelect.select(presidential);
    await clickButton(page, 'Commit Changes');
    await page.waitForFunction(() => !document.querySelector('[data-testid="catalogue-form"]'), { timeout: 10000 });
    await waitForText(page, '401');
    const added = (await rooms(app)).find((r) => r.number === '401');
    assert.equal(added.status, 'available');
    assert.equal(added.typeId, presidential);
    await saveScreenshots(app, 'admin-rooms');

    // Delete it with a wrong, then the right key.
    await fill(page, 'input[placeholder="Search records..."]', '401');
    await page.waitForFunction(() => document.querySelectorAll('[data-testid="catalogue-row"]').length === 1, { timeout: 10000 });
    await page.click('[data-testid="catalogue-row"] button[aria-label="Delete"]');
    await waitForTestId(page, 'passkey-dialog');
    await fill(page, '[data-testid="passkey-dialog"] input', '0000');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Invalid security passkey');
    assert.ok((await rooms(app)).some((r) => r.number === '401'));
    await saveScreenshots(app, 'admin-passkey-refused');
    await fill(page, '[data-testid="passkey-dialog"] input', '4321');
    await clickButton(page, 'Confirm Delete');
    await page.waitForFunction(() => !document.querySelector('[data-testid="passkey-dialog"]'), { timeout: 10000 });
    assert.ok(!(await rooms(app)).some((r) => r.number === '401'));
  }, RESERVED_HOTEL);
});

test('Guests: search, stays, View Audit, a duplicate phone refused, CSV export', async () => {
  await withHotel(async (app, profile) => {
    const { page } = app;
    await navigate(page, '/guests');
    await waitForTestId(page, 'guest-database');
    await waitForText(page, '2 guests');
    await fill(page, 'input[placeholder="Search name, phone, ID..."]', 'p7788');
    await waitForText(page, '1 guests');
    await fill(page, 'input[placeholder="Search name, phone, ID..."]', 'asha');
    await waitForText(page, '1 guests');
    await page.click('.rv-guests__row');
    await waitForText(page, 'Stay Session #2');
    await waitForText(page, 'LOG ID: 260310-HTL-0003');
    await waitForText(page, 'Live Stay');
    await saveScreenshots(app, 'guests-detail');

    // The audit copy of the checked-out stay.
    const viewButtons = await page.$$('::-p-aria(View Audit)');
    await viewButtons[1].click();
    await waitForTestId(page, 'audit-viewer');
    await waitForText(page, 'AUDIT-260305-HTL-0002');
    await waitForText(page, 'Tax Invoice');
    await saveScreenshots(app, 'guests-audit');
    await closeDialog(page, 'audit-viewer', () => page.keyboard.press('Escape'));

    // Editing Asha's phone to Bela's is refused.
    await navigate(page, '/guests');
    await waitForTestId(page, 'guest-database');
    await page.click('.rv-guests__row');
    await page.click('button[title="Edit guest details"]');
    await waitForTestId(page, 'guest-edit-dialog');
    await fill(page, '[data-testid="guest-edit-dialog"] input[inputmode="numeric"]', '9000000001');
    await clickButton(page, 'Save Changes');
    await waitForText(page, 'Phone already used by guest "Bela Sen". Cannot save duplicate.');
    await saveScreenshots(app, 'guests-duplicate-phone');
    assert.equal(stored(profile, 'customers').find((c) => c.id === 'c1').phone, '9876543210');
    await clickButton(page, 'Cancel');

    // CSV of the whole register: the search typed before the audit is still there, so clear it.
    assert.equal(await page.$eval('input[placeholder="Search name, phone, ID..."]', (field) => field.value), 'asha');
    await fill(page, 'input[placeholder="Search name, phone, ID..."]', '');
    await waitForText(page, '2 guests');
    const csv = join(profile.root, 'guests.csv');
    await page.click('button[title="Export guest list as CSV"]');
    answerSaveDialog('Save CSV export', csv);
    await waitForText(page, 'Exported 3 rows');
    const text = readFileSync(csv, 'utf8');
    assert.ok(text.startsWith('\uFEFFGuest Name,Phone,Email'));
    assert.match(text, /Asha Rao,9876543210,asha@example.com/);
    assert.match(text, /CHECKED-OUT/);
  });
});
