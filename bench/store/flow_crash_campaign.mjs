// Crash campaign over the hotel's multi-key flows: roomvale-cli runs one flow
// (a reservation with its advance, a restaurant order with its stock and
// postings, a check-out with its settlement postings and room, the deletion
// of an order's posting that voids the order and puts its stock back) and is
// killed with SIGKILL at a random moment.
// After every kill a fresh CLI loads the document, which must hold either the
// state before the flow or the whole flow, never a part of it.
//   node bench/store/flow_crash_campaign.mjs [kills] [seed]   (default 500, 1)
// Uses build/bin/roomvale-cli (ROOMVALE_CLI to override).
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const CLI = process.env.ROOMVALE_CLI ?? new URL('../../build/bin/roomvale-cli', import.meta.url).pathname;
const KILLS = Number(process.argv[2] ?? 500);
let seed = Number(process.argv[3] ?? 1);
// A small seeded generator, so a failing run can be repeated.
function random() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}

function makeProfile() {
  const root = mkdtempSync(join(tmpdir(), 'roomvale-crash-'));
  const cfg = join(root, 'cfg');
  mkdirSync(join(cfg, 'Roomvale'), { recursive: true });
  const data = join(root, 'data');
  writeFileSync(join(cfg, 'Roomvale', 'config.json'), JSON.stringify({ data_path: data, backup_path: join(root, 'backups') }));
  return { root, data, env: { ...process.env, HOME: root, XDG_CONFIG_HOME: cfg } };
}

const lines = (requests) => requests.map((r, i) => JSON.stringify({ id: i, ...r })).join('\n') + '\n';
const LOGIN = { cmd: 'auth_login', args: { username: 'admin', password: 'tulip' } };
const PASSKEY = '4321';

function cli(profile, requests) {
  const out = execFileSync(CLI, [], { env: profile.env, input: lines(requests), encoding: 'utf8', stdio: ['pipe', 'pipe', 'ignore'] });
  return out.trim().split('\n').map((line) => JSON.parse(line));
}

function seedHotel(profile) {
  const answers = cli(profile, [
    { cmd: 'db_initialize' },
    { cmd: 'db_save', args: { key: 'companyDetails', value: { name: 'Sea Breeze Residency', phone: '9876543210', address: 'Beach Road, Puri', gstn: '' } } },
    { cmd: 'db_save', args: { key: 'restaurantStock', value: [{ id: 'rs1', name: 'Tea Leaves', category: 'General', unit: 'kg', currentStock: 100000, lastPrice: 0, isActive: true }] } },
    { cmd: 'db_save', args: { key: 'menuItems', value: [{ id: 'm1', name: 'Masala Chai', category: 'Beverages', price: 30, isActive: true, recipe: [{ inventoryItemId: 'rs1', qty: 1 }] }] } },
    { cmd: 'db_save', args: { key: 'roomTypes', value: [{ id: 't1', name: 'Deluxe', price: 2500 }] } },
    { cmd: 'db_save', args: { key: 'rooms', value: [ROOM] } },
  ]);
  for (const a of answers) if (!a.ok) throw new Error(`seeding failed: ${JSON.stringify(a)}`);
  // Deleting a posting asks the security passkey.
  const [, set] = cli(profile, [LOGIN, { cmd: 'passkey_set', args: { passkey: PASSKEY } }]);
  if (!set.ok) throw new Error(`seeding failed: ${JSON.stringify(set)}`);
}

function registrationForm(n) {
  const [form] = cli(PROFILE, [LOGIN, { cmd: 'registration_form', args: { bookingId: null } }]).slice(1);
  if (!form.ok) throw new Error(JSON.stringify(form));
  return {
    ...form.result.form,
    mode: 'Advance',
    roomIds: [],
    advancePayment: 500,
    guest: { ...form.result.form.guest, name: `Guest ${n}`, phone: String(9000000000 + n) },
  };
}

const ROOM = { id: 'r101', number: '101', floor: '1st Floor', typeId: 't1', status: 'available' };
const localDate = (d) => `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;

function ok(answers) {
  for (const a of answers) if (!a.ok) throw new Error(`preparing a flow failed: ${JSON.stringify(a)}`);
  return answers;
}

const ORDER = {
  cmd: 'restaurant_order_place',
  args: { type: 'outside', paymentType: 'prepaid', paymentMode: 'Cash', lines: [{ menuItemId: 'm1', qty: 2 }], customerName: 'Walk-in', customerPhone: '' },
};

// A guest checked in to room 101, ready to be checked out: the one whose
// check-out a kill stopped, else a new one in the room made free first.
function checkedInGuest(n) {
  const waiting = snapshot(PROFILE).bookings.find((b) => b.status === 'checked-in' && b.roomIds?.includes(ROOM.id));
  if (waiting) return waiting.id;
  const today = new Date();
  const tomorrow = new Date(today.getTime() + 24 * 3600 * 1000);
  const form = {
    ...registrationForm(n),
    mode: 'Direct', roomIds: [ROOM.id], arrivalDate: localDate(today), checkOutDate: localDate(tomorrow),
    arrivalTime: '00:01', checkOutTime: '11:00', advancePayment: 1000, paymentMode: 'Cash',
  };
  const answers = ok(cli(PROFILE, [LOGIN, { cmd: 'db_save', args: { key: 'rooms', value: [ROOM] } }, { cmd: 'registration_save', args: { form } }]));
  return answers.at(-1).result.booking.id;
}

// The id of a posting of an order still standing (one is placed when none is).
function orderPosting() {
  const standing = (state) => (state.restaurantOrders ?? []).filter((o) => o.status !== 'voided').map((o) => o.id);
  let state = snapshot(PROFILE);
  if (standing(state).length === 0) {
    ok(cli(PROFILE, [LOGIN, ORDER]));
    state = snapshot(PROFILE);
  }
  const ids = standing(state);
  const orderId = ids[Math.floor(random() * ids.length)];
  return state.transactions.find((t) => t.metadata?.orderId === orderId).id;
}

// The flows: what each prepares without being killed, and the request it sends.
const FLOWS = [
  { name: 'reservation with advance', prepare: (n) => n, request: (n) => ({ cmd: 'registration_save', args: { form: registrationForm(n) } }) },
  { name: 'restaurant order', prepare: (n) => n, request: () => ORDER },
  { name: 'check-out', prepare: checkedInGuest, request: (bookingId) => ({ cmd: 'checkout_finalize', args: { bookingId, checkOutDate: localDate(new Date(Date.now() + 24 * 3600 * 1000)), checkOutTime: '11:00', paymentMode: 'Cash' } }) },
  { name: 'deletion of an order\'s posting', prepare: orderPosting, request: (id) => ({ cmd: 'voucher_delete', args: { id, passkey: PASSKEY } }) },
];

const KEYS = ['bookings', 'bookingCounter', 'customers', 'transactions', 'restaurantOrders', 'restaurantCounter', 'restaurantStock', 'rooms', 'auditLogs'];
const CHECKOUT_KINDS = ['checkout_balance', 'refund_overpayment'];

function snapshot(profile) {
  const answers = cli(profile, KEYS.map((key) => ({ cmd: 'db_get', args: { key } })));
  const state = {};
  KEYS.forEach((key, i) => {
    if (!answers[i].ok) throw new Error(`load failed after a kill: ${JSON.stringify(answers[i])}`);
    state[key] = answers[i].result;
  });
  return state;
}

// The invariants that tie a flow's keys together: a part-applied flow breaks one.
function check(state) {
  const bookings = state.bookings ?? [];
  const postings = state.transactions ?? [];
  const orders = state.restaurantOrders ?? [];
  const problems = [];
  if (Number(state.bookingCounter ?? 0) !== bookings.length) problems.push(`bookingCounter ${state.bookingCounter} vs ${bookings.length} bookings`);
  for (const b of bookings) {
    if (!postings.some((t) => t.metadata?.bookingId === b.id)) problems.push(`booking ${b.id} without its advance posting`);
    if (!(state.customers ?? []).some((c) => c.id === b.customerId)) problems.push(`booking ${b.id} without its guest`);
  }
  for (const t of postings) {
    if (t.metadata?.bookingId && !bookings.some((b) => b.id === t.metadata.bookingId)) problems.push(`posting ${t.id} of a missing booking`);
    if (t.metadata?.orderId && !orders.some((o) => o.id === t.metadata.orderId)) problems.push(`posting ${t.id} of a missing order`);
  }
  if (Number(state.restaurantCounter ?? 0) !== orders.length) problems.push(`restaurantCounter ${state.restaurantCounter} vs ${orders.length} orders`);
  const standing = orders.filter((o) => o.status !== 'voided');
  for (const o of orders) {
    const own = postings.some((t) => t.metadata?.orderId === o.id);
    if (o.status === 'voided' && own) problems.push(`voided order ${o.id} still has postings`);
    if (o.status !== 'voided' && !own) problems.push(`order ${o.id} without its postings`);
  }
  const stock = (state.restaurantStock ?? []).find((s) => s.id === 'rs1');
  if (stock && Math.abs(stock.currentStock - (100000 - 2 * standing.length)) > 1e-9) problems.push(`stock ${stock.currentStock} after ${standing.length} standing orders`);
  const voidAudits = (state.auditLogs ?? []).filter((e) => /voided via finance entry deletion/.test(e.summary ?? '')).length;
  if (voidAudits !== orders.length - standing.length) problems.push(`${voidAudits} void audit entries for ${orders.length - standing.length} voided orders`);
  // A check-out closes the stay, posts its settlement and sends the room to cleaning together.
  for (const b of bookings) {
    const settled = postings.some((t) => t.metadata?.bookingId === b.id && CHECKOUT_KINDS.includes(t.metadata?.type));
    if (b.status === 'checked-out' && !settled) problems.push(`booking ${b.id} checked out without its settlement`);
    if (b.status === 'checked-in' && settled) problems.push(`booking ${b.id} settled but still checked in`);
  }
  const inRoom = bookings.filter((b) => (b.roomIds ?? []).includes(ROOM.id) && b.status === 'checked-in').length;
  const room = (state.rooms ?? []).find((r) => r.id === ROOM.id);
  if (room && inRoom > 1) problems.push(`${inRoom} stays checked in to room ${ROOM.number}`);
  if (room && inRoom === 1 && room.status !== 'occupied') problems.push(`room ${ROOM.number} is ${room.status} with a guest checked in`);
  if (room && inRoom === 0 && room.status === 'occupied') problems.push(`room ${ROOM.number} occupied without a guest`);
  return problems;
}

function runAndKill(profile, request, delayMs) {
  return new Promise((resolve) => {
    const child = spawn(CLI, [], { env: profile.env, stdio: ['pipe', 'ignore', 'ignore'] });
    child.stdin.end(lines([LOGIN, request]));
    const timer = setTimeout(() => child.kill('SIGKILL'), delayMs);
    child.on('exit', (code, signal) => {
      clearTimeout(timer);
      resolve(signal === 'SIGKILL');
    });
  });
}

// A flow left alone must succeed: one that is refused would never land and
// its kills would prove nothing.
function timeFlow(profile, request) {
  const start = process.hrtime.bigint();
  const answers = cli(profile, [LOGIN, request]);
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  for (const a of answers) if (!a.ok) throw new Error(`${request.cmd} refused: ${JSON.stringify(a)}`);
  return ms;
}

const PROFILE = makeProfile();
try {
  seedHotel(PROFILE);
  // How long each flow takes when left alone, so that kills spread over all of it.
  const spans = FLOWS.map((flow, i) => timeFlow(PROFILE, flow.request(flow.prepare(100000 + i))));
  let state = snapshot(PROFILE);
  let before = check(state);
  if (before.length) throw new Error(`seeded state already broken: ${before.join('; ')}`);
  let killed = 0, applied = 0, untouched = 0, tmpLeft = 0;
  const perFlow = FLOWS.map(() => ({ runs: 0, landed: 0 }));
  const failures = [];
  for (let k = 0; k < KILLS; k++) {
    const which = Math.floor(random() * FLOWS.length);
    const flow = FLOWS[which];
    const request = flow.request(flow.prepare(k));
    state = snapshot(PROFILE);
    // Most of a run is start-up and load; the kills lean towards its end, where the write is.
    const wasKilled = await runAndKill(PROFILE, request, spans[which] * (0.3 + 0.8 * random()));
    if (wasKilled) killed++;
    if (existsSync(join(PROFILE.data, 'db.tmp'))) tmpLeft++;
    const next = snapshot(PROFILE);
    const problems = check(next);
    const grew = (key) => (next[key]?.length ?? 0) - (state[key]?.length ?? 0);
    const count = (s, key, status) => (s[key] ?? []).filter((r) => r.status === status).length;
    const grewIn = (key, status) => count(next, key, status) - count(state, key, status);
    const delta = [grew('bookings'), grew('restaurantOrders'), grewIn('bookings', 'checked-out'), grewIn('restaurantOrders', 'voided')];
    if (delta.some((d) => d < 0) || delta.reduce((a, b) => a + b, 0) > 1) problems.push(`unexpected change ${delta}`);
    perFlow[which].runs++;
    if (delta.some((d) => d === 1)) { applied++; perFlow[which].landed++; } else untouched++;
    if (problems.length) failures.push(`kill ${k} (${flow.name}): ${problems.join('; ')}`);
    state = next;
  }
  console.log(`[flow crash campaign] ${KILLS} runs, ${killed} killed before they ended, ${applied} flows landed whole, ` +
    `${untouched} left no trace, ${tmpLeft} kills left a db.tmp behind, ${failures.length} broken states`);
  console.log(`  per flow (runs / landed): ${FLOWS.map((f, i) => `${f.name} ${perFlow[i].runs}/${perFlow[i].landed}`).join(', ')}`);
  for (const f of failures.slice(0, 20)) console.log(`  ${f}`);
  process.exitCode = failures.length ? 1 : 0;
} finally {
  rmSync(PROFILE.root, { recursive: true, force: true });
}
