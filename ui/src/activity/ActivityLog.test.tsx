import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { isoDate } from '../lib/format/dateTime';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { renderView } from '../test/renderApp';
import ActivityLog from './ActivityLog';
import type { AuditEntryView, AuditPage, AuditQuery } from './auditLogCommands';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
});

afterEach(() => {
  vi.restoreAllMocks();
});

const MEERA = { id: 'u_2', displayName: 'Meera Nair', username: 'meera', role: 'receptionist' };

function entry(id: string, fields: Partial<AuditEntryView>): AuditEntryView {
  return {
    id,
    timestamp: '2024-04-22T04:30:00.000Z',
    category: 'booking',
    categoryLabel: 'Booking',
    action: 'create',
    summary: `Entry ${id}`,
    date: '22 Apr 2024',
    time: '10:00:00',
    stamp: '22 Apr 2024 10:00:00',
    ...fields,
  };
}

const CHECKOUT = entry('a_3', {
  action: 'checkout',
  summary: 'Checked out booking SB-0042',
  entityId: 'b_42',
  amount: 123456,
  performedBy: MEERA,
  metadata: { rooms: ['101', '102'], settled: { cash: 1500 }, nights: 2 },
});
const BACKUP = entry('a_2', {
  category: 'system',
  categoryLabel: 'System',
  action: 'config',
  summary: 'Backup schedule changed',
  date: '21 Apr 2024',
  time: '23:59:01',
  stamp: '21 Apr 2024 23:59:01',
});
const LEGACY = entry('a_1', { category: 'frontdesk', categoryLabel: 'frontdesk', action: 'other', summary: 'Imported', metadata: {} });

const page = (entries: AuditEntryView[], total = entries.length): AuditPage => ({ total, entries });

async function openLog(answer: AuditPage | null = page([CHECKOUT, BACKUP, LEGACY], 5)) {
  if (answer) win.answer('audit_log_query', answer);
  renderView(<ActivityLog />);
  return screen.findByTestId('activity-log');
}

const rows = () => screen.queryAllByTestId('activity-row');
const queries = () => win.argsOf('audit_log_query') as AuditQuery[];

describe('the Activity Log', () => {
  it('lists what the core answers, with the shown and total counts', async () => {
    const opening = Date.now();
    const log = await openLog();
    expect(within(log).getByRole('heading', { level: 1, name: 'Activity Log' })).toBeInTheDocument();
    expect(await within(log).findByText('Append-only audit trail — 3/5 entries')).toBeInTheDocument();
    const today = isoDate(new Date());
    expect(queries()).toEqual([
      { search: '', category: '', action: '', period: 'all', from: today, to: today, sortColumn: '', sortDirection: 'asc', asOf: expect.any(Number) },
    ]);
    expect(queries()[0]!.asOf).toBeGreaterThanOrEqual(opening);
    expect(queries()[0]!.asOf).toBeLessThanOrEqual(Date.now());

    const cells = rows().map((row) =>
      within(row)
        .getAllByRole('cell')
        .map((cell) => cell.textContent),
    );
    expect(cells.map((row) => row.slice(0, 6))).toEqual([
      ['22 Apr 202410:00:00', 'Booking', 'checkout', 'Checked out booking SB-0042b_42', 'MMeera Nairreceptionist', '₹1,23,456'],
      ['21 Apr 202423:59:01', 'System', 'config', 'Backup schedule changed', 'SSystem', '—'],
      ['22 Apr 202410:00:00', 'frontdesk', 'other', 'Imported', 'SSystem', '—'],
    ]);
    expect(log).toHaveTextContent('Read-only. Entries are not editable or deletable — this is your audit trail.');
  });

  it.each<[string, AuditPage | null, string[]]>([
    ['while the first answer is awaited', null, ['Loading…']],
    ['when the log is empty', page([], 0), ['No actions recorded yet', 'Actions taken in Roomvale will appear here as an append-only audit trail.']],
    ['when the filters hide every entry', page([], 12), ['No matching entries', 'Try adjusting your filters or search query.']],
  ])('says so %s', async (_, answer, texts) => {
    await openLog(answer);
    for (const text of texts) expect(await screen.findByText(text)).toBeInTheDocument();
    expect(rows()).toEqual([]);
  });

  it('asks the core again for each filter, about the log as it stood on opening, starting a custom period today', async () => {
    const user = userEvent.setup();
    await openLog();
    await screen.findByText('Checked out booking SB-0042');
    const { asOf } = queries()[0]!;
    vi.spyOn(Date, 'now').mockReturnValue(asOf! + 3_600_000); // an hour on, entries written since must stay out
    await user.selectOptions(screen.getByRole('combobox', { name: 'Category' }), 'Customer');
    await user.selectOptions(screen.getByRole('combobox', { name: 'Action' }), 'Delete');
    await user.selectOptions(screen.getByRole('combobox', { name: 'Period' }), 'Custom…');
    const today = isoDate(new Date());
    expect(screen.getByLabelText('From')).toHaveValue(today);
    expect(screen.getByLabelText('To')).toHaveValue(today);
    expect(queries().at(-1)).toMatchObject({ category: 'customer', action: 'delete', period: 'custom', from: today, to: today });
    expect(queries().map((query) => query.asOf)).toEqual([asOf, asOf, asOf, asOf]);
  });

  it('asks with an open end when a custom day is cleared, and shows no old rows once a question fails', async () => {
    const user = userEvent.setup();
    await openLog();
    await screen.findByText('Checked out booking SB-0042');
    await user.selectOptions(screen.getByRole('combobox', { name: 'Period' }), 'Custom…');
    const today = isoDate(new Date());

    win.answer('audit_log_query', page([BACKUP], 5));
    fireEvent.change(screen.getByLabelText('From'), { target: { value: '' } });
    expect(await screen.findByText('Append-only audit trail — 1/5 entries')).toBeInTheDocument();
    expect(queries().at(-1)).toMatchObject({ period: 'custom', from: '', to: today });
    expect(rows()).toHaveLength(1);

    win.refuse('audit_log_query', 'Database is locked');
    fireEvent.change(screen.getByLabelText('To'), { target: { value: '' } });
    expect(await screen.findByText('Could not load the activity log')).toBeInTheDocument();
    expect(queries().at(-1)).toMatchObject({ from: '', to: '' });
    expect(rows()).toEqual([]);
    expect(screen.getByText('Append-only audit trail')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Export activity log as CSV' })).toBeDisabled();
  });

  it('searches once typing pauses, and shows only the newest answer', async () => {
    const user = userEvent.setup();
    await openLog();
    await screen.findByText('Checked out booking SB-0042');
    win.hold('audit_log_query');
    await user.type(screen.getByPlaceholderText('Search summary, ID, user name…'), 'DEL');
    await waitFor(() => expect(queries()).toHaveLength(2));
    expect(queries()[1]).toMatchObject({ search: 'DEL' });

    // A second question overtakes the first; the late answer to the first is ignored.
    await user.selectOptions(screen.getByRole('combobox', { name: 'Action' }), 'Update');
    const [first, second] = win.calls.filter((call) => call.name === 'audit_log_query').slice(1);
    win.succeed(second!.callId, page([BACKUP], 5));
    await screen.findByText('Append-only audit trail — 1/5 entries');
    win.succeed(first!.callId, page([CHECKOUT, BACKUP], 5));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(screen.getByText('Append-only audit trail — 1/5 entries')).toBeInTheDocument();
    expect(rows()).toHaveLength(1);
  });

  it('sorts ascending, descending, then back to the stored order', async () => {
    const user = userEvent.setup();
    await openLog();
    await screen.findByText('Checked out booking SB-0042');
    const amount = screen.getByRole('button', { name: 'Amount' });
    const header = amount.closest('th')!;
    expect(header).toHaveAttribute('aria-sort', 'none');

    for (const [direction, column, aria] of [
      ['asc', 'amount', 'ascending'],
      ['desc', 'amount', 'descending'],
      ['asc', '', 'none'],
    ] as const) {
      await user.click(amount);
      expect(queries().at(-1)).toMatchObject({ sortColumn: column, sortDirection: direction });
      expect(header).toHaveAttribute('aria-sort', aria);
    }

    await user.click(screen.getByRole('button', { name: 'Performed By' }));
    expect(queries().at(-1)).toMatchObject({ sortColumn: 'performedBy', sortDirection: 'asc' });
    expect(header).toHaveAttribute('aria-sort', 'none');
  });

  it('opens the metadata of a row on click, lists and objects as JSON text', async () => {
    const user = userEvent.setup();
    await openLog();
    const [checkout, backup, legacy] = await screen.findAllByTestId('activity-row');
    await user.click(checkout!);
    const panel = screen.getByRole('region', { name: 'Metadata' });
    const items = [...panel.querySelectorAll('dt')].map((dt) => [dt.textContent, dt.nextElementSibling?.textContent]);
    expect(items).toEqual([
      ['rooms', '["101","102"]'],
      ['settled', '{"cash":1500}'],
      ['nights', '2'],
    ]);
    await user.click(screen.getByRole('button', { name: 'Hide metadata' }));
    expect(screen.queryByRole('region', { name: 'Metadata' })).not.toBeInTheDocument();

    // Without metadata, or with none of its keys, a row has nothing to open.
    await user.click(backup!);
    await user.click(legacy!);
    expect(screen.queryByRole('region', { name: 'Metadata' })).not.toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: 'Show metadata' })).toHaveLength(1);
  });

  it('exports the shown entries in the shown order as CSV', async () => {
    const user = userEvent.setup();
    win.answer('dialog_save', '/home/desk/Activity_Log.csv').answer('export_table', null);
    await openLog();
    await screen.findByText('Checked out booking SB-0042');
    await user.click(screen.getByRole('button', { name: 'Export activity log as CSV' }));
    await screen.findByText('Exported 3 rows → Activity_Log.csv');

    const sent = win.lastCall('export_table').args as { format: string; baseName: string; rows: Record<string, unknown>[] };
    expect(sent.format).toBe('csv');
    expect(sent.baseName).toBe('Activity_Log');
    expect(Object.keys(sent.rows[0]!)).toEqual([
      'Timestamp',
      'Category',
      'Action',
      'Summary',
      'Entity ID',
      'Amount',
      'Performed By',
      'Username',
      'Role',
    ]);
    expect(sent.rows.map(Object.values)).toEqual([
      ['22 Apr 2024 10:00:00', 'Booking', 'checkout', 'Checked out booking SB-0042', 'b_42', 123456, 'Meera Nair', 'meera', 'receptionist'],
      ['21 Apr 2024 23:59:01', 'System', 'config', 'Backup schedule changed', '', '', 'System', '', ''],
      ['22 Apr 2024 10:00:00', 'frontdesk', 'other', 'Imported', '', '', 'System', '', ''],
    ]);
  });
});
