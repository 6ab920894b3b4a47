import { describe, expect, it } from 'vitest';
import { defaultCustomDates, emptyHistoryText, nextSort } from './historyTable';

describe('history table', () => {
  it('cycles a header through ascending, descending and unsorted', () => {
    const first = nextSort(null, 'guest');
    expect(first).toEqual({ column: 'guest', direction: 'asc' });
    const second = nextSort(first, 'guest');
    expect(second).toEqual({ column: 'guest', direction: 'desc' });
    expect(nextSort(second, 'guest')).toBeNull();
    expect(nextSort(second, 'rooms')).toEqual({ column: 'rooms', direction: 'asc' });
  });

  it.each([
    [{ count: 0, checkedOutTotal: 0, rows: [] }, 'No past booking history found'],
    [{ count: 0, checkedOutTotal: 4, rows: [] }, 'No records match the selected filters'],
  ])('words an empty table by whether any stay is finished', (list, text) => {
    expect(emptyHistoryText(list)).toBe(text);
  });

  it('starts a custom range thirty days back, across a month end', () => {
    expect(defaultCustomDates(new Date(2026, 2, 14, 10))).toEqual({ from: '2026-02-12', to: '2026-03-14' });
  });
});
