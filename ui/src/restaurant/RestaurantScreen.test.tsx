import { screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { healthyCore } from '../test/fixtures';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { renderApp } from '../test/renderApp';
import type { MenuView, StockItem, StockView } from './restaurantCommands';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

const RICE: StockItem = {
  id: 'rstk_1',
  name: 'Rice',
  category: 'Grains',
  unit: 'kg',
  currentStock: 4.4,
  lastPrice: 40,
  minThreshold: 5,
  isActive: true,
  low: true,
};
const GHEE: StockItem = {
  id: 'rstk_2',
  name: 'Ghee',
  category: 'Dairy',
  unit: 'L',
  currentStock: 3,
  lastPrice: 500,
  minThreshold: 1,
  isActive: false,
  low: false,
};
const STOCK: StockView = {
  items: [RICE, GHEE],
  logs: [
    { id: 'l1', itemId: 'rstk_1', type: 'consume', quantity: 0.6, date: '2026-03-14T04:30:00.000Z', description: '', orderRef: 'R-7' },
    { id: 'l2', itemId: 'rstk_gone', type: 'adjust', quantity: 12, date: '2026-03-14T04:00:00.000Z', description: 'count' },
  ],
  logCount: 60,
  categories: [{ id: 'sc_grains', name: 'Grains', sortOrder: 1 }],
  units: [
    { id: 'su_kg', name: 'kg', sortOrder: 1 },
    { id: 'su_l', name: 'L', sortOrder: 2 },
  ],
  activeCount: 1,
  categoryCounts: { Grains: 1 },
  unitCounts: { kg: 1, L: 1 },
};
const MENU: MenuView = {
  items: [
    {
      id: 'menu_1',
      name: 'Biryani',
      category: 'Rice',
      price: 250,
      taxPercent: 5,
      recipe: [{ inventoryItemId: 'rstk_1', qty: 0.25 }],
      isActive: true,
      stockLink: 'Recipe (1)',
    },
    { id: 'menu_2', name: 'Old Tea', category: 'Drinks', price: 20, isActive: false, stockLink: '—' },
  ],
  categories: [{ id: 'cat_rice', name: 'Rice', sortOrder: 1 }],
  effectiveCategories: ['Rice', 'Drinks'],
  defaultTaxPercent: 5,
  activeCount: 1,
  removedCount: 1,
  categoryCounts: { Rice: 1, Drinks: 1 },
};

// The screen is loaded lazily by the routes; loading it once up front keeps
// the first test's wait for its heading about the screen, not the import.
beforeAll(async () => {
  await import('./RestaurantScreen');
}, 60000);

beforeEach(() => {
  win = healthyCore(fakeWindow())
    .answer('menu_list', MENU)
    .answer('restaurant_stock_list', STOCK)
    .answer('restaurant_pos_data', {
      items: [],
      categories: [],
      settings: { taxEnabled: false, kotPrintEnabled: false, defaultTaxPercent: 5, defaultPrintFormat: 'half_a4' },
      guests: [],
      openTabs: [],
      userName: 'Administrator',
    });
});

const cells = (row: HTMLElement) =>
  within(row)
    .getAllByRole('cell')
    .map((c) => c.textContent);

async function open(tab: 'Menu' | 'Stock') {
  const u = userEvent.setup();
  renderApp('/restaurant');
  // The screen is loaded on first use, which can take a while on a busy machine.
  expect(await screen.findByRole('heading', { name: 'Restaurant' }, { timeout: 10000 })).toBeInTheDocument();
  expect(screen.getByText('POS · Tabs · Menu · History')).toBeInTheDocument();
  await u.click(screen.getByRole('tab', { name: tab }));
  return u;
}

describe('the Menu tab', () => {
  it('lists every item with what the core answered, removed ones dimmed', async () => {
    await open('Menu');
    expect(await screen.findByText('1 active · 1 disabled · 1 category')).toBeInTheDocument();
    const rows = within(screen.getByRole('table', { name: 'Menu items' }))
      .getAllByRole('row')
      .slice(1);
    expect(cells(rows[0]!).slice(0, 5)).toEqual(['Biryani', 'Rice', '₹250', '5%', 'Recipe (1)']);
    expect(cells(rows[1]!).slice(0, 5)).toEqual(['Old Tea', 'Drinks', '₹20', '—', '—']);
    expect(rows[1]).toHaveAttribute('data-dimmed', 'true');
    expect(within(rows[1]!).getByRole('button', { name: 'Restore Old Tea' })).toBeEnabled();
  });

  it('saves a recipe item with the rows as typed and the tax left blank', async () => {
    const u = await open('Menu');
    win.answer('menu_item_save', MENU.items[0]);
    await u.click(await screen.findByRole('button', { name: 'New Item' }));
    const dialog = screen.getByRole('dialog', { name: 'New menu item' });
    expect(within(dialog).getByLabelText('Category')).toHaveValue('Rice');
    expect(within(dialog).getByLabelText('Tax % (optional)')).toHaveValue(5);
    await u.type(within(dialog).getByLabelText('Name'), 'Khichdi');
    await u.clear(within(dialog).getByLabelText('Tax % (optional)'));
    await u.click(within(dialog).getByRole('button', { name: 'Recipe (multi-ingredient)' }));
    expect(within(dialog).getByText('No ingredients yet — click + to add')).toBeInTheDocument();
    await u.click(within(dialog).getByRole('button', { name: 'Add ingredient' }));
    // The disabled Ghee is not offered.
    expect(
      within(dialog)
        .getAllByRole('option')
        .map((o) => o.textContent),
    ).toEqual(['Rice', 'Drinks', '— Pick item —', 'Rice']);
    await u.selectOptions(within(dialog).getByLabelText('Ingredient 1'), 'rstk_1');
    await u.clear(within(dialog).getByLabelText('Quantity 1'));
    await u.type(within(dialog).getByLabelText('Quantity 1'), '0.25');
    await u.click(within(dialog).getByRole('button', { name: 'Create item' }));
    expect(await screen.findByText('Menu item created')).toBeInTheDocument();
    expect(win.lastCall('menu_item_save').args).toEqual({
      id: '',
      name: 'Khichdi',
      category: 'Rice',
      price: null,
      taxPercent: null,
      linkMode: 'recipe',
      inventoryItemId: '',
      recipe: [{ inventoryItemId: 'rstk_1', qty: 0.25 }],
    });
  });
});

describe('the Stock tab', () => {
  it('shows levels with low flags and the newest movements with their signs and notes', async () => {
    await open('Stock');
    expect(await screen.findByText('1 active items · 1 category · 2 units')).toBeInTheDocument();
    const items = within(screen.getByRole('table', { name: 'Restaurant stock items' }))
      .getAllByRole('row')
      .slice(1);
    expect(cells(items[0]!).slice(0, 4)).toEqual(['Rice', 'Grains', '4.4 kgLow — min 5', '₹40']);
    expect(items[1]).toHaveAttribute('data-dimmed', 'true');
    expect(screen.getByRole('heading', { name: 'Stock Movements (60)' })).toBeInTheDocument();
    const moves = within(screen.getByRole('table', { name: 'Stock movements' }))
      .getAllByRole('row')
      .slice(1);
    expect(cells(moves[0]!).slice(1)).toEqual(['Rice', 'consume', '−0.6', 'Order R-7']);
    expect(cells(moves[1]!).slice(1)).toEqual(['—', 'adjust', '=12', 'count']);
  });

  it('buys with the price field cleared as a null price, and a refusal keeps the dialog open', async () => {
    const u = await open('Stock');
    win.refuse('restaurant_stock_move', 'Enter a valid quantity', 'invalid');
    await u.click(await screen.findByRole('button', { name: 'Buy Rice' }));
    const dialog = screen.getByRole('dialog', { name: 'Buy' });
    expect(within(dialog).getByText(/In stock: 4.4 kg/)).toBeInTheDocument();
    await u.clear(within(dialog).getByLabelText('Price per kg'));
    await u.click(within(dialog).getByRole('button', { name: 'Confirm Buy' }));
    expect(await screen.findByText('Enter a valid quantity')).toBeInTheDocument();
    expect(screen.getByRole('dialog', { name: 'Buy' })).toBeInTheDocument();

    win.answer('restaurant_stock_move', RICE);
    await u.type(within(dialog).getByLabelText('Quantity (kg)'), '2.5');
    await u.click(within(dialog).getByRole('button', { name: 'Confirm Buy' }));
    expect(await screen.findByText('Stock updated')).toBeInTheDocument();
    expect(win.lastCall('restaurant_stock_move').args).toEqual({ id: 'rstk_1', type: 'purchase', quantity: 2.5, price: null, note: '' });
    expect(screen.queryByRole('dialog', { name: 'Buy' })).not.toBeInTheDocument();
  });
});
