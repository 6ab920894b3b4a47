import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { clickButton, launch, makeProfile, navigate, saveScreenshots, signIn, waitForTestId } from './harness.mjs';

// A month of the current financial year: opening cash 5000, a cash room
// receipt, a cash expense, and a guest who checked out on Pay Later for 3000
// and has paid 1000 of it.
function seededBook(now) {
  const year = now.getMonth() >= 3 ? now.getFullYear() : now.getFullYear() - 1;
  const day = (d) => `${year}-11-${String(d).padStart(2, '0')}T09:00:00.000Z`;
  const guest = { creditCustomerId: 'c1', creditCustomerName: 'Asha Rao', creditCustomerPhone: '98450' };
  return {
    companyDetails: { name: 'Sea Breeze Residency', phone: '9876543210', address: 'Beach Road, Puri', gstn: '' },
    ledgers: [{ id: 'l1', name: 'Cash in Hand', groupId: '8', openingBalance: 5000 }],
    transactions: [
      {
        id: 't4',
        date: day(12),
        voucherType: 'Receipt',
        type: 'Asset',
        ledgerId: 'l10',
        category: 'Debtor Settlement',
        amount: 1000,
        description: 'Settled by Asha Rao',
        paymentMode: 'Cash',
        isDebit: false,
        metadata: { type: 'debtor_settlement', ...guest },
      },
      {
        id: 't3',
        date: day(11),
        voucherType: 'Payment',
        type: 'Expense',
        ledgerId: 'l7',
        category: 'Stock Consumption',
        amount: 400,
        description: 'Gas cylinders',
        paymentMode: 'Cash',
        isDebit: true,
      },
      {
        id: 't2',
        date: day(10),
        voucherType: 'Receipt',
        type: 'Income',
        ledgerId: 'l3',
        category: 'Checkout Balance',
        amount: 3000,
        description: 'Pay Later',
        paymentMode: 'Credit',
        isDebit: false,
        metadata: { type: 'checkout_balance', ...guest },
      },
      {
        id: 't1',
        date: day(9),
        voucherType: 'Receipt',
        type: 'Income',
        ledgerId: 'l3',
        category: 'Room Revenue',
        amount: 3000,
        description: 'Room 101',
        paymentMode: 'Cash',
        isDebit: false,
      },
    ],
  };
}

async function openFinanceTile(page, tile) {
  await navigate(page, '/admin');
  await waitForTestId(page, 'admin-console');
  await navigate(page, '/finance');
  await waitForTestId(page, 'finance-screen');
  await page.locator(`::-p-xpath(//button[.//span[normalize-space()="${tile}"]])`).click();
}

// Text as written, whatever case the styles show it in.
const waitForContent = (page, t, timeout = 15000) => page.waitForFunction((x) => document.body.textContent.includes(x), { timeout }, t);

const text = (page, testId) => page.$eval(`[data-testid="${testId}"]`, (el) => el.textContent.trim());

test('finance reports on a seeded book: trial balance, balance sheet and a Pay Later guest settled', async () => {
  const profile = makeProfile();
  mkdirSync(profile.data, { recursive: true });
  writeFileSync(join(profile.data, 'db.json'), JSON.stringify(seededBook(new Date())));
  const app = await launch(profile);
  try {
    const { page } = app;
    await signIn(page, 'admin', 'tulip');
    await waitForTestId(page, 'main-layout');

    // Trial balance: cash, debtors, revenue, the expense and opening equity.
    await openFinanceTile(page, 'Trial Balance');
    await waitForTestId(page, 'trial-balance-view');
    await waitForContent(page, 'Verified Grand Total');
    const trial = (await app.invoke('trial_balance_get', { yearId: '' })).result;
    assert.deepEqual(
      trial.rows.map((row) => [row.name, row.dr, row.cr]),
      [
        ['Cash in Hand', 8600, 0],
        ['Room Revenue', 0, 6000],
        ['Stock Consumption', 400, 0],
        ['Sundry Debtors', 2000, 0],
        ['Opening Balance Equity', 0, 5000],
      ],
    );
    await waitForContent(page, '₹11000.00');
    await saveScreenshots(app, 'finance-trial-balance');

    // Balance sheet in balance: 8600 cash + 2000 owed = 5000 opening + 5600 profit.
    await page.keyboard.press('Escape');
    await page.locator('::-p-xpath(//button[.//span[normalize-space()="Balance Sheet"]])').click();
    await waitForTestId(page, 'balance-sheet-view');
    await page.waitForSelector('[data-testid="total-assets"]', { visible: true });
    assert.equal(await text(page, 'total-assets'), '₹10600');
    assert.equal(await text(page, 'total-liabilities'), '₹10600');
    assert.equal(await page.$('[data-testid="balance-sheet-warning"]'), null);
    await saveScreenshots(app, 'finance-balance-sheet');

    // A one-sided journal leaves the sheet 700 out, with the audit's figure.
    const journal = await app.invoke('voucher_post', {
      voucherType: 'Journal',
      ledgerId: 'l7',
      amount: 700,
      isDebit: true,
      paymentMode: 'Journal',
      date: '',
      time: '',
      narration: 'One-sided',
    });
    assert.equal(journal.ok, true, journal.error);
    await page.keyboard.press('Escape');
    await page.locator('::-p-xpath(//button[.//span[normalize-space()="Balance Sheet"]])').click();
    await waitForTestId(page, 'balance-sheet-warning');
    await waitForContent(page, 'Balance Sheet Out of Sync');
    await waitForContent(page, 'Difference of ₹700.00 detected.');
    await saveScreenshots(app, 'finance-balance-sheet-out-of-sync');

    // The Pay Later guest: 2000 of 3000 still owed, settled in full.
    await page.keyboard.press('Escape');
    await page.locator('::-p-xpath(//button[.//span[normalize-space()="Ledgers"]])').click();
    await waitForTestId(page, 'ledgers-view');
    const debtors = await page.waitForSelector('::-p-xpath(//tr[td[1][normalize-space()="Sundry Debtors"]])', { visible: true });
    await (await debtors.waitForSelector('::-p-xpath(.//button[normalize-space()="Drill down"])')).click();
    await waitForTestId(page, 'guest-c1');
    await waitForContent(page, '₹1000 paid of ₹3000 · 33%');
    await waitForContent(page, 'Partial · Owes');
    await saveScreenshots(app, 'finance-debtors-statement');
    await clickButton(page, 'Settle');
    await waitForTestId(page, 'settle-dialog');
    await page.locator('::-p-xpath(//button[normalize-space()="Full · ₹2000"])').click();
    await waitForContent(page, '✓ Fully settled');
    await saveScreenshots(app, 'finance-settle-dialog');
    await page.locator('::-p-xpath(//div[@data-testid="settle-dialog"]//button[normalize-space()="Record Settlement"])').click();
    await waitForContent(page, 'Settlement recorded — ₹2000 from Asha Rao');
    await waitForContent(page, 'Settled');
    const outstanding = (await app.invoke('debtors_outstanding_get', { yearId: '' })).result;
    assert.deepEqual(
      outstanding.guests.map((g) => [g.name, g.status, g.outstanding]),
      [['Asha Rao', 'Settled', 0]],
    );
    const settlement = (await app.invoke('ledger_statement_get', { ledgerId: 'l10', yearId: '', search: 'Asha' })).result;
    assert.equal(settlement.closing.amount, 0);
    await saveScreenshots(app, 'finance-guest-settled');

    // A statement row opens its voucher; its Del column deletes it behind
    // the passkey, and the statement is read again.
    const statementRow = (narration) =>
      page.waitForSelector(`::-p-xpath(//tr[@data-testid="statement-row"][contains(., "${narration}")])`, { visible: true });
    await (await statementRow('Settled by Asha Rao')).click();
    await waitForTestId(page, 'voucher-details');
    await waitForContent(page, 'Internal ID#t4');
    await saveScreenshots(app, 'finance-statement-voucher-details');
    await page.keyboard.press('Escape');
    await page.waitForSelector('[data-testid="voucher-details"]', { hidden: true });
    await waitForTestId(page, 'ledger-statement');
    await (await (await statementRow('Settled by Asha Rao')).waitForSelector('::-p-aria(Delete)')).click();
    await waitForTestId(page, 'passkey-dialog');
    await page.type('input[placeholder="••••"]', '2468');
    await page.keyboard.press('Enter');
    await page.locator('::-p-xpath(//div[@role="alertdialog"]//button[normalize-space()="Delete"])').click();
    // The seeded settlement goes; today's stays.
    await page.waitForFunction(
      () =>
        [...document.querySelectorAll('[data-testid="statement-row"]')].filter((row) => row.textContent.includes('Settled by Asha Rao')).length === 1,
      { timeout: 15000 },
    );
    const left = (await app.invoke('debtors_outstanding_get', { yearId: '' })).result;
    assert.deepEqual(
      left.guests.map((g) => [g.name, g.outstanding]),
      [['Asha Rao', 1000]],
    );
    await saveScreenshots(app, 'finance-statement-after-delete');
  } catch (err) {
    await saveScreenshots(app, 'finance-reports-failure');
    throw err;
  } finally {
    await app.close();
  }
});
