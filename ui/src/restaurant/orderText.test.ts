import { describe, expect, it } from 'vitest';
import { cartStepped, cartWithOne, historyWhen, overpaymentQuestion, qtyInCart } from './orderText';

describe('cart keeping', () => {
  it('keeps lines in the order first added and drops a line at 0', () => {
    let cart = cartWithOne([], 'tea');
    cart = cartWithOne(cart, 'bun');
    cart = cartWithOne(cart, 'tea');
    expect(cart).toEqual([
      { menuItemId: 'tea', qty: 2 },
      { menuItemId: 'bun', qty: 1 },
    ]);
    cart = cartStepped(cart, 'bun', -1);
    expect(cart).toEqual([{ menuItemId: 'tea', qty: 2 }]);
    expect(cartStepped(cart, 'gone', -1)).toBe(cart);
    expect(qtyInCart(cart, 'tea')).toBe(2);
    expect(qtyInCart(cart, 'bun')).toBe(0);
  });
});

describe('overpayment question', () => {
  it.each([
    [1200, 550, 'Payment ₹1200 exceeds balance ₹550.00. Record anyway?'],
    [550.01, 550, null],
    [500, 550, null],
    [0.02, 0.005, 'Payment ₹0.02 exceeds balance ₹0.01. Record anyway?'],
  ])('pays %s on %s', (amount, balance, expected) => {
    expect(overpaymentQuestion(amount, balance)).toBe(expected);
  });
});

describe('history time', () => {
  it('reads local time and refuses nonsense', () => {
    const at = new Date(2026, 2, 4, 9, 5).toISOString();
    expect(historyWhen(at)).toBe('04 Mar 2026 09:05');
    expect(historyWhen('soon')).toBe('—');
  });
});
