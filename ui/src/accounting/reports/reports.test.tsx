import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it } from 'vitest';
import { healthyCore } from '../../test/fixtures';
import { Refusal, withFakeWindow, type FakeWindow } from '../../test/fakeWindow';
import { renderApp } from '../../test/renderApp';
import type { FinancialYear } from '../accountingCommands';
import type { BalanceSheet, DebtorsOutstanding, LedgerStatement, ProfitLoss, TrialBalance } from './reportCommands';
import { runningBalance, twoDecimalsOrDash } from './reportFormat';
import { rowWindow } from './rowWindow';

const fakeWindow = withFakeWindow();
let win: FakeWindow;
beforeEach(() => {
  win = fakeWindow();
});

const YEARS: FinancialYear[] = [{ id: 'fy_2025', label: '2025-26', startDate: '2025-04-01', endDate: '2026-03-31', isCurrent: true }];

const TRIAL: TrialBalance = {
  rows: [
    { ledgerId: 'l1', name: 'Cash in Hand', dr: 5000, cr: 0 },
    { ledgerId: null, name: 'Opening Balance Equity', dr: 0, cr: 5000 },
  ],
  totals: { dr: 5000, cr: 5000 },
};
const PL: ProfitLoss = {
  revenue: 0,
  expenditure: 700,
  result: -700,
  label: 'Net Loss',
  incomeGroups: [{ groupId: '5', name: 'Direct Incomes', amount: 0, ledgers: [] }],
  expenseGroups: [
    { groupId: '3', name: 'Direct Expenses', amount: 0, ledgers: [] },
    { groupId: '4', name: 'Indirect Expenses', amount: 700, ledgers: [{ ledgerId: 'l7', name: 'Stock Consumption', amount: 700 }] },
  ],
};
const SHEET: BalanceSheet = {
  liabilityGroups: [{ groupId: '9', name: 'Current Liabilities', amount: 0, ledgers: [] }],
  profitLoss: -700,
  openingBalanceEquity: 0,
  totalLiabilities: -700,
  assetGroups: [{ groupId: '8', name: 'Current Assets', amount: 0, ledgers: [] }],
  totalAssets: 0,
  outOfSync: true,
  warning: 'Difference of ₹700.00 detected. Audit found 1 possible cause.',
};
const statement = (rows: number): LedgerStatement => ({
  ledger: { id: 'l10', name: 'Sundry Debtors', groupName: 'Sundry Debtors', nature: 'Asset' },
  opening: { dr: null, cr: null },
  rows: Array.from({ length: rows }, (_, i) => ({
    id: `t${i}`,
    date: '2026-03-01T09:00:00.000Z',
    voucherType: 'Receipt',
    voucherNo: null,
    particulars: 'Receipt | Room Revenue',
    narration: `Row ${i}`,
    dr: 10,
    cr: null,
    balance: 10 * (i + 1),
  })),
  totals: { dr: 10 * rows, cr: 0 },
  closing: { amount: 10 * rows, side: 'Dr' },
  shown: rows,
  all: rows,
});
const DEBTORS: DebtorsOutstanding = {
  guests: [
    {
      customerId: 'c1',
      name: 'Asha Rao',
      phone: '98450',
      outstanding: 2000,
      owed: 3000,
      paid: 1000,
      percentPaid: 33,
      status: 'Partial · Owes',
      settlements: 1,
      lastActivity: '2026-03-05T09:00:00.000Z',
      quickAmounts: [
        { label: 'Full', amount: 2000 },
        { label: 'Half', amount: 1000 },
        { label: '1/4', amount: 500 },
        { label: '3/4', amount: 1500 },
      ],
    },
  ],
  owing: 1,
  total: 1,
};

const SUNDRY_DEBTORS = {
  id: 'l10',
  name: 'Sundry Debtors',
  groupId: '1',
  groupName: 'Sundry Debtors',
  nature: 'Asset',
  openingBalance: 0,
  balance: { dr: 0, cr: 0, netBal: 0, opening: 0, nature: 'Asset', side: 'Dr', amount: 0 },
  deleteRefusal: null,
};

function core() {
  return healthyCore(win)
    .answer('fiscal_years_list', YEARS)
    .answer('finance_years_offered', { years: [2023, 2024, 2025, 2026], current: 2026 })
    .answer('trial_balance_get', TRIAL)
    .answer('profit_loss_get', PL)
    .answer('balance_sheet_get', SHEET);
}

async function openTile(name: RegExp) {
  renderApp('/finance');
  const user = userEvent.setup();
  await user.click(await screen.findByRole('button', { name }, { timeout: 10000 }));
  return user;
}

describe('report figures', () => {
  it.each([
    [5000, '5000.00'],
    [0, '-'],
    [12.5, '12.50'],
  ])('prints %s in the trial balance as %s', (amount, text) => expect(twoDecimalsOrDash(amount)).toBe(text));

  it.each([
    [1300, 'Asset', '₹1300 Dr'],
    [-200, 'Asset', '₹200 Cr'],
    [500, 'Income', '₹500 Cr'],
    [-50, 'Liability', '₹50 Dr'],
  ])('shows a running balance of %s on a %s ledger as %s', (balance, nature, text) => expect(runningBalance(balance, nature)).toBe(text));

  it.each([
    // count, scrollTop, viewport → first, last
    [100_000, 0, 520, 0, 18],
    [100_000, 52_000, 520, 992, 1018],
    [5, 0, 520, 0, 5],
    [0, 0, 520, 0, 0],
  ])('draws only the rows in view of %s rows scrolled to %s', (count, top, viewport, first, last) => {
    const view = rowWindow(count, 52, top, viewport);
    expect([view.first, view.last]).toEqual([first, last]);
    expect(view.padTop + (view.last - view.first) * 52 + view.padBottom).toBe(count * 52);
  });
});

describe('the Finance screen', () => {
  it('shows the tiles in order, the year selector from the books and steps back with Escape', async () => {
    core();
    const user = await openTile(/^Trial Balance/);
    expect(await screen.findByText('Verified Grand Total')).toBeInTheDocument();
    const table = screen.getByRole('table', { name: 'Trial balance' });
    const cash = within(table).getByText('Cash in Hand').closest('tr')!;
    expect(
      within(cash)
        .getAllByRole('cell')
        .map((cell) => cell.textContent),
    ).toEqual(['Cash in Hand', '5000.00', '-']);
    expect(within(table).getAllByText('₹5000.00')).toHaveLength(2);
    expect(win.lastCall('trial_balance_get').args).toEqual({ yearId: 'fy_2025' });

    await user.keyboard('{Escape}');
    const tiles = within(await screen.findByRole('navigation', { name: 'Finance views' })).getAllByRole('button');
    expect(tiles.map((tile) => tile.querySelector('.rv-finance__tile-title')?.textContent)).toEqual([
      'Journal Entry',
      'Ledgers',
      'Trial Balance',
      'Profit & Loss',
      'Balance Sheet',
      'Master Settings',
    ]);
    // All Time shows the day book's month and year, years from the books.
    await user.selectOptions(screen.getByRole('combobox', { name: 'Financial year' }), '');
    const years = within(screen.getByRole('combobox', { name: 'Year' })).getAllByRole('option');
    expect(years.map((o) => o.textContent)).toEqual(['2023', '2024', '2025', '2026']);
  });

  it('shows the out-of-sync warning with the core text and the profit and loss lines', async () => {
    core();
    const user = await openTile(/^Balance Sheet/);
    const warning = await screen.findByTestId('balance-sheet-warning');
    expect(within(warning).getByText('Balance Sheet Out of Sync')).toBeInTheDocument();
    expect(within(warning).getByText(SHEET.warning!)).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: /Profit & Loss A\/c \(Current\)/ }));
    // Non-zero expense groups first, then the zero ones; no zero income group.
    const lines = screen.getAllByText(/^[+−] /).map((line) => line.textContent);
    expect(lines).toEqual(['− Indirect Expenses', '− Direct Expenses']);
  });

  it('settles a guest, asking before an over-payment', async () => {
    let settleCalls = 0;
    core()
      .answer('ledgers_list', [SUNDRY_DEBTORS])
      .answer('ledger_groups_list', [])
      .answer('ledger_statement_get', statement(3))
      .answer('debtors_outstanding_get', DEBTORS)
      .answerWith<{ amount: number }>('debtor_settle_preview', ({ amount }) => ({ preview: amount > 2000 ? 'Credit ₹500 to guest' : 'x' }))
      .answerWith<{ confirmExcess: boolean; amount: number }>('debtor_settle', ({ confirmExcess, amount }) => {
        settleCalls += 1;
        if (!confirmExcess) {
          throw new Refusal(
            'The amount (₹2500) is greater than the outstanding (₹2000). Continuing will create a credit balance for the customer. Proceed?',
            'invalid',
          );
        }
        return { id: '1-debtor', amount };
      });
    renderApp('/finance');
    const user = userEvent.setup();
    await user.click(await screen.findByRole('button', { name: /^Ledgers/ }, { timeout: 10000 }));
    await user.click(await screen.findByRole('button', { name: 'Drill down' }));
    const card = await screen.findByTestId('guest-c1');
    expect(within(card).getByText('₹1000 paid of ₹3000 · 33%')).toBeInTheDocument();
    expect(screen.getByText('1 active · 1 total')).toBeInTheDocument();
    expect(screen.getAllByTestId('statement-row')).toHaveLength(3);

    await user.click(within(card).getByRole('button', { name: 'Settle' }));
    const dialog = await screen.findByTestId('settle-dialog');
    expect(
      within(dialog)
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual(expect.arrayContaining(['Full · ₹2000', 'Half · ₹1000', '1/4 · ₹500', '3/4 · ₹1500']));
    const amount = within(dialog).getByRole('spinbutton', { name: /Amount Received/ });
    await user.clear(amount);
    await user.type(amount, '2500');
    await waitFor(() => expect(within(dialog).getByTestId('settle-preview')).toHaveTextContent('Credit ₹500 to guest'));
    await user.click(within(dialog).getByRole('button', { name: 'Record Settlement' }));
    const question = await screen.findByRole('alertdialog');
    expect(question).toHaveTextContent('The amount (₹2500) is greater than the outstanding (₹2000).');
    await user.click(within(question).getByRole('button', { name: 'Proceed' }));
    await waitFor(() => expect(settleCalls).toBe(2));
    expect(win.lastCall('debtor_settle').args).toMatchObject({ customerId: 'c1', amount: 2500, mode: 'Cash', confirmExcess: true });
    expect(await screen.findByText('Settlement recorded — ₹2500 from Asha Rao')).toBeInTheDocument();
  });

  it('opens a statement row as its voucher and deletes it from the Del column with the passkey', async () => {
    const voucher = {
      id: 't1',
      date: '2026-03-01T09:00:00.000Z',
      day: '01-03-2026',
      time: '14:30',
      voucherType: 'Receipt',
      voucherNo: 'RV-0002',
      ledgerId: 'l3',
      ledgerName: 'Room Revenue',
      category: 'Room Revenue',
      narration: 'Row 1',
      details: [],
      paymentMode: 'Credit',
      amount: 10,
      isDebit: false,
      dr: null,
      cr: 10,
      bookingId: null,
      metadata: null,
    };
    core()
      .answer('ledgers_list', [SUNDRY_DEBTORS])
      .answer('ledger_groups_list', [])
      .answer('ledger_statement_get', statement(3))
      .answer('debtors_outstanding_get', { guests: [], owing: 0, total: 0 })
      .answerWith<{ id: string }>('voucher_get', ({ id }) => ({ ...voucher, id }))
      .answer('voucher_delete', { removed: 1, notices: [{ level: 'success', text: 'Entry deleted' }] })
      .answer('security_lock_get', true)
      .answerWith<{ passkey: string }>('passkey_check', ({ passkey }) => passkey === '2468');
    const user = await openTile(/^Ledgers/);
    await user.click(await screen.findByRole('button', { name: 'Drill down' }));
    const rows = await screen.findAllByTestId('statement-row');
    expect(screen.getByRole('columnheader', { name: 'Edit' })).toBeInTheDocument();
    expect(screen.getByRole('columnheader', { name: 'Del' })).toBeInTheDocument();

    await user.click(within(rows[1]!).getByText('Row 1'));
    const details = await screen.findByTestId('voucher-details');
    expect(win.lastCall('voucher_get').args).toEqual({ id: 't1' });
    expect(details).toHaveTextContent('#t1');
    await user.keyboard('{Escape}');
    await waitFor(() => expect(screen.queryByTestId('voucher-details')).toBeNull());
    expect(screen.getByTestId('ledger-statement')).toBeInTheDocument();

    const reads = win.argsOf('ledger_statement_get').length;
    await user.click(within(rows[2]!).getByRole('button', { name: 'Delete' }));
    const dialog = await screen.findByTestId('passkey-dialog');
    await user.type(within(dialog).getByLabelText('Verification Key'), '2468{Enter}');
    const question = await screen.findByRole('alertdialog');
    await user.click(within(question).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(win.lastCall('voucher_delete').args).toEqual({ id: 't2', passkey: '2468' }));
    await waitFor(() => expect(win.argsOf('ledger_statement_get').length).toBeGreaterThan(reads));
  });
});
