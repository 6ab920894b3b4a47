import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  clickButton,
  fill,
  launch,
  makeProfile,
  navigate,
  saveScreenshots,
  seedDocument,
  signIn,
  signInAsAdmin,
  waitForTestId,
  waitForText,
} from './harness.mjs';

const dialogInput = (id, placeholder) => `[data-testid="${id}"] input[placeholder="${placeholder}"]`;

async function openStock(page) {
  await navigate(page, '/inventory');
  await waitForTestId(page, 'stock-screen');
}

test('stock moves through the screen, a move is undone from the Audit Trail, a manager only looks', async () => {
  const profile = makeProfile();
  try {
    seedDocument(profile);
    const app = await launch(profile);
    try {
      const { page } = app;
      await signInAsAdmin(page);
      assert.ok((await app.invoke('passkey_set', { passkey: '4321' })).ok);
      await openStock(page);
      await waitForText(page, 'No items yet');
      await saveScreenshots(app, 'inventory-empty');

      await clickButton(page, 'Add Item');
      await waitForTestId(page, 'add-item-dialog');
      await fill(page, dialogInput('add-item-dialog', 'e.g. Bath Towel'), 'Hand Soap');
      await fill(page, dialogInput('add-item-dialog', '0'), '10');
      await fill(page, dialogInput('add-item-dialog', '0.00'), '25');
      await waitForText(page, 'Opening Stock goes to');
      await saveScreenshots(app, 'inventory-add-item');
      await clickButton(page, 'Add to Inventory');
      await waitForText(page, 'Hand Soap added');
      await page.waitForSelector('[data-testid="add-item-dialog"]', { hidden: true });
      await waitForText(page, 'Main Store: 10');

      await clickButton(page, 'Use Hand Soap');
      await waitForTestId(page, 'movement-dialog');
      await fill(page, dialogInput('movement-dialog', '0'), '12');
      await clickButton(page, 'Confirm');
      await waitForText(page, 'Only 10 pcs available in this godown');
      await saveScreenshots(app, 'inventory-use-refused');
      await clickButton(page, 'Cancel');
      await page.waitForSelector('[data-testid="movement-dialog"]', { hidden: true });

      await clickButton(page, 'Move Hand Soap');
      await waitForTestId(page, 'movement-dialog');
      await fill(page, dialogInput('movement-dialog', '0'), '4');
      await saveScreenshots(app, 'inventory-move-dialog');
      await clickButton(page, 'Confirm');
      await waitForText(page, 'Stock updated');
      await waitForText(page, 'Main Store: 6');
      await waitForText(page, 'Godown 1: 4');
      await saveScreenshots(app, 'inventory-overview');

      await clickButton(page, 'Edit Hand Soap');
      await waitForTestId(page, 'edit-item-dialog');
      await fill(page, '::-p-aria(New Total Qty)', '12');
      await waitForText(page, '▲ Delta: +2 pcs · Finance adjustment: ₹50');
      await saveScreenshots(app, 'inventory-edit-item');
      await clickButton(page, 'Cancel');
      await page.waitForSelector('[data-testid="edit-item-dialog"]', { hidden: true });

      await clickButton(page, 'Godowns');
      await waitForText(page, '2 Godowns');
      await saveScreenshots(app, 'inventory-godowns');
      await clickButton(page, 'In Use');
      await waitForText(page, 'No non-consumable items currently in use');
      await saveScreenshots(app, 'inventory-in-use');

      await clickButton(page, 'Audit Trail');
      await page.waitForSelector('[data-testid="log-row"]', { visible: true });
      await waitForText(page, '2 / 2 entries');
      const rows = await page.$$eval('[data-testid="log-row"]', (all) => all.map((r) => r.innerText));
      assert.match(rows[0], /transfer/);
      assert.match(rows[0], /Main Store → Godown 1/);
      assert.match(rows[0], /\u22124 pcs/);
      await saveScreenshots(app, 'inventory-audit-trail');

      const remove = await page.waitForSelector('[data-testid="log-row"] button');
      await remove.click();
      await waitForTestId(page, 'log-delete-dialog');
      await fill(page, dialogInput('log-delete-dialog', '••••'), '0000');
      await page.keyboard.press('Enter');
      await waitForText(page, 'Incorrect passkey');
      await saveScreenshots(app, 'inventory-log-delete-refused');
      await fill(page, dialogInput('log-delete-dialog', '••••'), '4321');
      await page.keyboard.press('Enter');
      await waitForText(page, 'Log deleted and stock reversed');
      await waitForText(page, '1 / 1 entries');
      await clickButton(page, 'Overview');
      await waitForText(page, 'Main Store: 10');
      const stock = await app.invoke('inventory_overview', {});
      assert.deepEqual(stock.result.items[0].godownStock, { gd_main: 10, gd_1: 0 });

      const created = await app.invoke('users_create', {
        username: 'asha',
        displayName: 'Asha',
        password: 'asha1234',
        role: 'manager',
        customPermissions: [],
      });
      assert.ok(created.ok, created.error);
      await app.invoke('auth_logout');
      await page.reload();
      await signIn(page, 'asha', 'asha1234');
      await waitForTestId(page, 'main-layout');
      await openStock(page);
      await waitForText(page, 'Main Store: 10');
      for (const name of ['Add Item', 'Use Hand Soap', 'Edit Hand Soap', 'Delete Hand Soap', 'Move Hand Soap', 'Buy Hand Soap']) {
        const button = await page.waitForSelector(`::-p-aria(${name})`);
        assert.equal(await button.evaluate((b) => b.disabled), true, `${name} is disabled`);
      }
      await saveScreenshots(app, 'inventory-manager');
      const refused = await app.invoke('inventory_move', { itemId: stock.result.items[0].id, kind: 'consume', quantity: 1 });
      assert.equal(refused.kind, 'denied');
    } finally {
      await app.close();
    }
  } finally {
    profile.cleanup();
  }
});
