import { describe, expect, it } from 'vitest';
import { categoriesText, counted, logNote, readFigure, signedQuantity } from './restaurantText';

describe('restaurant texts', () => {
  it('counts with the singular only for one', () => {
    expect([0, 1, 2].map(categoriesText)).toEqual(['0 categories', '1 category', '2 categories']);
    expect(counted(1, 'item')).toBe('1 item');
    expect(counted(3, 'unit')).toBe('3 units');
  });

  it.each([
    ['consume', 2, '−2'],
    ['purchase', 2.5, '+2.5'],
    ['adjust', 12, '=12'],
  ] as const)('shows a %s of %s as %s', (type, quantity, shown) => {
    expect(signedQuantity({ type, quantity })).toBe(shown);
  });

  it('notes a movement by its text, else by its order', () => {
    expect(logNote({ description: 'weekly', orderRef: 'R-1' })).toBe('weekly');
    expect(logNote({ description: '', orderRef: 'R-1' })).toBe('Order R-1');
    expect(logNote({ description: '' })).toBe('—');
  });

  it('reads blank number fields as null', () => {
    expect(readFigure('  ')).toBeNull();
    expect(readFigure('2.5')).toBe(2.5);
    expect(readFigure('abc')).toBeNaN();
  });
});
