import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  chooseOption,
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

// The texts of the rows of the table named `label`.
function rows(page, label) {
  return page.$$eval(`table[aria-label="${label}"] tbody tr`, (trs) => trs.map((tr) => tr.innerText.replace(/\s+/g, ' ').trim()));
}

async function waitForRow(page, label, text) {
  await page.waitForFunction(
    (l, t) => [...document.querySelectorAll(`table[aria-label="${l}"] tbody tr`)].some((tr) => tr.innerText.includes(t)),
    { timeout: 15000 },
    label,
    text,
  );
}

test('kitchen stock is bought into and a recipe item is put on the menu, removed and restored', async () => {
  const profile = makeProfile();
  try {
    seedDocument(profile);
    const app = await launch(profile);
    try {
      const { page } = app;
      await signInAsAdmin(page);
      await navigate(page, '/restaurant');
      await waitForTestId(page, 'restaurant');
      await waitForText(page, 'POS · Tabs · Menu · History');

      // Stock: a new item with opening stock.
      await clickButton(page, 'Stock');
      await waitForTestId(page, 'restaurant-stock');
      await waitForText(page, 'No stock items — add your kitchen ingredients');
      await clickButton(page, 'New Item');
      await fill(page, '::-p-aria(Name)', 'Basmati Rice');
      await chooseOption(page, 'Category', 'Grains');
      await fill(page, '::-p-aria(Last price (₹))', '80');
      await fill(page, '::-p-aria(Opening stock (optional))', '10');
      await saveScreenshots(app, 'restaurant-stock-item-dialog');
      await clickButton(page, 'Create');
      await waitForText(page, 'Item created');
      await waitForRow(page, 'Restaurant stock items', 'Basmati Rice');

      // Buy at a price: the level, the movement and the cash payment.
      await clickButton(page, 'Buy Basmati Rice');
      await fill(page, '::-p-aria(Quantity (kg))', '2.5');
      await fill(page, '::-p-aria(Price per kg)', '90');
      await saveScreenshots(app, 'restaurant-stock-buy-dialog');
      await clickButton(page, 'Confirm Buy');
      await waitForText(page, 'Stock updated');
      await waitForText(page, 'Stock Movements (2)');
      const items = await rows(page, 'Restaurant stock items');
      assert.match(items[0], /^Basmati Rice Grains 12\.5 kg ₹90/);
      const movements = await rows(page, 'Stock movements');
      assert.match(movements[0], /Basmati Rice purchase \+2\.5/);
      assert.match(movements[1], /Basmati Rice purchase \+10 Opening stock/);
      await saveScreenshots(app, 'restaurant-stock-tab');

      const listed = await app.invoke('restaurant_stock_list');
      assert.ok(listed.ok, JSON.stringify(listed));
      const rice = listed.result.items[0];
      assert.equal(rice.lastPrice, 90);
      assert.match(rice.ledgerId, /_rstk_lg$/);

      await clickButton(page, 'Units');
      await waitForText(page, '7 units');
      await saveScreenshots(app, 'restaurant-stock-units-dialog');
      await clickButton(page, 'Close');

      // Menu: a category, then a recipe item using the rice.
      await clickButton(page, 'Menu');
      await waitForTestId(page, 'restaurant-menu');
      await waitForText(page, 'No menu items yet');
      await clickButton(page, 'Manage Categories');
      await waitForText(page, 'No categories yet — add one below');
      await fill(page, '::-p-aria(New category name)', 'Rice & Biryani');
      await page.keyboard.press('Enter');
      await waitForText(page, 'Category added');
      await waitForText(page, '1 category');
      await saveScreenshots(app, 'restaurant-menu-categories-dialog');
      await clickButton(page, 'Close');

      await clickButton(page, 'New Item');
      await fill(page, '::-p-aria(Name)', 'Veg Pulao');
      await fill(page, '::-p-aria(Price (₹))', '180');
      await clickButton(page, 'Recipe (multi-ingredient)');
      await clickButton(page, 'Add ingredient');
      await chooseOption(page, 'Ingredient 1', 'Basmati Rice');
      await fill(page, '::-p-aria(Quantity 1)', '0.25');
      await saveScreenshots(app, 'restaurant-menu-item-dialog');
      await clickButton(page, 'Create item');
      await waitForText(page, 'Menu item created');
      await waitForRow(page, 'Menu items', 'Veg Pulao');
      assert.deepEqual(await rows(page, 'Menu items'), ['Veg Pulao Rice & Biryani ₹180 5% Recipe (1) Edit Remove']);

      const need = await app.invoke('menu_stock_requirement', {
        lines: [{ menuItemId: (await app.invoke('menu_list')).result.items[0].id, qty: 3 }],
      });
      assert.deepEqual(need.result, { [rice.id]: 0.75 });

      // Remove asks first and dims the row; Restore brings it back.
      await clickButton(page, 'Remove Veg Pulao');
      await waitForText(page, 'will no longer appear in the POS');
      await clickButton(page, 'Remove');
      await waitForText(page, 'Item removed');
      await page.waitForSelector('table[aria-label="Menu items"] tr[data-dimmed="true"]', { timeout: 15000 });
      await waitForText(page, '0 active · 1 disabled · 1 category');
      await saveScreenshots(app, 'restaurant-menu-tab-removed');
      await clickButton(page, 'Restore Veg Pulao');
      await waitForText(page, '1 active · 0 disabled · 1 category');
      assert.equal(await page.$('table[aria-label="Menu items"] tr[data-dimmed="true"]'), null);
      await saveScreenshots(app, 'restaurant-menu-tab');
    } finally {
      await app.close();
    }
  } finally {
    profile.cleanup();
  }
});
