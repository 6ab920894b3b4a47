import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Session } from '../access/types';
import { ADMIN_USER, ALL_PERMISSIONS, healthyCore, session, SUPERADMIN } from '../test/fixtures';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { renderApp } from '../test/renderApp';

import type { FinancialYear, LedgerGroupRow, LedgerRow } from './accountingCommands';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

const CASH: LedgerRow = {
  id: 'l1',
  name: 'Cash in Hand',
  groupId: '8',
  groupName: 'Current Assets',
  nature: 'Asset',
  openingBalance: 1000,
  balance: { dr: 500, cr: 200, netBal: 1300, opening: 1000, nature: 'Asset', side: 'Dr', amount: 1300 },
  deleteRefusal: 'Cannot delete: system ledger is required by the application',
};
const FUEL: LedgerRow = {
  id: '1765',
  name: 'FUEL',
  groupId: '4',
  groupName: 'Indirect Expenses',
  nature: 'Expense',
  openingBalance: 0,
  balance: { dr: 0, cr: 0, netBal: 0, opening: 0, nature: 'Expense', side: 'Dr', amount: 0 },
  deleteRefusal: null,
};
const GROUPS: LedgerGroupRow[] = [
  { id: '4', name: 'Indirect Expenses', nature: 'Expense', ledgerCount: 1, deleteRefusal: 'Cannot delete: group still contains active ledgers' },
  { id: '8', name: 'Current Assets', nature: 'Asset', ledgerCount: 0, deleteRefusal: null },
];
const YEARS: FinancialYear[] = [
  { id: 'fy_2025', label: '2025-26', startDate: '2025-04-01', endDate: '2026-03-31', isCurrent: true },
  { id: 'fy_2026_1', label: '2026-27', startDate: '2026-04-01', endDate: '2027-03-31', isCurrent: false },
];

const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));

async function openLedgers(signedIn: Session = SUPERADMIN) {
  healthyCore(win, { signedIn })
    .answer('fiscal_years_list', YEARS)
    .answer('finance_years_offered', { years: [2025, 2026], current: 2026 })
    .answer('ledger_groups_list', GROUPS)
    .answerWith<{ search: string }>('ledgers_list', ({ search }) =>
      [CASH, FUEL].filter((row) => row.name.toLowerCase().includes(search.toLowerCase())),
    )
    .answer('security_lock_get', true);
  renderApp('/finance');
  const user = userEvent.setup();
  // The screen is loaded on first use.
  await user.click(await screen.findByRole('button', { name: /^Ledgers/ }, { timeout: 10000 }));
  await screen.findByText('Cash in Hand');
  return user;
}

describe('the Ledgers view', () => {
  it('lists the current year balances as "₹" and the plain number with the side', async () => {
    const user = await openLedgers();
    expect(win.lastCall('ledgers_list').args).toEqual({ yearId: 'fy_2025', search: '' });
    const cash = screen.getByText('Cash in Hand').closest('tr')!;
    expect(within(cash).getByText('₹1300 Dr')).toBeInTheDocument();
    expect(within(cash).getByText('₹1000')).toBeInTheDocument();

    await user.type(screen.getByRole('searchbox', { name: 'Search account heads' }), 'zz');
    expect(await screen.findByText('No account heads found')).toBeInTheDocument();
  });

  it('shows a ledger refusal as the error notice and asks nothing', async () => {
    const user = await openLedgers();
    const cash = screen.getByText('Cash in Hand').closest('tr')!;
    await user.click(within(cash).getByRole('button', { name: 'Delete' }));
    expect(await notices().findByText(CASH.deleteRefusal!)).toBeInTheDocument();
    expect(screen.queryByTestId('passkey-dialog')).toBeNull();
    expect(win.names).not.toContain('ledger_delete');
  });

  it('asks the passkey, keeps asking after a wrong one, then confirms and deletes', async () => {
    win.answerWith<{ passkey: string }>('passkey_check', ({ passkey }) => passkey === '2468');
    win.answer('ledger_delete', null);
    const user = await openLedgers();
    const fuel = screen.getByText('FUEL').closest('tr')!;
    await user.click(within(fuel).getByRole('button', { name: 'Delete' }));

    const dialog = await screen.findByTestId('passkey-dialog');
    expect(dialog).toHaveTextContent('Authorization Required');
    expect(dialog).toHaveTextContent('Enter passkey');
    await user.type(within(dialog).getByLabelText('Verification Key'), '1111{Enter}');
    expect(await notices().findByText('Incorrect security passkey')).toBeInTheDocument();
    expect(screen.getByTestId('passkey-dialog')).toBeInTheDocument();

    const field = within(dialog).getByLabelText('Verification Key');
    await user.clear(field);
    await user.type(field, '2468{Enter}');
    const question = await screen.findByRole('alertdialog', { name: 'Delete Ledger' });
    expect(question).toHaveTextContent('Are you sure you want to delete this ledger?');
    await user.click(within(question).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(win.lastCall('ledger_delete').args).toEqual({ id: FUEL.id, passkey: '2468' }));
  });

  it('offers no changes without edit_finance', async () => {
    const viewer = session(
      ADMIN_USER,
      ALL_PERMISSIONS.filter((p) => p !== 'edit_finance'),
    );
    await openLedgers(viewer);
    expect(screen.queryByRole('button', { name: 'New Account Head' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Delete' })).toBeNull();
  });
});

describe('the ledger dialog', () => {
  it('upper-cases the name, keeps digits and points in the opening balance and creates the ledger', async () => {
    win.answer('ledger_create', {});
    const user = await openLedgers();
    await user.click(screen.getByRole('button', { name: 'New Account Head' }));
    const dialog = await screen.findByTestId('ledger-dialog');
    await user.type(within(dialog).getByLabelText(/Ledger Name/), 'sbi bank');
    expect(within(dialog).getByLabelText(/Ledger Name/)).toHaveValue('SBI BANK');
    // Without a group nothing is saved.
    await user.click(within(dialog).getByRole('button', { name: 'Create Ledger' }));
    expect(win.names).not.toContain('ledger_create');

    await user.selectOptions(within(dialog).getByLabelText(/Parent Group/), 'Current Assets');
    await user.type(within(dialog).getByLabelText('Opening Balance'), '1,5a00.5');
    expect(within(dialog).getByLabelText('Opening Balance')).toHaveValue('1500.5');
    await user.click(within(dialog).getByRole('button', { name: 'Create Ledger' }));
    await waitFor(() => expect(win.lastCall('ledger_create').args).toEqual({ name: 'SBI BANK', groupId: '8', openingBalance: 1500.5 }));
  });
});

describe('Master Settings', () => {
  it('shows a card per group with its count and refuses to delete a group holding ledgers', async () => {
    healthyCore(win)
      .answer('fiscal_years_list', YEARS)
      .answer('finance_years_offered', { years: [2025, 2026], current: 2026 })
      .answer('ledger_groups_list', GROUPS);
    renderApp('/finance');
    const user = userEvent.setup();
    await user.click(await screen.findByRole('button', { name: /Master Settings/ }));
    expect(await screen.findByRole('heading', { name: 'Ledger Groups & Rules' })).toBeInTheDocument();
    expect(screen.getByText('1 Ledgers Linked')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Delete Indirect Expenses' }));
    expect(await notices().findByText('Cannot delete: group still contains active ledgers')).toBeInTheDocument();
    expect(win.names).not.toContain('ledger_group_delete');
  });
});

describe('the Fiscal Year tab', () => {
  async function openTab() {
    healthyCore(win)
      .answer('security_lock_get', true)
      .answer('backup_settings_get', { intervalMinutes: 5, dailyTime: '23:30', lastDailyBackup: '' })
      .answer('backups_list', [])
      .answer('print_config_get', null)
      .answer('catalogue_get', { roomTypes: [], floors: [], rooms: [], addons: [], services: [] })
      .answer('catalogue_stock_choices', [])
      .answer('fiscal_years_list', YEARS)
      .answer('finance_years_offered', { years: [2025, 2026], current: 2026 });
    renderApp('/admin');
    const user = userEvent.setup();
    await user.click(await screen.findByRole('tab', { name: 'Fiscal Year' }));
    await screen.findByText('2025-26');
    return user;
  }

  it('lists the years with their ranges, the active one marked and not deletable', async () => {
    await openTab();
    const active = screen.getByText('2025-26').closest('li')!;
    expect(active).toHaveTextContent('Active');
    expect(active).toHaveTextContent('01 Apr 2025 – 31 Mar 2026');
    expect(within(active).queryByRole('button', { name: 'Set Active' })).toBeNull();
    const other = screen.getByText('2026-27').closest('li')!;
    expect(within(other).getByRole('button', { name: 'Set Active' })).toBeInTheDocument();
  });

  it('fills the suggested label and adds the year', async () => {
    win
      .answerWith<{ startDate: string; endDate: string }>('fiscal_year_label', ({ startDate }) => startDate.slice(0, 4) + '-28')
      .answerWith<{ label: string }>('fiscal_year_create', ({ label }) => ({ ...YEARS[1], id: 'fy_2027_2', label }));
    const user = await openTab();
    await user.click(screen.getByRole('button', { name: 'Add FY' }));
    const dialog = await screen.findByTestId('fiscal-year-dialog');
    await user.type(within(dialog).getByLabelText(/Start Date/), '2027-04-01');
    await user.type(within(dialog).getByLabelText(/End Date/), '2028-03-31');
    await waitFor(() => expect(within(dialog).getByLabelText(/Label/)).toHaveValue('2027-28'));
    await user.click(within(dialog).getByRole('button', { name: 'Add Financial Year' }));
    expect(await notices().findByText('Financial year 2027-28 added')).toBeInTheDocument();
  });

  it('moves the active mark', async () => {
    win.answer(
      'fiscal_year_set_current',
      YEARS.map((year) => ({ ...year, isCurrent: !year.isCurrent })),
    );
    const user = await openTab();
    await user.click(within(screen.getByText('2026-27').closest('li')!).getByRole('button', { name: 'Set Active' }));
    expect(await notices().findByText('Active financial year updated')).toBeInTheDocument();
    expect(screen.getByText('2026-27').closest('li')).toHaveTextContent('Active');
  });
});
