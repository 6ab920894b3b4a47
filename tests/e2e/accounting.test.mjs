import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  chooseOption,
  cli,
  clickButton,
  fill,
  launch,
  makeProfile,
  navigate,
  saveScreenshots,
  seedDocument,
  signInAsAdmin,
  waitForTestId,
  waitForText,
} from './harness.mjs';

const DEFAULT_PASSKEY = '2468';

// The row of the ledgers table whose first cell is `name`.
function ledgerRow(page, name) {
  return page.waitForSelector(`::-p-xpath(//tr[td[1][normalize-space()="${name}"]])`, { visible: true, timeout: 15000 });
}

async function openFinanceTile(page, tile) {
  await navigate(page, '/admin');
  await waitForTestId(page, 'admin-console');
  await navigate(page, '/finance');
  await waitForTestId(page, 'finance-screen');
  await page.locator(`::-p-xpath(//button[.//span[normalize-space()="${tile}"]])`).click();
}

// Sets a date field the way typing a whole date into it would.
async function setDate(page, label, isoDate) {
  const field = await page.waitForSelector(`::-p-aria(${label})`, { visible: true });
  await field.evaluate((el, value) => {
    const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
    setter.call(el, value);
    el.dispatchEvent(new Event('input', { bubbles: true }));
  }, isoDate);
}

async function deleteInRow(page, name) {
  const row = await ledgerRow(page, name);
  const button = await row.waitForSelector('::-p-xpath(.//button[normalize-space()="Delete"])');
  await button.click();
}

test('the chart of accounts: a group, a ledger with its opening balance, guarded deletions and financial years', async () => {
  const profile = makeProfile();
  try {
    // A plain-JSON document holding the hotel's identity is sealed on load.
    seedDocument(profile);
    const app = await launch(profile);
    try {
      const { page } = app;
      await signInAsAdmin(page);

      // Master Settings: a new group.
      await openFinanceTile(page, 'Master Settings');
      await waitForTestId(page, 'master-settings-view');
      await waitForText(page, 'Ledger Groups & Rules');
      await clickButton(page, 'Create New Group');
      await waitForTestId(page, 'group-dialog');
      await fill(page, 'input[placeholder="e.g. INDIRECT EXPENSES"]', 'hotel floats');
      await chooseOption(page, 'Accounting Nature', 'Asset');
      await clickButton(page, 'Create Group');
      await waitForText(page, 'HOTEL FLOATS');
      const groups = await app.invoke('ledger_groups_list');
      const floats = groups.result.find((g) => g.name === 'HOTEL FLOATS');
      assert.deepEqual({ nature: floats.nature, ledgerCount: floats.ledgerCount }, { nature: 'Asset', ledgerCount: 0 });
      await saveScreenshots(app, 'accounting-master-settings');

      // Ledgers: two account heads in it, one with an opening balance.
      await openFinanceTile(page, 'Ledgers');
      await waitForTestId(page, 'ledgers-view');
      for (const [name, opening] of [
        ['petty float', '1500'],
        ['old till', ''],
      ]) {
        await clickButton(page, 'New Account Head');
        await waitForTestId(page, 'ledger-dialog');
        await fill(page, 'input[placeholder="e.g. ELECTRICITY BILL, SBI BANK"]', name);
        await chooseOption(page, 'Parent Group', 'HOTEL FLOATS');
        if (opening) await fill(page, 'input[placeholder="0.00"]', opening);
        await clickButton(page, 'Create Ledger');
        await ledgerRow(page, name.toUpperCase());
      }
      const petty = await ledgerRow(page, 'PETTY FLOAT');
      const pettyText = await petty.evaluate((row) => row.innerText);
      assert.match(pettyText, /HOTEL FLOATS\s+Asset\s+₹1500\s+₹1500 Dr/);
      await saveScreenshots(app, 'accounting-ledgers');

      // A payment posted on it through the CLI, then read by the window.
      const ledgers = (await app.invoke('ledgers_list', { yearId: '', search: 'petty' })).result;
      const answers = cli(profile, [
        { cmd: 'store_initialize' },
        { cmd: 'auth_login', args: { username: 'admin', password: 'tulip' } },
        {
          cmd: 'voucher_post',
          args: {
            voucherType: 'Payment',
            ledgerId: ledgers[0].id,
            amount: 200,
            isDebit: false,
            paymentMode: 'Cash',
            date: '',
            time: '',
            narration: 'Float topped up',
          },
        },
      ]);
      assert.ok(answers[2].ok, JSON.stringify(answers[2]));
      assert.equal(answers[2].result.voucherNo, 'PV-0001');
      assert.ok((await app.invoke('store_reload')).ok);

      await openFinanceTile(page, 'Ledgers');
      await waitForTestId(page, 'ledgers-view');
      const reread = await ledgerRow(page, 'PETTY FLOAT');
      assert.match(await reread.evaluate((row) => row.innerText), /₹1300 Dr/);

      await deleteInRow(page, 'PETTY FLOAT');
      await waitForText(page, 'Cannot delete: ledger has active transaction history');
      assert.equal(await page.$('[data-testid="passkey-dialog"]'), null);
      await saveScreenshots(app, 'accounting-delete-refused');

      // The other one sits behind the passkey (the lock is on by default).
      await deleteInRow(page, 'OLD TILL');
      const dialog = await waitForTestId(page, 'passkey-dialog');
      assert.match(await dialog.evaluate((d) => d.innerText), /Authorization Required[\s\S]*Enter passkey/);
      await fill(page, 'input[placeholder="••••"]', '0000');
      await page.keyboard.press('Enter');
      await waitForText(page, 'Incorrect security passkey');
      await waitForTestId(page, 'passkey-dialog');
      await saveScreenshots(app, 'accounting-passkey');
      await fill(page, 'input[placeholder="••••"]', DEFAULT_PASSKEY);
      await page.keyboard.press('Enter');
      await waitForText(page, 'Are you sure you want to delete this ledger?');
      await page.locator('::-p-xpath(//*[@role="alertdialog"]//button[normalize-space()="Delete"])').click();
      await page.waitForFunction(() => ![...document.querySelectorAll('[data-testid="ledgers-view"] td')].some((td) => td.innerText === 'OLD TILL'), {
        timeout: 15000,
      });

      // Fiscal Year: add the next year under its suggested label and make it active.
      await navigate(page, '/admin');
      await waitForTestId(page, 'admin-console');
      await page.locator('::-p-aria([name="Fiscal Year"][role="tab"])').click();
      await waitForText(page, 'Financial Years');
      await clickButton(page, 'Add FY');
      await waitForTestId(page, 'fiscal-year-dialog');
      const start = `${new Date().getFullYear() + 1}-04-01`;
      const end = `${new Date().getFullYear() + 2}-03-31`;
      const label = `${new Date().getFullYear() + 1}-${String((new Date().getFullYear() + 2) % 100).padStart(2, '0')}`;
      await setDate(page, 'Start Date', start);
      await setDate(page, 'End Date', end);
      await page.waitForFunction((want) => document.querySelector('input[placeholder="e.g. 2025-26"]')?.value === want, { timeout: 15000 }, label);
      await page.locator('::-p-xpath(//button[normalize-space()="Add Financial Year"])').click();
      await waitForText(page, `Financial year ${label} added`);
      const added = (await app.invoke('fiscal_years_list')).result.find((y) => y.label === label);
      assert.deepEqual([added.startDate, added.endDate, added.isCurrent], [start, end, false]);

      const card = await page.waitForSelector(`::-p-xpath(//li[.//span[starts-with(normalize-space(), "${label}")]])`);
      const setActive = await card.waitForSelector('::-p-xpath(.//button[normalize-space()="Set Active"])');
      await setActive.click();
      await waitForText(page, 'Active financial year updated');
      await page.waitForFunction(
        (l) =>
          [...document.querySelectorAll('li')].some(
            (li) => li.innerText.includes(l) && li.innerText.includes('Active') && !li.innerText.includes('Set Active'),
          ),
        { timeout: 15000 },
        label,
      );
      const refused = await app.invoke('fiscal_year_delete', { id: added.id });
      assert.deepEqual(refused, { ok: false, error: 'Cannot delete the active financial year', kind: 'invalid' });
      await saveScreenshots(app, 'accounting-fiscal-years');
    } finally {
      await app.close();
    }
  } finally {
    profile.cleanup();
  }
});
