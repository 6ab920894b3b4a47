import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it } from 'vitest';
import { healthyCore, SUPERADMIN } from '../../test/fixtures';
import { withFakeWindow, type FakeWindow } from '../../test/fakeWindow';
import { renderApp, renderView } from '../../test/renderApp';
import type { FinancialYear } from '../accountingCommands';
import { BalanceAuditDialog } from './BalanceAuditDialog';
import type { AuditResult, DayBook, DayBookRow } from './daybookCommands';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

const YEARS: FinancialYear[] = [{ id: 'fy_2025', label: '2025-26', startDate: '2025-04-01', endDate: '2026-03-31', isCurrent: true }];

const row = (id: string, extra: Partial<DayBookRow> = {}): DayBookRow => ({
  id,
  date: '2026-03-12T10:00:00.000Z',
  day: '12-03-2026',
  time: '10:00',
  voucherType: 'Journal',
  voucherNo: `JV-${id}`,
  ledgerId: 'l_soap',
  ledgerName: 'SOAP',
  category: 'Soap',
  narration: 'Consumed 3 pcs of Soap',
  details: ['Item: Soap x 3'],
  paymentMode: 'Journal',
  amount: 60,
  isDebit: false,
  dr: null,
  cr: 60,
  bookingId: null,
  metadata: { type: 'inventory_consume', itemId: 'inv_soap' },
  ...extra,
});

const BOOK: DayBook = {
  rows: [row('0001'), row('0002', { bookingId: 'BK-7', ledgerName: 'Room Revenue', details: [], metadata: { bookingId: 'BK-7' } })],
  totals: { dr: 0, cr: 120 },
  totalsLabel: 'Totals for 2025-26',
};

const notices = () => within(screen.getByRole('status', { name: 'Notifications' }));

async function openDayBook(locked: boolean) {
  healthyCore(win, { signedIn: SUPERADMIN })
    .answer('fiscal_years_list', YEARS)
    .answer('daybook_list', BOOK)
    .answer('ledgers_list', [])
    .answer('ledger_groups_list', [])
    .answer('security_lock_get', locked)
    .answerWith<{ passkey: string }>('passkey_check', ({ passkey }) => passkey === '2468');
  renderApp('/finance');
  const user = userEvent.setup();
  await user.click(await screen.findByRole('button', { name: /^Journal Entry/ }, { timeout: 10000 }));
  await screen.findByText('JV-0001', { exact: false });
  return user;
}

describe('the day book', () => {
  it('lists the year with its totals and deletes with the passkey, showing the reversal notices', async () => {
    win.answer('voucher_delete', { removed: 1, notices: [{ level: 'success', text: 'Stock reversed: +3 pcs Soap' }] });
    const user = await openDayBook(true);
    expect(win.lastCall('daybook_list').args).toMatchObject({ yearId: 'fy_2025' });
    expect(screen.getByText('Totals for 2025-26')).toBeInTheDocument();
    expect(screen.getByText('Item: Soap x 3')).toBeInTheDocument();

    const first = screen.getByText('JV-0001', { exact: false }).closest('tr')!;
    await user.click(within(first).getByRole('button', { name: 'Delete' }));
    const dialog = await screen.findByTestId('passkey-dialog');
    expect(dialog).toHaveTextContent('Security Clearance');
    expect(dialog).toHaveTextContent('Deletion action');
    await user.type(within(dialog).getByLabelText('Verification Key'), '2468{Enter}');
    const question = await screen.findByRole('alertdialog');
    expect(question).toHaveTextContent('Are you sure? This accounting entry will be permanently removed.');
    await user.click(within(question).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(win.lastCall('voucher_delete').args).toEqual({ id: '0001', passkey: '2468' }));
    expect(await notices().findByText('Stock reversed: +3 pcs Soap')).toBeInTheDocument();
  });

  it('asks the passkey for a bulk delete too, and nothing with the lock off', async () => {
    win.answer('vouchers_bulk_delete', { removed: 2, notices: [{ level: 'success', text: '2 entries deleted' }] });
    const user = await openDayBook(false);
    await user.click(screen.getByRole('checkbox', { name: 'Select all shown' }));
    expect(screen.getByText('2 selected')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Delete Selected' }));
    const question = await screen.findByRole('alertdialog');
    expect(question).toHaveTextContent('Delete 2 selected entries? This cannot be undone.');
    expect(screen.queryByTestId('passkey-dialog')).toBeNull();
    await user.click(within(question).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(win.lastCall('vouchers_bulk_delete').args).toEqual({ ids: ['0001', '0002'] }));
    expect(await notices().findByText('2 entries deleted')).toBeInTheDocument();
  });

  it('keeps its search, sort and ticked rows over a visit to the gateway, and shares the search with the ledger list', async () => {
    const user = await openDayBook(false);
    await user.type(screen.getByLabelText('Filter by narration or ledger head'), 'soap');
    await user.click(screen.getByRole('button', { name: 'Date' }));
    await user.click(screen.getByRole('button', { name: 'Date' }));
    await user.click(screen.getByRole('checkbox', { name: 'Select JV-0002' }));
    const sorted = { search: 'soap', sortColumn: 'date', sortDirection: 'desc' };
    await waitFor(() => expect(win.lastCall('daybook_list').args).toMatchObject(sorted));

    await user.click(screen.getByRole('button', { name: 'Back to Finance' }));
    await user.click(await screen.findByRole('button', { name: /^Journal Entry/ }));
    await screen.findByText('JV-0001', { exact: false });
    expect(screen.getByLabelText('Filter by narration or ledger head')).toHaveValue('soap');
    expect(win.lastCall('daybook_list').args).toMatchObject(sorted);
    expect(screen.getByRole('checkbox', { name: 'Select JV-0002' })).toBeChecked();
    expect(screen.getByRole('checkbox', { name: 'Select JV-0001' })).not.toBeChecked();
    expect(screen.getByText('1 selected')).toBeInTheDocument();

    await user.click(screen.getByRole('button', { name: 'Back to Finance' }));
    await user.click(await screen.findByRole('button', { name: /^Ledgers/ }));
    const ledgerSearch = await screen.findByLabelText('Search account heads');
    expect(ledgerSearch).toHaveValue('soap');
    await waitFor(() => expect(win.lastCall('ledgers_list').args).toMatchObject({ search: 'soap' }));
    await user.clear(ledgerSearch);
    await user.type(ledgerSearch, 'rent');
    await user.click(screen.getByRole('button', { name: 'Back to Finance' }));
    await user.click(await screen.findByRole('button', { name: /^Journal Entry/ }));
    expect(await screen.findByLabelText('Filter by narration or ledger head')).toHaveValue('rent');
  });

  it('opens a new voucher on Alt+N once, not again on a later visit to the journal', async () => {
    const user = await openDayBook(false);
    await user.keyboard('{Alt>}n{/Alt}');
    await user.click(within(await screen.findByTestId('voucher-form')).getByRole('button', { name: 'Discard' }));
    await user.click(screen.getByRole('button', { name: 'Back to Finance' }));
    await user.click(await screen.findByRole('button', { name: /^Journal Entry/ }));
    await screen.findByText('JV-0001', { exact: false });
    expect(screen.queryByTestId('voucher-form')).toBeNull();
  });

  it('sends a booking posting to its booking instead of opening the form', async () => {
    const user = await openDayBook(true);
    const linked = screen.getByText('JV-0002', { exact: false }).closest('tr')!;
    await user.click(within(linked).getByRole('button', { name: 'Edit' }));
    expect(await notices().findByText(/This entry is linked to booking BK-7\./)).toBeInTheDocument();
    expect(screen.queryByTestId('passkey-dialog')).toBeNull();
    expect(screen.queryByTestId('voucher-form')).toBeNull();
  });
});

const AUDIT: AuditResult = {
  totalAssets: 1200,
  totalLiabilities: 400,
  difference: 800,
  issues: [
    {
      id: 'journal_2026-03-05T09:15:42::700',
      kind: 'unbalanced_journal',
      severity: 'warning',
      title: 'Unbalanced Journal entry (₹700)',
      detail: 'Journal-mode posting at 2026-03-05T09:15:42 has ₹700 Dr vs ₹0 Cr — missing counter-entry worth ₹700.',
      netImbalance: 700,
      affectedTxIds: ['j1'],
      proposedAction: 'manual',
      actionLabel: 'Review manually',
      autoFixable: false,
    },
    {
      id: 'unknown_ledger',
      kind: 'unknown_ledger',
      severity: 'critical',
      title: '1 transactions reference a deleted ledger',
      detail: 'These entries…',
      netImbalance: 100,
      affectedTxIds: ['x'],
      proposedAction: 'delete',
      actionLabel: 'Remove stranded transactions',
      autoFixable: true,
    },
  ],
  explainedImbalance: 800,
  unexplainedImbalance: 0,
};

describe('Audit & Fix', () => {
  it('starts with the automatic issues selected, keeps manual ones out and applies with the suspense', async () => {
    win
      .answer('balance_audit_run', AUDIT)
      .answer('balance_audit_apply', { applied: 1, suspensePosted: true, residualGap: 700, notice: '1 fix(es) applied (suspense posted).' });
    let applied = false;
    renderView(<BalanceAuditDialog yearId="fy_2025" onApplied={() => (applied = true)} onClose={() => undefined} />);
    const user = userEvent.setup();
    const dialog = await screen.findByTestId('balance-audit');
    await within(dialog).findByText('2 issue(s) found');
    expect(within(dialog).getByRole('checkbox', { name: 'Unbalanced Journal entry (₹700)' })).toBeDisabled();
    expect(within(dialog).getByRole('checkbox', { name: '1 transactions reference a deleted ledger' })).toBeChecked();
    expect(within(dialog).getByText('Manual review')).toBeInTheDocument();
    expect(dialog).toHaveTextContent('1 fix(es) selected');

    await user.click(within(dialog).getByRole('checkbox', { name: /Post Suspense Adjustment/ }));
    expect(dialog).toHaveTextContent('1 fix(es) selected + suspense entry');
    await user.click(within(dialog).getByRole('button', { name: 'Apply & Re-balance' }));
    await waitFor(() =>
      expect(win.lastCall('balance_audit_apply').args).toEqual({ yearId: 'fy_2025', issueIds: ['unknown_ledger'], suspense: true }),
    );
    await waitFor(() => expect(applied).toBe(true));
  });
});
