import { describe, expect, it } from 'vitest';
import { amountTyped, filtersAfterPosting, visibleWindow } from './daybookInput';

describe('the day book inputs', () => {
  it.each([
    ['12.3.4', '12.3'],
    ['₹1,250', '1250'],
    ['abc', ''],
    ['.5', '.5'],
    ['7..1', '7.'],
  ])('keeps %s as %s', (typed, kept) => {
    expect(amountTyped(typed)).toBe(kept);
  });

  it.each([
    // Shown March 2026: May 2025 switches to 2025 and All Year; March 2025 switches only the year.
    [{ year: 2026, month: 3 }, '2025-05-10', { year: 2025, month: 0 }],
    [{ year: 2026, month: 3 }, '2025-03-10', { year: 2025, month: 3 }],
    [{ year: 2026, month: 0 }, '2026-03-10', { year: 2026, month: 0 }],
  ])('after posting from %o on %s shows %o', (shown, date, after) => {
    expect(filtersAfterPosting(shown, date)).toEqual(after);
  });

  it('draws only the rows in view, with their margin and the space around them', () => {
    expect(visibleWindow(10000, 50, 5000, 500, 2)).toEqual({ first: 98, last: 112, above: 4900, below: (10000 - 112) * 50 });
    expect(visibleWindow(5, 50, 0, 500, 2)).toEqual({ first: 0, last: 5, above: 0, below: 0 });
  });
});
