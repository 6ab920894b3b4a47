import { act, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { withFakeWindow, type FakeWindow } from '../test/fakeWindow';
import { renderView } from '../test/renderApp';
import { ExportButton } from './ExportButton';
import type { ExportFormat, ExportRow } from './exportTable';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

const ROWS: ExportRow[] = [
  { Room: '101', Guest: 'Arjun Mehta', Amount: 4200 },
  { Room: '102', Guest: 'Priya Sharma', Amount: null },
];

beforeEach(() => {
  win = fakeWindow();
  // 22 Apr 2024, 10:00 in Kolkata; the default file name carries the local day.
  vi.useFakeTimers({ now: new Date('2024-04-22T04:30:00.000Z') });
});

afterEach(() => {
  vi.useRealTimers();
});

/** Lets the scripted answers (and what follows them) arrive. */
async function settle() {
  await act(async () => {
    for (let i = 0; i < 20; i++) await Promise.resolve();
  });
}

/** The notices on screen as [kind, text]. */
function notices(): [string | null, string | null][] {
  const region = screen.getByRole('status', { name: 'Notifications' });
  return [...region.querySelectorAll('[data-kind]')].map((n) => [
    n.getAttribute('data-kind'),
    within(n as HTMLElement).getByRole('paragraph').textContent,
  ]);
}

async function runExport(format: ExportFormat, rows: ExportRow[] = ROWS, title?: string) {
  renderView(<ExportButton format={format} rows={() => rows} baseName="Guest_Report" title={title} />);
  fireEvent.click(screen.getByRole('button', { name: `Export ${format.toUpperCase()}` }));
  await settle();
}

describe('exporting a table', () => {
  it('warns and asks nothing when there are no rows', async () => {
    await runExport('csv', []);
    expect(notices()).toEqual([['warn', 'No data to export']]);
    expect(win.names).toEqual([]);
  });

  it.each<[ExportFormat, string, { name: string; extensions: string[] }, string]>([
    ['csv', 'Guest_Report_2024-04-22.csv', { name: 'CSV', extensions: ['csv'] }, 'Save CSV export'],
    ['pdf', 'Guest_Report_2024-04-22.pdf', { name: 'PDF', extensions: ['pdf'] }, 'Save PDF export'],
  ])('asks the save dialog for a %s file named after the day', async (format, defaultPath, filter, title) => {
    await runExport(format);
    expect(win.lastCall('dialog_save').args).toEqual({ defaultPath, filters: [filter], title });
  });

  it('writes nothing and says nothing when the dialog is cancelled', async () => {
    win.answer('dialog_save', null);
    await runExport('pdf');
    expect(win.names).toEqual(['dialog_save']);
    expect(notices()).toEqual([]);
  });

  it('reports a dialog that failed, and writes nothing', async () => {
    win.refuse('dialog_save', 'No window to attach the dialog to');
    await runExport('csv');
    expect(notices()).toEqual([['error', 'Save dialog failed: No window to attach the dialog to']]);
    expect(win.names).toEqual(['dialog_save']);
  });

  it.each<[ExportFormat, string, string | undefined, string]>([
    ['csv', '/home/desk/exports/Guest_Report_2024-04-22.csv', undefined, 'Exported 2 rows → Guest_Report_2024-04-22.csv'],
    ['pdf', 'C:\\Users\\Desk\\Documents\\april.pdf', 'Guests in April', 'PDF saved → april.pdf'],
  ])('has the core write the %s file at the chosen path', async (format, path, title, said) => {
    win.answer('dialog_save', path).answer('export_table', null);
    await runExport(format, ROWS, title);
    expect(win.lastCall('export_table').args).toEqual({
      format,
      rows: ROWS,
      baseName: 'Guest_Report',
      path,
      ...(title ? { title } : {}),
    });
    expect(notices()).toEqual([['success', said]]);
  });

  it('shows "Generating PDF…" while the core works, then only the outcome', async () => {
    win.answer('dialog_save', '/tmp/r.pdf');
    await runExport('pdf');
    expect(notices()).toEqual([['info', 'Generating PDF…']]);
    expect(screen.getByRole('button', { name: 'Exporting…' })).toBeDisabled();

    win.answer('export_table', null);
    await settle();
    expect(notices()).toEqual([['success', 'PDF saved → r.pdf']]);
    expect(screen.getByRole('button', { name: 'Export PDF' })).toBeEnabled();
  });

  it.each<[ExportFormat, string]>([
    ['csv', 'CSV save failed: Permission denied: /mnt/usb/out.csv'],
    ['pdf', 'PDF generation failed: Permission denied: /mnt/usb/out.csv'],
  ])('reports a failed %s write for 6 seconds', async (format, said) => {
    win.answer('dialog_save', '/mnt/usb/out.csv').refuse('export_table', 'Permission denied: /mnt/usb/out.csv');
    await runExport(format);
    expect(notices()).toEqual([['error', said]]);
    act(() => vi.advanceTimersByTime(5999));
    expect(notices()).toEqual([['error', said]]);
    act(() => vi.advanceTimersByTime(1));
    expect(notices()).toEqual([]);
  });
});
