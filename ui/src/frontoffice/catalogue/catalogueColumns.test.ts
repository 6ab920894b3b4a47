import { describe, expect, it } from 'vitest';
import { CATALOGUE_TABS, exportRows, nextSort } from './catalogueColumns';

describe('catalogue tables', () => {
  it('cycles a column through ascending, descending and unsorted', () => {
    const asc = nextSort(null, 'price');
    expect(asc).toEqual({ column: 'price', direction: 'asc' });
    const desc = nextSort(asc, 'price');
    expect(desc).toEqual({ column: 'price', direction: 'desc' });
    expect(nextSort(desc, 'price')).toBeNull();
    expect(nextSort(desc, 'name')).toEqual({ column: 'name', direction: 'asc' });
  });

  it('exports the shown columns under their headings', () => {
    const addons = CATALOGUE_TABS.find((t) => t.tab === 'addons')!;
    expect(exportRows(addons, [{ id: '1', name: 'Cab', category: 'Travel', price: 800, priceText: 'Rs. 800', linkedStock: '—' }])).toEqual([
      { Designation: 'Cab', Hierarchy: 'Travel', Pricing: 'Rs. 800', 'Linked Stock': '—' },
    ]);
  });
});
