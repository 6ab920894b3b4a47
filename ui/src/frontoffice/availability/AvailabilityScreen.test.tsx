import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { withFakeWindow, type FakeWindow } from '../../test/fakeWindow';
import { healthyCore } from '../../test/fixtures';
import { renderApp } from '../../test/renderApp';
import type { AvailabilityChart } from '../frontofficeCommands';

const fakeWindow = withFakeWindow();
let win: FakeWindow;

beforeEach(() => {
  win = fakeWindow();
  // Friday 18 December 2026, mid-morning at the desk.
  vi.useFakeTimers({ toFake: ['Date'], now: new Date(2026, 11, 18, 10, 30) });
});

afterEach(() => {
  vi.useRealTimers();
});

/** Fourteen nights from `from` (18, 25 Dec or 1 Jan), each free count as the core would answer it. */
function chart(from: string, standardFree: number[], suiteFree: number[]): AvailabilityChart {
  const start = new Date(`${from}T12:00:00`);
  const dates = Array.from({ length: 14 }, (_, i) => {
    const day = new Date(start);
    day.setDate(start.getDate() + i);
    return `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, '0')}-${String(day.getDate()).padStart(2, '0')}`;
  });
  return {
    dates,
    types: [
      { roomTypeId: '1', name: 'Standard', rooms: 4, free: standardFree },
      { roomTypeId: '3', name: 'Suite', rooms: 1, free: suiteFree },
    ],
  };
}

const fortnight = (...first: number[]) => [...first, ...Array<number>(14 - first.length).fill(2)];

const GRID = { name: 'Rooms free per night' };
const grid = () => within(screen.getByRole('table', GRID));
const columnHeads = () =>
  grid()
    .getAllByRole('columnheader')
    .map((head) => head.textContent);

describe('the availability chart', () => {
  it('opens from the Reception header and shows the core’s counts, full nights and overbooked nights', async () => {
    const user = userEvent.setup();
    healthyCore(win)
      .answer('reception_grid', { rooms: [], floors: [], empty: null })
      .answer('availability_chart', chart('2026-12-18', fortnight(3, 0, -2, 4), fortnight(1, -1, 0)));
    renderApp('/');
    await user.click(await screen.findByRole('button', { name: 'Availability' }));

    await screen.findByRole('table', GRID);
    expect(screen.getByRole('heading', { name: 'Availability' })).toBeInTheDocument();
    expect(win.argsOf('availability_chart')).toEqual([{ from: '2026-12-18', days: 14 }]);
    expect(grid().getByRole('cell', { name: 'Standard, Fri 18 Dec: 3 rooms free' })).toHaveTextContent(/^3$/);

    expect(columnHeads().slice(0, 4)).toEqual(['Room type', 'Fri 18 Dec', 'Sat 19 Dec', 'Sun 20 Dec']);
    expect(grid().getByRole('columnheader', { name: 'Fri 18 Dec' })).toHaveAttribute('aria-current', 'date');
    const weekendHeads = grid()
      .getAllByRole('columnheader')
      .filter((head) => head.classList.contains('rv-availability__weekend'))
      .map((head) => head.textContent);
    expect(weekendHeads).toEqual(['Sat 19 Dec', 'Sun 20 Dec', 'Sat 26 Dec', 'Sun 27 Dec']);
    expect(grid().getByRole('rowheader', { name: 'Standard 4 rooms' })).toBeInTheDocument();
    expect(grid().getByRole('rowheader', { name: 'Suite 1 room' })).toBeInTheDocument();

    const standard = grid().getAllByRole('row')[1]!;
    expect(
      within(standard)
        .getAllByRole('cell')
        .slice(0, 4)
        .map((cell) => cell.textContent),
    ).toEqual(['3', 'Full', '\u22122 over', '4']);
    const cases: [name: string, shown: string, tone: string][] = [
      ['Standard, Sat 19 Dec: full', 'Full', 'full'],
      ['Standard, Sun 20 Dec: overbooked by 2 rooms', '\u22122 over', 'over'],
      ['Suite, Sat 19 Dec: overbooked by 1 room', '\u22121 over', 'over'],
      ['Suite, Sun 20 Dec: full', 'Full', 'full'],
    ];
    for (const [name, shown, tone] of cases) {
      const cell = grid().getByRole('cell', { name });
      expect(cell).toHaveTextContent(shown);
      expect(cell).toHaveClass(`rv-availability__cell--${tone}`);
    }
    expect(screen.getByText('18/12/2026 – 31/12/2026')).toBeInTheDocument();
  });

  it('moves a week at a time, across the year’s end, and back to today', async () => {
    const user = userEvent.setup();
    healthyCore(win).answerWith<{ from: string }>('availability_chart', ({ from }) =>
      chart(from, fortnight(from === '2027-01-01' ? -3 : 1), fortnight(1)),
    );
    renderApp('/availability');
    await screen.findByRole('table', GRID);
    expect(columnHeads()[1]).toBe('Fri 18 Dec');
    const today = screen.getByRole('button', { name: 'Today' });
    expect(today).toBeDisabled();

    await user.click(screen.getByRole('button', { name: /Next week/ }));
    await grid().findByRole('columnheader', { name: 'Fri 25 Dec' });
    expect(today).toBeEnabled();
    await user.click(screen.getByRole('button', { name: /Next week/ }));
    expect(await grid().findByRole('cell', { name: 'Standard, Fri 1 Jan: overbooked by 3 rooms' })).toHaveTextContent('\u22123 over');
    expect(screen.getByText('01/01/2027 – 14/01/2027')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: /Previous week/ }));
    await grid().findByRole('columnheader', { name: 'Fri 25 Dec' });
    await user.click(today);
    await grid().findByRole('columnheader', { name: 'Fri 18 Dec' });

    expect(win.argsOf('availability_chart')).toEqual(
      ['2026-12-18', '2026-12-25', '2027-01-01', '2026-12-25', '2026-12-18'].map((from) => ({ from, days: 14 })),
    );
  });

  it('shows a skeleton while the core answers, then where to add room types when there are none', async () => {
    healthyCore(win);
    renderApp('/availability');
    expect(await screen.findByRole('status', { name: 'Loading availability' })).toBeInTheDocument();
    win.answer('availability_chart', { dates: ['2026-12-18'], types: [] });
    expect(await screen.findByText('No room types yet')).toBeInTheDocument();
    expect(screen.getByText(/Add room types and their rooms in Settings, under Room Types/)).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Settings' })).toBeInTheDocument();
    expect(screen.queryByRole('table')).toBeNull();
    await waitFor(() => expect(screen.queryByRole('status', { name: 'Loading availability' })).toBeNull());
  });
});
