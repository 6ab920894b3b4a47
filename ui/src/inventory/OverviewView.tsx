import { Boxes, SearchX } from 'lucide-react';
import type { ReactNode } from 'react';
import { ExportButton } from '../documents/ExportButton';
import { Button } from '../lib/ui/Button';
import { EmptyState } from '../lib/ui/EmptyState';
import { Select, TextInput } from '../lib/ui/Input';
import { Table } from '../lib/ui/Table';
import type { GodownView, MovementKind, OverviewFilter, StockItemView, StockOverview } from './inventoryCommands';
import { byGodown, exportRows, isNonConsumable } from './stockTexts';

export interface RowActions {
  canEdit: boolean;
  onEdit(item: StockItemView): void;
  onDelete(item: StockItemView): void;
  onMove(item: StockItemView, kind: MovementKind, godownId?: string): void;
}

/** The row buttons of an item, as its type and stock allow. */
export function ItemActions({
  item,
  godowns,
  actions,
  godownId,
}: {
  item: StockItemView;
  godowns: GodownView[];
  actions: RowActions;
  godownId?: string;
}) {
  const { canEdit, onMove } = actions;
  const act = (kind: MovementKind, label: string) => (
    <Button size="sm" variant="ghost" disabled={!canEdit} onClick={() => onMove(item, kind, godownId)} aria-label={`${label} ${item.name}`}>
      {label}
    </Button>
  );
  return (
    <div className="rv-stock-actions">
      {godownId === undefined && (
        <>
          <Button size="sm" variant="ghost" disabled={!canEdit} onClick={() => actions.onEdit(item)} aria-label={`Edit ${item.name}`}>
            Edit
          </Button>
          <Button size="sm" variant="ghost" disabled={!canEdit} onClick={() => actions.onDelete(item)} aria-label={`Delete ${item.name}`}>
            Delete
          </Button>
          {act('purchase', 'Buy')}
        </>
      )}
      {isNonConsumable(item) ? act('issue', 'Issue') : act('consume', 'Use')}
      {godownId === undefined && isNonConsumable(item) && item.inUseCount > 0 && act('return', 'Return')}
      {godowns.length >= 2 && act('transfer', 'Move')}
    </div>
  );
}

export function OverviewView({
  overview,
  filter,
  onFilter,
  selected,
  onSelect,
  actions,
  bulkBar,
}: {
  overview: StockOverview;
  filter: OverviewFilter;
  onFilter(next: OverviewFilter): void;
  selected: ReadonlySet<string>;
  onSelect(next: Set<string>): void;
  actions: RowActions;
  bulkBar: ReactNode;
}) {
  const { items, godowns, categories } = overview;
  const allTicked = items.length > 0 && items.every((item) => selected.has(item.id));
  const set = (patch: Partial<OverviewFilter>) => onFilter({ ...filter, ...patch });

  function toggle(id: string) {
    const next = new Set(selected);
    if (!next.delete(id)) next.add(id);
    onSelect(next);
  }

  return (
    <div className="rv-stock-overview">
      <div className="rv-stock-toolbar">
        <TextInput aria-label="Search items" placeholder="Search items…" value={filter.search} onChange={(e) => set({ search: e.target.value })} />
        <Select aria-label="Category" value={filter.category} onChange={(e) => set({ category: e.target.value })}>
          <option value="">All Categories</option>
          {categories.map((c) => (
            <option key={c} value={c}>
              {c}
            </option>
          ))}
        </Select>
        <Select aria-label="Type" value={filter.itemType} onChange={(e) => set({ itemType: e.target.value as OverviewFilter['itemType'] })}>
          <option value="">All Types</option>
          <option value="consumable">Consumable</option>
          <option value="non_consumable">Non-consumable</option>
        </Select>
        <Select aria-label="Level" value={filter.level} onChange={(e) => set({ level: e.target.value as OverviewFilter['level'] })}>
          <option value="">Any Level</option>
          <option value="low">Low Stock</option>
          <option value="out">Out of Stock</option>
        </Select>
        <span className="rv-stock-toolbar__spacer" />
        <ExportButton format="csv" size="sm" rows={() => exportRows(items)} baseName="Inventory" disabled={items.length === 0}>
          CSV
        </ExportButton>
        <ExportButton
          format="pdf"
          size="sm"
          rows={() => exportRows(items)}
          baseName="Inventory"
          title="Inventory Status"
          disabled={items.length === 0}
        >
          PDF
        </ExportButton>
      </div>
      {selected.size > 0 && bulkBar}
      <Table label="Stock items">
        <thead>
          <tr>
            <th className="rv-stock-tick">
              <input
                type="checkbox"
                aria-label="Select all shown items"
                checked={allTicked}
                onChange={() => onSelect(allTicked ? new Set() : new Set(items.map((item) => item.id)))}
              />
            </th>
            <th>Item</th>
            <th>Type</th>
            <th className="rv-num">Total Stock</th>
            <th>By Godown</th>
            <th className="rv-num">In Use</th>
            <th className="rv-num">Price</th>
            <th>Actions</th>
          </tr>
        </thead>
        <tbody>
          {items.map((item) => {
            const places = byGodown(item, godowns);
            return (
              <tr key={item.id} data-testid="stock-row">
                <td className="rv-stock-tick">
                  <input type="checkbox" aria-label={`Select ${item.name}`} checked={selected.has(item.id)} onChange={() => toggle(item.id)} />
                </td>
                <td>
                  <div className="rv-stock-item__name">{item.name}</div>
                  <div className="rv-stock-item__meta">{`${item.category} · ${item.unit}`}</div>
                </td>
                <td>
                  <span className={isNonConsumable(item) ? 'rv-stock-type rv-stock-type--returnable' : 'rv-stock-type'}>
                    {isNonConsumable(item) ? 'Non-consumable' : 'Consumable'}
                  </span>
                </td>
                <td className="rv-num">
                  <div className={`rv-stock-level rv-stock-level--${item.level}`}>{`${item.inStore} ${item.unit}`}</div>
                  {item.low && <div className="rv-stock-low">{`Low — min ${item.minThreshold}`}</div>}
                </td>
                <td className="rv-stock-places">{places.length > 0 ? places.map((text) => <span key={text}>{text}</span>) : '—'}</td>
                <td className="rv-num">{isNonConsumable(item) ? item.inUseCount : '—'}</td>
                <td className="rv-num">{`₹${item.lastPrice ?? 0}`}</td>
                <td>
                  <ItemActions item={item} godowns={godowns} actions={actions} />
                </td>
              </tr>
            );
          })}
        </tbody>
      </Table>
      {items.length === 0 &&
        (overview.cards.skus === 0 ? (
          <EmptyState icon={<Boxes />} title="No items yet">
            Add your first inventory item using the button above.
          </EmptyState>
        ) : (
          <EmptyState icon={<SearchX />} title="No items match">
            Try adjusting your search or filter criteria.
          </EmptyState>
        ))}
    </div>
  );
}
