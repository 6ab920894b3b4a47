import { UtensilsCrossed } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { useSession } from '../access/useSession';
import { useConfirm } from '../lib/confirm/useConfirm';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { EmptyState } from '../lib/ui/EmptyState';
import { Table } from '../lib/ui/Table';
import { MenuItemDialog } from './MenuItemDialog';
import { NameListDialog } from './NameListDialog';
import { menuCategoryCommands, menuItemSetActive, menuList, stockList, type MenuItem, type MenuView, type StockItem } from './restaurantCommands';
import { categoriesText, counted } from './restaurantText';

/** "{taxPercent}%", or "—" without a rate or at 0. */
export const taxText = (item: Pick<MenuItem, 'taxPercent'>) => (item.taxPercent ? `${item.taxPercent}%` : '—');

/** What the restaurant sells, with prices, tax rates and stock links, and the menu categories. */
export function MenuTab() {
  const { hasPermission } = useSession();
  const canEdit = hasPermission('edit_restaurant');
  const notify = useNotices();
  const confirm = useConfirm();
  const [view, setView] = useState<MenuView | null>(null);
  const [stock, setStock] = useState<StockItem[]>([]);
  const [editing, setEditing] = useState<{ item?: MenuItem } | null>(null);
  const [managing, setManaging] = useState(false);

  const reload = useCallback(
    () =>
      Promise.all([menuList(), stockList()]).then(
        ([menu, kitchen]) => {
          setView(menu);
          setStock(kitchen.items);
        },
        (err: unknown) => {
          notify.error('Could not load the menu: ', err);
        },
      ),
    [notify],
  );
  useEffect(() => {
    void reload();
  }, [reload]);

  async function setActive(item: MenuItem, active: boolean) {
    if (!active) {
      const sure = await confirm({
        title: 'Remove menu item?',
        message: `${item.name} will no longer appear in the POS. Existing order history is preserved.`,
        confirmLabel: 'Remove',
        danger: true,
      });
      if (!sure) return;
    }
    try {
      await menuItemSetActive(item.id, active);
      if (!active) notify.success('Item removed');
      await reload();
    } catch (err) {
      notify.error('Save failed: ', err);
    }
  }

  if (!view) return <p role="status">Loading restaurant data…</p>;
  return (
    <div className="rv-restaurant-tab" data-testid="restaurant-menu">
      <div className="rv-restaurant-tab__head">
        <div>
          <h2 className="rv-restaurant-tab__title">Menu Items</h2>
          <p className="rv-restaurant-tab__summary">
            {`${view.activeCount} active · ${view.removedCount} disabled · ${categoriesText(view.categories.length)}`}
          </p>
        </div>
        <div className="rv-restaurant-tab__actions">
          <Button onClick={() => setManaging(true)}>Manage Categories</Button>
          <Button variant="primary" disabled={!canEdit} onClick={() => setEditing({})}>
            New Item
          </Button>
        </div>
      </div>

      <Table label="Menu items">
        <thead>
          <tr>
            <th>Item</th>
            <th>Category</th>
            <th className="rv-restaurant__num">Price</th>
            <th className="rv-restaurant__num">Tax</th>
            <th>Stock Link</th>
            <th>Actions</th>
          </tr>
        </thead>
        <tbody>
          {view.items.length === 0 ? (
            <tr>
              <td colSpan={6} className="rv-table__empty">
                <EmptyState icon={<UtensilsCrossed />} title="No menu items yet" />
              </td>
            </tr>
          ) : (
            view.items.map((item) => {
              const removed = item.isActive === false;
              return (
                <tr key={item.id} data-dimmed={removed || undefined}>
                  <td className="rv-restaurant__name">{item.name}</td>
                  <td>{item.category}</td>
                  <td className="rv-restaurant__num">₹{item.price}</td>
                  <td className="rv-restaurant__num">{taxText(item)}</td>
                  <td>{item.stockLink}</td>
                  <td>
                    <div className="rv-restaurant__row-actions">
                      <Button size="sm" variant="ghost" disabled={!canEdit} onClick={() => setEditing({ item })} aria-label={`Edit ${item.name}`}>
                        Edit
                      </Button>
                      <Button
                        size="sm"
                        disabled={!canEdit}
                        onClick={() => void setActive(item, removed)}
                        aria-label={`${removed ? 'Restore' : 'Remove'} ${item.name}`}
                      >
                        {removed ? 'Restore' : 'Remove'}
                      </Button>
                    </div>
                  </td>
                </tr>
              );
            })
          )}
        </tbody>
      </Table>

      {editing && (
        <MenuItemDialog
          item={editing.item}
          effectiveCategories={view.effectiveCategories}
          defaultTaxPercent={view.defaultTaxPercent}
          stock={stock}
          onManage={() => setManaging(true)}
          onCancel={() => setEditing(null)}
          onSaved={() => {
            setEditing(null);
            void reload();
          }}
        />
      )}
      {managing && (
        <NameListDialog
          title="Manage Categories"
          countText={categoriesText}
          entries={view.categories}
          uses={view.categoryCounts}
          usesText={(n) => counted(n, 'item')}
          emptyText="No categories yet — add one below"
          placeholder="New category name"
          commands={menuCategoryCommands}
          notices={{ added: 'Category added', deleted: 'Category deleted' }}
          deleteQuestion={(name, n) => ({
            title: `Delete "${name}"?`,
            message: `${n === 1 ? '1 menu item is' : `${n} menu items are`} in this category. Items will keep the category name as a free-text fallback. Continue?`,
            confirmLabel: 'Delete category',
            danger: true,
          })}
          canEdit={canEdit}
          onChanged={reload}
          onClose={() => setManaging(false)}
        />
      )}
    </div>
  );
}
