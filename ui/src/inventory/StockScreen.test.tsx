import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it } from 'vitest';
import { healthyCore, session, SUPERADMIN, user } from '../test/fixtures';
import { Refusal, withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { renderApp } from '../test/renderApp';
import type { StockItemView, StockLogPage, StockOverview } from './inventoryCommands';
import { byGodown, exportRows } from './stockTexts';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

const MANAGER = session(user({ id: 'u_4', username: 'asha', role: 'manager' }), ['view_reception', 'view_inventory', 'view_finance']);

function item(fields: Partial<StockItemView> & Pick<StockItemView, 'id' | 'name'>): StockItemView {
  return {
    category: 'General',
    unit: 'pcs',
    currentStock: 10,
    minThreshold: 5,
    lastPrice: 20,
    assetType: 'Current Asset',
    ledgerId: 'l_x',
    itemType: 'consumable',
    godownStock: { gd_main: 10 },
    inUseCount: 0,
    inStore: 10,
    totalOwned: 10,
    value: 200,
    low: false,
    level: 'ok',
    ...fields,
  };
}

const SOAP = item({ id: '2', name: 'Hand Soap', godownStock: { gd_main: 6, gd_1: 4, gd_2: 0 } });
const TOWEL = item({ id: '1', name: 'Bath Towel', itemType: 'non_consumable', category: 'Linen', inUseCount: 3, totalOwned: 13 });
const GODOWNS = [
  { id: 'gd_main', name: 'Main Store', description: '', skus: 2, qty: 16, value: 320 },
  { id: 'gd_1', name: 'Godown 1', description: '', skus: 1, qty: 4, value: 80 },
];
const OVERVIEW: StockOverview = {
  cards: { totalValuation: 400, skus: 2, healthy: 2, lowOrOut: 0, godowns: 2, inUse: 3, nonConsumableSkus: 1 },
  categories: ['General', 'Linen'],
  items: [SOAP, TOWEL],
  godowns: GODOWNS,
};

async function openStock(signedIn = SUPERADMIN) {
  healthyCore(win, { signedIn }).answer('inventory_overview', OVERVIEW);
  renderApp('/inventory');
  return screen.findByTestId('stock-screen');
}

const row = (name: string) => screen.getAllByTestId('stock-row').find((r) => within(r).queryByText(name))!;

describe('Stock & Godowns', () => {
  it('shows what the core answers, with the buttons each item allows', async () => {
    await openStock();
    expect(await screen.findByText('₹400')).toBeInTheDocument();
    expect(screen.getByText('2 healthy')).toBeInTheDocument();
    expect(screen.getByText('1 non-consumable SKUs')).toBeInTheDocument();
    const soap = row('Hand Soap');
    expect(within(soap).getByText('Main Store: 6')).toBeInTheDocument();
    expect(within(soap).getByText('Godown 1: 4')).toBeInTheDocument();
    const buttons = (r: HTMLElement) =>
      within(r)
        .getAllByRole('button')
        .map((b) => b.textContent);
    expect(buttons(soap)).toEqual(['Edit', 'Delete', 'Buy', 'Use', 'Move']);
    expect(buttons(row('Bath Towel'))).toEqual(['Edit', 'Delete', 'Buy', 'Issue', 'Return', 'Move']);
  });

  it('disables every change for a user without edit_inventory', async () => {
    await openStock(MANAGER);
    await screen.findAllByTestId('stock-row');
    for (const name of ['Add Item', 'Use Hand Soap', 'Edit Hand Soap', 'Delete Bath Towel', 'Move Bath Towel']) {
      expect(screen.getByRole('button', { name })).toBeDisabled();
    }
    expect(screen.getByRole('button', { name: 'Overview' })).toBeEnabled();
  });

  it('sends a movement, keeps the dialog on a refusal and closes it when the core agrees', async () => {
    await openStock();
    await screen.findAllByTestId('stock-row');
    await userEvent.click(screen.getByRole('button', { name: 'Use Hand Soap' }));
    const dialog = await screen.findByTestId('movement-dialog');
    expect(within(dialog).getByRole('heading', { name: 'Consume Stock' })).toBeInTheDocument();
    const confirm = within(dialog).getByRole('button', { name: 'Confirm' });
    expect(confirm).toBeDisabled();
    expect(within(dialog).getByRole('option', { name: 'Main Store — 6 pcs available' })).toBeInTheDocument();

    win.refuse('inventory_move', 'Only 6 pcs available in this godown', 'invalid');
    await userEvent.type(within(dialog).getByLabelText(/Quantity/), '12');
    await userEvent.click(confirm);
    expect(await screen.findByText('Only 6 pcs available in this godown')).toBeInTheDocument();
    expect(screen.getByTestId('movement-dialog')).toBeInTheDocument();
    expect(win.lastCall('inventory_move').args).toEqual({ itemId: '2', kind: 'consume', quantity: 12, godownId: 'gd_main', note: '', date: '' });

    win.answer('inventory_move', {});
    await userEvent.click(confirm);
    expect(await screen.findByText('Stock updated')).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByTestId('movement-dialog')).not.toBeInTheDocument());
    expect(win.argsOf('inventory_overview').length).toBeGreaterThan(1);
  });

  it('asks the passkey before a log is deleted', async () => {
    const logs: StockLogPage = {
      total: 1,
      entries: [
        {
          id: 'log1',
          itemId: '2',
          type: 'taken',
          logType: 'transfer',
          quantity: 4,
          when: '14 Mar, 10:02',
          itemName: 'Hand Soap',
          itemCategory: 'General',
          movement: 'transfer',
          qtyText: '−4 pcs',
          godownText: 'Main Store → Godown 1',
          memo: '—',
        },
      ],
    };
    await openStock();
    win.answer('inventory_logs_list', logs);
    await userEvent.click(await screen.findByRole('button', { name: 'Audit Trail' }));
    expect(await screen.findByText('Main Store → Godown 1')).toBeInTheDocument();
    expect(screen.getByText('1 / 1 entries')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: /Delete log/ }));
    const dialog = await screen.findByTestId('log-delete-dialog');
    expect(within(dialog).getByText('Delete log and reverse stock change.')).toBeInTheDocument();

    win.answerWith('inventory_log_delete', ({ passkey }: { passkey: string }) =>
      passkey === '2468' ? null : new Refusal('Incorrect passkey', 'denied'),
    );
    await userEvent.type(within(dialog).getByPlaceholderText('••••'), '1111{Enter}');
    expect(await screen.findByText('Incorrect passkey')).toBeInTheDocument();
    expect(screen.getByTestId('log-delete-dialog')).toBeInTheDocument();
    await userEvent.type(within(dialog).getByPlaceholderText('••••'), '2468{Enter}');
    expect(await screen.findByText('Log deleted and stock reversed')).toBeInTheDocument();
    expect(win.argsOf('inventory_log_delete')).toEqual([
      { id: 'log1', passkey: '1111' },
      { id: 'log1', passkey: '2468' },
    ]);
  });
});

describe('stock texts', () => {
  it('lists only godowns holding stock, by name or by the id of a gone one', () => {
    expect(byGodown(item({ id: '3', name: 'X', godownStock: { gd_1: 2, gd_main: 0, gd_old: 1.5 } }), GODOWNS)).toEqual([
      'Godown 1: 2',
      'gd_old: 1.5',
    ]);
  });

  it('exports the stored fields only, the godown map as its JSON text', () => {
    const [exported] = exportRows([SOAP]);
    expect(exported).toMatchObject({ id: '2', name: 'Hand Soap', godownStock: '{"gd_main":6,"gd_1":4,"gd_2":0}' });
    expect(Object.keys(exported!)).not.toContain('inStore');
  });
});
