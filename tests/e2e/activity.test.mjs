import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  answerSaveDialog,
  chooseOption,
  launch,
  makeProfile,
  navigate,
  saveScreenshots,
  seedDocument,
  signInAsAdmin,
  waitForTestId,
  waitForText,
} from './harness.mjs';

const DAY = 24 * 60 * 60 * 1000;

function localMidnight(daysAgo) {
  const d = new Date();
  d.setHours(0, 0, 0, 0);
  d.setDate(d.getDate() - daysAgo);
  return d.getTime();
}

function entry(id, at, category, action, summary, extra = {}) {
  return { id, timestamp: new Date(at).toISOString(), category, action, summary, ...extra };
}

const clerk = { id: 'u_desk', displayName: 'Meera Nair', username: 'meera', role: 'receptionist' };

// Entries an earlier working week left behind, newest first as stored.
function earlierEntries() {
  return [
    entry('a_4', Date.now() - 2 * DAY, 'booking', 'checkout', 'Checked out booking SB-0042', {
      entityId: 'b_42',
      amount: 1500,
      performedBy: clerk,
      metadata: { rooms: ['101', '102'] },
    }),
    entry('a_3', localMidnight(6) + 30 * 1000, 'transaction', 'create', 'Receipt voucher for advance', {
      entityId: 't_7',
      amount: 250,
      performedBy: clerk,
    }),
    entry('a_2', localMidnight(7) - 60 * 1000, 'booking', 'create', 'Booking SB-0040 created', {
      entityId: 'b_40',
      amount: 800,
      performedBy: clerk,
    }),
    entry('a_1', Date.now() - 40 * DAY, 'inventory', 'update', 'Stock of Towels adjusted', { amount: 99 }),
  ];
}

test('the Activity Log lists earlier actions, filters by "Last 7 days", sorts by Amount and exports a CSV', async () => {
  const profile = makeProfile();
  try {
    // A plain-JSON document is accepted and sealed on load, which lets the
    // test put entries of earlier days in place.
    seedDocument(profile, { auditLogs: earlierEntries() });

    const app = await launch(profile);
    try {
      const { page } = app;
      await signInAsAdmin(page);
      // An action taken in this session leaves its own entry.
      const saved = await app.invoke('backup_settings_save', { intervalMinutes: 45, dailyTime: '22:30' });
      assert.ok(saved.ok, JSON.stringify(saved));

      await navigate(page, '/activity');
      await waitForTestId(page, 'activity-log');
      await page.waitForSelector('[data-testid="activity-row"]', { visible: true });
      const summaries = () => page.$$eval('[data-testid="activity-row"]', (rows) => rows.map((r) => r.innerText));
      const all = await summaries();
      for (const text of ['Checked out booking SB-0042', 'Booking SB-0040 created', 'Stock of Towels adjusted']) {
        assert.ok(
          all.some((row) => row.includes(text)),
          `missing "${text}" in ${all.join(' | ')}`,
        );
      }
      const fromSession = all.filter((row) => !/SB-00|Receipt voucher|Towels/.test(row));
      assert.ok(fromSession.length >= 1, 'the backup schedule change is listed');
      await saveScreenshots(app, 'activity-log');

      await chooseOption(page, 'Period', 'Last 7 days');
      await page.waitForFunction(() => !document.body.innerText.includes('Booking SB-0040 created'));
      const week = await summaries();
      assert.ok(
        week.some((row) => row.includes('Receipt voucher for advance')),
        'midnight six days ago is inside',
      );
      assert.ok(!week.some((row) => row.includes('Towels')));
      assert.equal(week.length, all.length - 2);

      const amountHeader = await page.waitForSelector('::-p-xpath(//th//button[contains(., "Amount")])');
      await amountHeader.click();
      await page.waitForFunction(() => {
        const first = document.querySelector('[data-testid="activity-row"]');
        return first?.innerText.includes('Receipt voucher for advance');
      });
      const amounts = await page.$$eval('[data-testid="activity-row"]', (rows) => rows.map((r) => r.querySelectorAll('td')[5].innerText.trim()));
      const shown = amounts.filter((a) => a !== '—');
      assert.deepEqual(shown, ['₹250', '₹1,500']);
      assert.deepEqual(
        amounts.slice(2),
        amounts.slice(2).map(() => '—'),
        `empty amounts last: ${amounts}`,
      );
      await saveScreenshots(app, 'activity-log-sorted');

      const target = join(profile.root, 'activity.csv');
      // The click returns before the native dialog opens; the dialog is then
      // answered from outside the page, as a user would.
      await page.$eval('[aria-label="Export activity log as CSV"]', (button) => button.click());
      answerSaveDialog('Save CSV export', target);
      await waitForText(page, 'Exported');
      assert.ok(existsSync(target));
      const text = readFileSync(target, 'utf8');
      assert.ok(text.startsWith('\uFEFF'), 'UTF-8 byte order mark');
      const lines = text.slice(1).split('\r\n').filter(Boolean);
      assert.equal(lines[0], 'Timestamp,Category,Action,Summary,Entity ID,Amount,Performed By,Username,Role');
      assert.equal(lines.length - 1, week.length);
      assert.match(
        lines[1],
        /^\d\d [A-Z][a-z]{2} \d{4} \d\d:\d\d:\d\d,Transaction,create,Receipt voucher for advance,t_7,250,Meera Nair,meera,receptionist$/,
      );
    } finally {
      await app.close();
    }
  } finally {
    profile.cleanup();
  }
});
