// Crash campaign over the hotel's multi-key flows: roomvale-cli runs one flow
// (a reservation with its advance, a restaurant order with its stock and
// postings, a voucher, …) and is killed with SIGKILL at a random moment.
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
  ]);
  for (const a of answers) if (!a.ok) throw new Error(`seeding failed: ${JSON.stringify(a)}`);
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

// The flows, each with the request it sends.
const FLOWS = [
  { name: 'reservation with advance', request: (n) => ({ cmd: 'registration_save', args: { form: registrationForm(n) } }) },
  {
    name: 'restaurant order',
    request: () => ({
      cmd: 'restaurant_order_place',
      args: { type: 'outside', paymentType: 'prepaid', paymentMode: 'Cash', lines: [{ menuItemId: 'm1', qty: 2 }], customerName: 'Walk-in', customerPhone: '' },
    }),
  },
];

const KEYS = ['bookings', 'bookingCounter', 'customers', 'transactions', 'restaurantOrders', 'restaurantCounter', 'restaurantStock'];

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
  for (const o of orders) if (!postings.some((t) => t.metadata?.orderId === o.id)) problems.push(`order ${o.id} without its postings`);
  const stock = (state.restaurantStock ?? []).find((s) => s.id === 'rs1');
  if (stock && Math.abs(stock.currentStock - (100000 - 2 * orders.length)) > 1e-9) problems.push(`stock ${stock.currentStock} after ${orders.length} orders`);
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

function timeFlow(profile, request) {
  const start = process.hrtime.bigint();
  cli(profile, [LOGIN, request]);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

const PROFILE = makeProfile();
try {
  seedHotel(PROFILE);
  // How long each flow takes when left alone, so that kills spread over all of it.
  const spans = FLOWS.map((flow, i) => timeFlow(PROFILE, flow.request(100000 + i)));
  let state = snapshot(PROFILE);
  let before = check(state);
  if (before.length) throw new Error(`seeded state already broken: ${before.join('; ')}`);
  let killed = 0, applied = 0, untouched = 0, tmpLeft = 0;
  const failures = [];
  for (let k = 0; k < KILLS; k++) {
    const which = Math.floor(random() * FLOWS.length);
    const flow = FLOWS[which];
    const request = flow.request(k);
    // Most of a run is start-up and load; the kills lean towards its end, where the write is.
    const wasKilled = await runAndKill(PROFILE, request, spans[which] * (0.3 + 0.8 * random()));
    if (wasKilled) killed++;
    if (existsSync(join(PROFILE.data, 'db.tmp'))) tmpLeft++;
    const next = snapshot(PROFILE);
    const problems = check(next);
    const grew = (key) => (next[key]?.length ?? 0) - (state[key]?.length ?? 0);
    const delta = [grew('bookings'), grew('restaurantOrders')];
    if (delta.some((d) => d < 0) || delta.reduce((a, b) => a + b, 0) > 1) problems.push(`unexpected change ${delta}`);
    if (delta.some((d) => d === 1)) applied++; else untouched++;
    if (problems.length) failures.push(`kill ${k} (${flow.name}): ${problems.join('; ')}`);
    state = next;
  }
  console.log(`[flow crash campaign] ${KILLS} runs, ${killed} killed before they ended, ${applied} flows landed whole, ` +
    `${untouched} left no trace, ${tmpLeft} kills left a db.tmp behind, ${failures.length} broken states`);
  for (const f of failures.slice(0, 20)) console.log(`  ${f}`);
  process.exitCode = failures.length ? 1 : 0;
} finally {
  rmSync(PROFILE.root, { recursive: true, force: true });
}
