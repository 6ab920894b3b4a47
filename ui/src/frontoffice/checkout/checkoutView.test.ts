import { describe, expect, it } from 'vitest';
import { discountOf, refusalDuration, settlementOf, startWorking, tabLabel, tabsNote, toggled } from './checkoutView';

const tabs = [
  { id: 'o1', reference: '260306-HTL-0001-R', itemCount: 3, balance: 1250 },
  { id: 'o2', reference: '260306-HTL-0002-R', itemCount: 1, balance: 150000.5 },
];

describe('checkout terminal wording', () => {
  it('sums only the chosen tabs, in the rupee format', () => {
    expect(tabsNote(tabs, [])).toBeNull();
    expect(tabsNote(tabs, ['o1'])).toBe('+1,250 will be added to net payable');
    expect(tabsNote(tabs, ['o1', 'o2', 'gone'])).toBe('+1,51,251 will be added to net payable');
    expect(tabLabel(tabs[0]!)).toBe('260306-HTL-0001-R · 3 items');
  });

  it.each([
    ['', 0],
    ['  ', 0],
    ['250', 250],
    ['99.5', 99.5],
    ['-5', 0],
    ['abc', 0],
  ])('reads the discount %j as %d', (typed, value) => {
    expect(discountOf(typed)).toBe(value);
  });

  it('starts from the booking and settles what was typed', () => {
    const working = startWorking({
      checkOutDate: '2026-03-07',
      checkOutTime: '15:00',
      discount: 0,
      discountReason: 'kept',
      narration: 'note',
      guestName: 'Asha',
      guestEmail: '',
      guestPhone: '',
    });
    expect(working.discountText).toBe('');
    expect(working.paymentMode).toBe('Cash');
    const chosen = { ...working, discountText: '300', tabIds: toggled(toggled(['o1'], 'o2'), 'o1') };
    expect(settlementOf('b1', chosen)).toEqual({
      bookingId: 'b1',
      checkOutDate: '2026-03-07',
      checkOutTime: '15:00',
      discount: 300,
      discountReason: 'kept',
      narration: 'note',
      paymentMode: 'Cash',
      tabIds: ['o2'],
    });
  });

  it('keeps the settlement-exists refusal up for nine seconds', () => {
    expect(refusalDuration('This booking was checked out on Pay Later and a settlement already exists for the guest.')).toBe(9000);
    expect(refusalDuration('Please enter a reason for the discount')).toBeUndefined();
  });
});
