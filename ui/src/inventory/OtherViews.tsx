import { ArrowLeft, Pencil, ScrollText, Trash2, Warehouse } from 'lucide-react';
import { useState } from 'react';
import { formatRupees } from '../documents/amount';
import { Button, IconButton } from '../lib/ui/Button';
import { EmptyState } from '../lib/ui/EmptyState';
import { TextInput } from '../lib/ui/Input';
import { Table } from '../lib/ui/Table';
import type { GodownView, StockItemView, StockLogPage, StockOverview } from './inventoryCommands';
import { ItemActions, type RowActions } from './OverviewView';
import { byGodown, heldIn, isNonConsumable } from './stockTexts';

export interface GodownActions {
  canEdit: boolean;
  onAdd(): void;
  onEdit(godown: GodownView): void;
  onDelete(godown: GodownView): void;
}

function GodownDetail({ godown, overview, actions, onBack }: { godown: GodownView; overview: StockOverview; actions: RowActions; onBack(): void }) {
  const here = overview.items.filter((item) => heldIn(item, godown.id) > 0);
  return (
    <div className="rv-stock-godown-detail">
      <div className="rv-stock-subhead">
        <Button size="sm" variant="ghost" icon={<ArrowLeft />} onClick={onBack}>
          Godowns
        </Button>
        <h2>{godown.name}</h2>
      </div>
      {here.length === 0 ? (
        <EmptyState icon={<Warehouse />} title="No stock in this godown" />
      ) : (
        <Table label={`Items in ${godown.name}`}>
          <thead>
            <tr>
              <th>Item</th>
              <th>Type</th>
              <th className="rv-num">Qty Here</th>
              <th className="rv-num">Value</th>
              <th>Actions</th>
            </tr>
          </thead>
          <tbody>
            {here.map((item) => (
              <tr key={item.id}>
                <td>
                  <div className="rv-stock-item__name">{item.name}</div>
                  <div className="rv-stock-item__meta">{item.category}</div>
                </td>
                <td>{isNonConsumable(item) ? 'Non-cons.' : 'Consumable'}</td>
                <td className="rv-num">{`${heldIn(item, godown.id)} ${item.unit}`}</td>
                <td className="rv-num">{formatRupees(heldIn(item, godown.id) * (item.lastPrice ?? 0))}</td>
                <td>
                  <ItemActions item={item} godowns={overview.godowns} actions={actions} godownId={godown.id} />
                </td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </div>
  );
}

/** "Godowns": one card per godown with its figures, and each godown's own items. */
export function GodownsView({ overview, actions, godownActions }: { overview: StockOverview; actions: RowActions; godownActions: GodownActions }) {
  const [open, setOpen] = useState<string | null>(null);
  const opened = overview.godowns.find((g) => g.id === open);
  if (opened) return <GodownDetail godown={opened} overview={overview} actions={actions} onBack={() => setOpen(null)} />;
  return (
    <div>
      <div className="rv-stock-subhead">
        <h2>{`${overview.godowns.length} Godowns`}</h2>
        <Button size="sm" variant="primary" disabled={!godownActions.canEdit} onClick={godownActions.onAdd}>
          Add Godown
        </Button>
      </div>
      <div className="rv-stock-godowns">
        {overview.godowns.map((g) => (
          <article key={g.id} className="rv-stock-godown" aria-label={g.name}>
            <header>
              <div>
                <h3>{g.name}</h3>
                <p>{g.description || 'No description'}</p>
              </div>
              <div className="rv-stock-godown__tools">
                <IconButton label={`Edit ${g.name}`} icon={<Pencil />} disabled={!godownActions.canEdit} onClick={() => godownActions.onEdit(g)} />
                <IconButton
                  label={`Delete ${g.name}`}
                  icon={<Trash2 />}
                  disabled={!godownActions.canEdit}
                  onClick={() => godownActions.onDelete(g)}
                />
              </div>
            </header>
            <dl>
              <div>
                <dt>SKUs</dt>
                <dd>{g.skus}</dd>
              </div>
              <div>
                <dt>Qty</dt>
                <dd>{g.qty}</dd>
              </div>
              <div>
                <dt>Value</dt>
                <dd>{formatRupees(g.value)}</dd>
              </div>
            </dl>
            <Button size="sm" onClick={() => setOpen(g.id)}>
              View Items
            </Button>
          </article>
        ))}
      </div>
    </div>
  );
}

/** "In Use": non-consumables deployed in rooms and areas, and every non-consumable. */
export function InUseView({ overview, actions }: { overview: StockOverview; actions: RowActions }) {
  const returnable = overview.items.filter(isNonConsumable);
  const deployed = returnable.filter((item) => item.inUseCount > 0);
  const button = (item: StockItemView, kind: 'issue' | 'return' | 'retire', label: string) => (
    <Button size="sm" variant="ghost" disabled={!actions.canEdit} onClick={() => actions.onMove(item, kind)} aria-label={`${label} ${item.name}`}>
      {label}
    </Button>
  );
  return (
    <div className="rv-stock-inuse">
      <p className="rv-stock-caption">Non-consumable items currently deployed outside godowns</p>
      {deployed.length === 0 ? (
        <EmptyState title="No non-consumable items currently in use">Use "Issue" on a non-consumable item to deploy it.</EmptyState>
      ) : (
        <Table label="Items in use">
          <thead>
            <tr>
              <th>Item</th>
              <th className="rv-num">In Use</th>
              <th>In Godowns</th>
              <th className="rv-num">Total Owned</th>
              <th>Actions</th>
            </tr>
          </thead>
          <tbody>
            {deployed.map((item) => (
              <tr key={item.id}>
                <td className="rv-stock-item__name">{item.name}</td>
                <td className="rv-num">{item.inUseCount}</td>
                <td className="rv-stock-places">
                  {byGodown(item, overview.godowns).map((text) => (
                    <span key={text}>{text}</span>
                  ))}
                </td>
                <td className="rv-num">{item.totalOwned}</td>
                <td className="rv-stock-actions">
                  {button(item, 'return', 'Return')}
                  {button(item, 'retire', 'Retire')}
                </td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
      <h2 className="rv-stock-subtitle">All Non-consumable Items</h2>
      {returnable.length === 0 ? (
        <EmptyState title="No non-consumable items registered" />
      ) : (
        <Table label="All non-consumable items">
          <thead>
            <tr>
              <th>Item</th>
              <th className="rv-num">In Use</th>
              <th className="rv-num">In Store</th>
              <th className="rv-num">Total</th>
              <th>Actions</th>
            </tr>
          </thead>
          <tbody>
            {returnable.map((item) => (
              <tr key={item.id}>
                <td className="rv-stock-item__name">{item.name}</td>
                <td className="rv-num">{item.inUseCount}</td>
                <td className="rv-num">{item.inStore}</td>
                <td className="rv-num">{item.totalOwned}</td>
                <td className="rv-stock-actions">
                  {button(item, 'issue', 'Issue')}
                  {item.inUseCount > 0 && button(item, 'return', 'Return')}
                </td>
              </tr>
            ))}
          </tbody>
        </Table>
      )}
    </div>
  );
}

/** "Audit Trail": every movement, newest first, each deletable behind the passkey. */
export function AuditTrailView({
  page,
  from,
  to,
  onRange,
  canEdit,
  onDelete,
}: {
  page: StockLogPage | null;
  from: string;
  to: string;
  onRange(from: string, to: string): void;
  canEdit: boolean;
  onDelete(id: string): void;
}) {
  const entries = page?.entries ?? [];
  return (
    <div className="rv-stock-trail">
      <div className="rv-stock-toolbar">
        <span className="rv-stock-toolbar__label">Date Range</span>
        <TextInput type="date" aria-label="From" placeholder="From" value={from} onChange={(e) => onRange(e.target.value, to)} />
        <TextInput type="date" aria-label="To" placeholder="To" value={to} onChange={(e) => onRange(from, e.target.value)} />
        {(from || to) && (
          <Button size="sm" variant="ghost" onClick={() => onRange('', '')}>
            Clear
          </Button>
        )}
        <span className="rv-stock-toolbar__spacer" />
        {page && <span className="rv-stock-count">{`${entries.length} / ${page.total} entries`}</span>}
      </div>
      <Table label="Stock movements">
        <thead>
          <tr>
            <th>Timestamp</th>
            <th>Item</th>
            <th>Movement</th>
            <th className="rv-num">Qty</th>
            <th>Godown</th>
            <th>Memo</th>
            <th>
              <span className="visually-hidden">Delete</span>
            </th>
          </tr>
        </thead>
        <tbody>
          {entries.map((log) => (
            <tr key={log.id} data-testid="log-row">
              <td className="rv-stock-when">{log.when}</td>
              <td>
                <div className="rv-stock-item__name">{log.itemName}</div>
                {log.itemCategory && <div className="rv-stock-item__meta">{log.itemCategory}</div>}
              </td>
              <td className="rv-stock-movement">{log.movement}</td>
              <td className={log.type === 'received' ? 'rv-num rv-stock-in' : 'rv-num rv-stock-out'}>{log.qtyText}</td>
              <td>{log.godownText}</td>
              <td>{log.memo}</td>
              <td>
                <IconButton label={`Delete log ${log.when} ${log.itemName}`} icon={<Trash2 />} disabled={!canEdit} onClick={() => onDelete(log.id)} />
              </td>
            </tr>
          ))}
        </tbody>
      </Table>
      {page && entries.length === 0 && (
        <EmptyState icon={<ScrollText />} title={page.total === 0 ? 'No stock movements recorded' : 'No entries match the selected date range'} />
      )}
    </div>
  );
}
