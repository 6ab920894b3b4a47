import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  answerSaveDialog,
  chooseOption,
  clickButton,
  cli,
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

async function openJournalEntry(page) {
  await navigate(page, '/admin');
  await waitForTestId(page, 'admin-console');
  await navigate(page, '/finance');
  await waitForTestId(page, 'finance-screen');
  await page.locator('::-p-xpath(//button[.//span[normalize-space()="Journal Entry"]])').click();
  await waitForTestId(page, 'daybook-view');
}

// A book with one stock consumption: 3 pcs of soap taken from the main
// godown two days ago, its journal pair and its log.
function seededDocument() {
  const at = new Date(Date.now() - 2 * 86400000).toISOString();
  const meta = { type: 'inventory_consume', itemId: 'inv_soap', item: 'Soap', quantity: 3, unit: 'pcs', godownId: 'gd_main' };
  const line = (id, ledgerId, category, type, isDebit) => ({
    id,
    date: at,
    voucherType: 'Journal',
    type,
    ledgerId,
    category,
    amount: 60,
    description: 'Consumed 3 pcs of Soap',
    paymentMode: 'Journal',
    isDebit,
    metadata: meta,
  });
  return {
    companyDetails: { name: 'Sea Breeze Residency', phone: '9876543210', address: 'Beach Road, Puri', gstn: '' },
    ledgers: [{ id: 'l_soap', name: 'SOAP STOCK', groupId: '11', openingBalance: 0, description: '' }],
    godowns: [{ id: 'gd_main', name: 'Main Store' }],
    inventory: [
      {
        id: 'inv_soap',
        name: 'Soap',
        unit: 'pcs',
        category: 'Toiletries',
        currentStock: 10,
        lastPrice: 20,
        ledgerId: 'l_soap',
        itemType: 'consumable',
        godownStock: { gd_main: 10 },
        inUseCount: 0,
      },
    ],
    inventoryLogs: [
      { id: 'log_use', itemId: 'inv_soap', type: 'taken', logType: 'consume', quantity: 3, godownId: 'gd_main', date: at, description: '' },
    ],
    transactions: [line('use-cr', 'l_soap', 'SOAP STOCK', 'Asset', false), line('use-dr', 'l7', 'Stock Consumption', 'Expense', true)],
  };
}

// The row of the day book whose particulars contain `text`.
function bookRow(page, text) {
  return page.waitForSelector(`::-p-xpath(//tr[contains(@class,"rv-daybook__row")][contains(., "${text}")])`, { visible: true, timeout: 15000 });
}

test('the day book: bulk add, a guarded stock-linked deletion, and the audit closing a one-sided journal', async () => {
  const profile = makeProfile();
  try {
    mkdirSync(profile.data, { recursive: true });
    writeFileSync(join(profile.data, 'db.json'), JSON.stringify(seededDocument()));
    const app = await launch(profile);
    try {
      const { page } = app;
      await signIn(page, 'admin', 'tulip');
      await waitForTestId(page, 'main-layout');
      await openJournalEntry(page);
      await bookRow(page, 'Consumed 3 pcs of Soap');
      await saveScreenshots(app, 'daybook-list');

      // Bulk add: two complete rows and an empty one, which is skipped.
      await clickButton(page, '+ Bulk Add');
      await waitForTestId(page, 'bulk-add');
      await chooseOption(page, 'Row 1 type', 'Receipt');
      await chooseOption(page, 'Row 1 ledger', 'Room Revenue');
      await fill(page, '[aria-label="Row 1 amount"]', '1500');
      await fill(page, '[aria-label="Row 1 narration"]', 'Walk-in stay');
      await chooseOption(page, 'Row 2 ledger', 'Discount Allowed');
      await fill(page, '[aria-label="Row 2 amount"]', '12.3.4');
      await saveScreenshots(app, 'daybook-bulk-add');
      await clickButton(page, 'Post All Vouchers');
      await waitForText(page, 'Posted 2 entries');
      const walkIn = await bookRow(page, 'Walk-in stay');
      assert.match(await walkIn.evaluate((row) => row.innerText), /Receipt RV-0001[\s\S]*₹1,500\.00/);
      const listed = (await app.invoke('daybook_list', { yearId: '', year: new Date().getFullYear(), month: 0, search: '' })).result;
      const payment = listed.rows.find((row) => row.voucherType === 'Payment');
      assert.deepEqual([payment.voucherNo, payment.amount, payment.isDebit], ['PV-0001', 12, true]);

      // The day book exported as shown: CSV and PDF under the stem "Daybook".
      const csv = join(profile.root, 'daybook.csv');
      await clickButton(page, 'CSV');
      answerSaveDialog('Save CSV export', csv);
      await waitForText(page, 'Exported 4 rows');
      const text = readFileSync(csv, 'utf8');
      assert.ok(text.startsWith('\uFEFFDate,Voucher Type,Voucher No,Ledger,Narration,Payment Mode,Debit (Dr),Credit (Cr)'), text.slice(0, 120));
      assert.match(text, /Receipt,RV-0001,Room Revenue,Walk-in stay,Cash,,1500/);
      const pdf = join(profile.root, 'daybook.pdf');
      await clickButton(page, 'PDF');
      answerSaveDialog('Save PDF export', pdf);
      await waitForText(page, 'Exported 4 rows');
      assert.equal(readFileSync(pdf).subarray(0, 5).toString(), '%PDF-');
      assert.ok(statSync(pdf).size > 1000);

      // Deleting the consumption's credit line sits behind the passkey.
      const consumed = await bookRow(page, 'SOAP STOCK');
      await (await consumed.waitForSelector('::-p-aria(Delete)')).click();
      const dialog = await waitForTestId(page, 'passkey-dialog');
      assert.match(await dialog.evaluate((d) => d.innerText), /Security Clearance[\s\S]*Deletion action/);
      await fill(page, 'input[placeholder="••••"]', '0000');
      await page.keyboard.press('Enter');
      await waitForText(page, 'Incorrect security passkey');
      await saveScreenshots(app, 'daybook-wrong-passkey');
      assert.equal(
        (await app.invoke('daybook_list', { yearId: '', year: 0, month: 0, from: '2000-01-01', to: '2099-12-31' })).result.rows.filter((row) =>
          row.id.startsWith('use-'),
        ).length,
        2,
        'a wrong key deletes nothing',
      );

      await fill(page, 'input[placeholder="••••"]', DEFAULT_PASSKEY);
      await page.keyboard.press('Enter');
      await waitForText(page, 'Are you sure? This accounting entry will be permanently removed.');
      await page.locator('::-p-xpath(//div[@role="alertdialog"]//button[normalize-space()="Delete"])').click();
      await waitForText(page, 'Stock reversed: +3 pcs Soap');
      await saveScreenshots(app, 'daybook-stock-reversed');
      const overview = (await app.invoke('inventory_overview', {})).result;
      const soap = overview.items.find((item) => item.id === 'inv_soap');
      assert.equal(soap.currentStock ?? soap.inStore, 13);

      // A one-sided journal posted elsewhere opens a gap; the audit's
      // suspense closes it.
      const answers = cli(profile, [
        { cmd: 'store_initialize' },
        { cmd: 'auth_login', args: { username: 'admin', password: 'tulip' } },
        {
          cmd: 'voucher_post',
          args: {
            voucherType: 'Journal',
            ledgerId: 'l7',
            amount: 700,
            isDebit: true,
            paymentMode: 'Journal',
            date: '',
            time: '',
            narration: 'Gas, counter-entry missing',
          },
        },
        { cmd: 'balance_audit_run', args: { yearId: '' } },
      ]);
      assert.ok(answers[2].ok, JSON.stringify(answers[2]));
      const found = answers[3].result;
      assert.ok(found.issues.some((issue) => issue.kind === 'unbalanced_journal' && issue.title === 'Unbalanced Journal entry (₹700)'));
      assert.notEqual(found.difference, 0);
      const applied = cli(profile, [
        { cmd: 'store_initialize' },
        { cmd: 'auth_login', args: { username: 'admin', password: 'tulip' } },
        { cmd: 'balance_audit_apply', args: { yearId: '', issueIds: [], suspense: true } },
      ])[2];
      assert.ok(applied.ok, JSON.stringify(applied));
      assert.equal(applied.result.suspensePosted, true);
      assert.ok((await app.invoke('store_reload')).ok);
      const after = (await app.invoke('balance_audit_run', { yearId: '' })).result;
      assert.equal(after.difference, 0);
      assert.equal(after.totalAssets, after.totalLiabilities);

      await openJournalEntry(page);
      await bookRow(page, 'Audit suspense adjustment');
      await saveScreenshots(app, 'daybook-after-audit');
    } finally {
      await app.close();
    }
  } finally {
    profile.cleanup();
  }
});
