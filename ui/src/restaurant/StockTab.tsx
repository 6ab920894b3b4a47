import { Package } from 'lucide-react';
import { useState } from 'react';
import { useSession } from '../access/useSession';
import { useConfirm } from '../lib/confirm/useConfirm';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { EmptyState } from '../lib/ui/EmptyState';
import { Table } from '../lib/ui/Table';
import { useLoaded } from '../lib/useLoaded';
import { MovementDialog } from './MovementDialog';
import { NameListDialog } from './NameListDialog';
import {
  stockCategoryCommands,
  stockDisable,
  stockList,
  stockUnitCommands,
  type MovementType,
  type StockItem,
  type StockView,
} from './restaurantCommands';
import { categoriesText, counted, logNote, MOVEMENT_CAPTIONS, shortWhen, signedQuantity } from './restaurantText';
import { StockItemDialog } from './StockItemDialog';

type ItemDialog = { item?: StockItem } | null;

/** The kitchen's stock: items with their levels, movements, and the category and unit lists. */
export function StockTab() {
  const { hasPermission } = useSession();
  const canEdit = hasPermission('edit_restaurant');
  const notify = useNotices();
  const confirm = useConfirm();
  const [view, reload] = useLoaded<StockView>(() => stockList(), [], 'Could not load restaurant stock: ');
  const [itemDialog, setItemDialog] = useState<ItemDialog>(null);
  const [movement, setMovement] = useState<{ item: StockItem; type: MovementType } | null>(null);
  const [manage, setManage] = useState<'categories' | 'units' | null>(null);

  async function disable(item: StockItem) {
    const sure = await confirm({
      title: 'Disable item?',
      message: `${item.name} will be hidden from menus and recipes. History is preserved.`,
      confirmLabel: 'Disable',
      danger: true,
    });
    if (!sure) return;
    try {
      await stockDisable(item.id);
      await reload();
    } catch (err) {
      notify.error('Save failed: ', err);
    }
  }

  if (!view) return <p role="status">Loading restaurant data…</p>;
  const names = new Map(view.items.map((i) => [i.id, i.name]));
  return (
    <div className="rv-restaurant-tab" data-testid="restaurant-stock">
      <div className="rv-restaurant-tab__head">
        <div>
          <h2 className="rv-restaurant-tab__title">Restaurant Stock</h2>
          <p className="rv-restaurant-tab__summary">
            {`${view.activeCount} active items · ${categoriesText(view.categories.length)} · ${view.units.length} units`}
          </p>
        </div>
        <div className="rv-restaurant-tab__actions">
          <Button onClick={() => setManage('categories')}>Categories</Button>
          <Button onClick={() => setManage('units')}>Units</Button>
          <Button variant="primary" disabled={!canEdit} onClick={() => setItemDialog({})}>
            New Item
          </Button>
        </div>
      </div>

      <Table label="Restaurant stock items">
        <thead>
          <tr>
            <th>Item</th>
            <th>Category</th>
            <th>Stock</th>
            <th className="rv-restaurant__num">Last Price</th>
            <th>Actions</th>
          </tr>
        </thead>
        <tbody>
          {view.items.length === 0 ? (
            <tr>
              <td colSpan={5} className="rv-table__empty">
                <EmptyState icon={<Package />} title="No stock items — add your kitchen ingredients" />
              </td>
            </tr>
          ) : (
            view.items.map((item) => (
              <tr key={item.id} data-dimmed={!item.isActive || undefined}>
                <td className="rv-restaurant__name">{item.name}</td>
                <td>{item.category}</td>
                <td className="rv-restaurant__figure">
                  {item.currentStock} {item.unit}
                  {item.low && <span className="rv-restaurant__low">{`Low — min ${item.minThreshold}`}</span>}
                </td>
                <td className="rv-restaurant__num">₹{item.lastPrice}</td>
                <td>
                  <div className="rv-restaurant__row-actions">
                    {(['purchase', 'consume', 'adjust'] as const).map((type) => (
                      <Button
                        key={type}
                        size="sm"
                        disabled={!canEdit}
                        onClick={() => setMovement({ item, type })}
                        aria-label={`${MOVEMENT_CAPTIONS[type]} ${item.name}`}
                      >
                        {MOVEMENT_CAPTIONS[type]}
                      </Button>
                    ))}
                    <Button size="sm" variant="ghost" disabled={!canEdit} onClick={() => setItemDialog({ item })} aria-label={`Edit ${item.name}`}>
                      Edit
                    </Button>
                    <Button
                      size="sm"
                      variant="ghost"
                      disabled={!canEdit || !item.isActive}
                      onClick={() => void disable(item)}
                      aria-label={`Remove ${item.name}`}
                    >
                      Remove
                    </Button>
                  </div>
                </td>
              </tr>
            ))
          )}
        </tbody>
      </Table>

      {view.logCount > 0 && (
        <section className="rv-restaurant__movements" aria-label="Stock movements">
          <h3 className="rv-restaurant-tab__subtitle">{`Stock Movements (${view.logCount})`}</h3>
          <Table label="Stock movements">
            <thead>
              <tr>
                <th>When</th>
                <th>Item</th>
                <th>Type</th>
                <th className="rv-restaurant__num">Qty</th>
                <th>Note</th>
              </tr>
            </thead>
            <tbody>
              {view.logs.map((log) => (
                <tr key={log.id}>
                  <td className="rv-restaurant__figure">{shortWhen(log.date)}</td>
                  <td>{names.get(log.itemId) ?? '—'}</td>
                  <td>{log.type}</td>
                  <td className="rv-restaurant__num">{signedQuantity(log)}</td>
                  <td>{logNote(log)}</td>
                </tr>
              ))}
            </tbody>
          </Table>
        </section>
      )}

      {itemDialog && (
        <StockItemDialog
          item={itemDialog.item}
          categories={view.categories}
          units={view.units}
          onManage={setManage}
          onCancel={() => setItemDialog(null)}
          onSaved={() => {
            setItemDialog(null);
            void reload();
          }}
        />
      )}
      {movement && (
        <MovementDialog
          item={movement.item}
          type={movement.type}
          onCancel={() => setMovement(null)}
          onSaved={() => {
            setMovement(null);
            void reload();
          }}
        />
      )}
      {manage === 'categories' && (
        <NameListDialog
          title="Stock Categories"
          countText={categoriesText}
          entries={view.categories}
          uses={view.categoryCounts}
          usesText={(n) => counted(n, 'item')}
          emptyText="No categories yet"
          placeholder="New category"
          commands={stockCategoryCommands}
          deleteQuestion={(name, n) => ({
            title: `Delete "${name}"?`,
            message: `${n} item(s) currently use this category — they'll keep the name as a free-text fallback. Continue?`,
            confirmLabel: 'Delete',
            danger: true,
          })}
          canEdit={canEdit}
          onChanged={reload}
          onClose={() => setManage(null)}
        />
      )}
      {manage === 'units' && (
        <NameListDialog
          title="Stock Units"
          countText={(n) => counted(n, 'unit')}
          entries={view.units}
          uses={view.unitCounts}
          usesText={(n) => counted(n, 'item')}
          emptyText="No units yet"
          placeholder="kg / L / pcs / etc."
          commands={stockUnitCommands}
          deleteQuestion={(name, n) => ({
            title: `Delete "${name}"?`,
            message: `${n} item(s) use this unit. Continue?`,
            confirmLabel: 'Delete',
            danger: true,
          })}
          canEdit={canEdit}
          onChanged={reload}
          onClose={() => setManage(null)}
        />
      )}
    </div>
  );
}
