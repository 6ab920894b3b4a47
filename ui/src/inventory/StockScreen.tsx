import { Plus } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { useSession } from '../access/useSession';
import { formatRupees } from '../documents/amount';
import { useConfirm } from '../lib/confirm/useConfirm';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { PageHeader } from '../lib/ui/PageHeader';
import { useCommandAction } from '../lib/useCommandAction';
import { AddItemDialog, EditItemDialog } from './ItemDialog';
import {
  bulkDelete,
  deleteGodown,
  deleteItem,
  stockLogs,
  stockOverview,
  type GodownView,
  type MovementKind,
  type OverviewFilter,
  type StockItemView,
  type StockLogPage,
  type StockOverview,
} from './inventoryCommands';
import { MovementDialog, type MovementTarget } from './MovementDialog';
import { AuditTrailView, GodownsView, InUseView } from './OtherViews';
import { OverviewView, type RowActions } from './OverviewView';
import { BulkEditDialog, BulkMoveDialog, GodownDialog, LogDeleteDialog } from './SmallDialogs';
import { countText, STOCK_ACTION_TEXTS } from './stockTexts';
import './StockScreen.css';

type View = 'overview' | 'godowns' | 'inuse' | 'trail';

type Dialog =
  | { kind: 'add' }
  | { kind: 'edit'; item: StockItemView }
  | { kind: 'move'; target: MovementTarget }
  | { kind: 'bulk'; move: 'purchase' | 'consume' }
  | { kind: 'bulkEdit' }
  | { kind: 'godown'; godown: GodownView | null }
  | { kind: 'log'; id: string };

const NO_FILTER: OverviewFilter = { search: '', category: '', itemType: '', level: '' };

/** "Stock & Godowns": the hotel's stock per godown, in use, and its movements. */
export default function StockScreen() {
  const { hasPermission } = useSession();
  const canEdit = hasPermission('edit_inventory');
  const notify = useNotices();
  const confirm = useConfirm();
  const [, act] = useCommandAction(STOCK_ACTION_TEXTS);
  const [view, setView] = useState<View>('overview');
  const [filter, setFilter] = useState<OverviewFilter>(NO_FILTER);
  const [overview, setOverview] = useState<StockOverview | null>(null);
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [dialog, setDialog] = useState<Dialog | null>(null);
  const [range, setRange] = useState({ from: '', to: '' });
  const [logs, setLogs] = useState<StockLogPage | null>(null);
  const [generation, setGeneration] = useState(0);
  const refresh = useCallback(() => setGeneration((n) => n + 1), []);

  useEffect(() => {
    let live = true;
    stockOverview(filter).then(
      (answer) => live && setOverview(answer),
      (err: unknown) => live && notify.error('Could not load the stock: ', err),
    );
    return () => {
      live = false;
    };
  }, [filter, generation, notify]);

  useEffect(() => {
    if (view !== 'trail') return;
    let live = true;
    stockLogs(range.from, range.to).then(
      (answer) => live && setLogs(answer),
      (err: unknown) => live && notify.error('Could not load the stock movements: ', err),
    );
    return () => {
      live = false;
    };
  }, [view, range, generation, notify]);

  const close = () => setDialog(null);
  const done = () => {
    setDialog(null);
    refresh();
  };

  async function removeItem(item: StockItemView) {
    const yes = await confirm({
      title: 'Delete Product',
      message: `Permanently delete "${item.name}"? All stock logs and linked finance entries will be reversed. This cannot be undone.`,
      confirmLabel: 'Delete',
      danger: true,
    });
    if (yes && (await act(() => deleteItem(item.id), `${item.name} deleted`))) refresh();
  }

  async function removeSelected() {
    const ids = [...selected];
    const yes = await confirm({
      title: 'Bulk Delete',
      message: `Delete ${countText(ids.length, 'selected item')}? This cannot be undone.`,
      confirmLabel: 'Delete',
      danger: true,
    });
    if (!yes) return;
    let deleted = 0;
    if (await act(async () => void (deleted = (await bulkDelete(ids)).deleted))) {
      notify.success(`Deleted ${countText(deleted, 'item')}`);
      setSelected(new Set());
      refresh();
    }
  }

  async function removeGodown(godown: GodownView) {
    if (godown.qty > 0) {
      notify.error('Cannot delete godown with stock. Transfer stock first.');
      return;
    }
    const yes = await confirm({
      title: 'Delete Godown',
      message: `Delete "${godown.name}"? This cannot be undone.`,
      confirmLabel: 'Delete',
      danger: true,
    });
    if (yes && (await act(() => deleteGodown(godown.id), `${godown.name} deleted`))) refresh();
  }

  const rowActions: RowActions = {
    canEdit,
    onEdit: (item) => setDialog({ kind: 'edit', item }),
    onDelete: (item) => void removeItem(item),
    onMove: (item: StockItemView, kind: MovementKind, godownId?: string) => setDialog({ kind: 'move', target: { item, kind, godownId } }),
  };

  const chosenItems = overview?.items.filter((item) => selected.has(item.id)) ?? [];
  const bulkBar = (
    <div className="rv-stock-bulkbar" role="toolbar" aria-label="Selected items">
      <strong>{`${countText(selected.size, 'item')} selected`}</strong>
      <Button size="sm" disabled={!canEdit} onClick={() => setDialog({ kind: 'bulk', move: 'purchase' })}>
        Bulk Buy
      </Button>
      <Button size="sm" disabled={!canEdit} onClick={() => setDialog({ kind: 'bulk', move: 'consume' })}>
        Bulk Consume
      </Button>
      <Button size="sm" disabled={!canEdit} onClick={() => setDialog({ kind: 'bulkEdit' })}>
        Bulk Edit
      </Button>
      <Button size="sm" variant="danger" disabled={!canEdit} onClick={() => void removeSelected()}>
        Bulk Delete
      </Button>
      <Button size="sm" variant="ghost" onClick={() => setSelected(new Set())}>
        Clear
      </Button>
    </div>
  );

  const cards = overview?.cards;
  const views: [View, string][] = [
    ['overview', 'Overview'],
    ['godowns', 'Godowns'],
    ['inuse', 'In Use'],
    ['trail', 'Audit Trail'],
  ];

  return (
    <div className="rv-stock" data-testid="stock-screen">
      <PageHeader
        title="Stock & Godowns"
        purpose="Consumables · Non-consumables · Location-wise tracking"
        action={
          <Button variant="primary" icon={<Plus />} disabled={!canEdit} onClick={() => setDialog({ kind: 'add' })}>
            Add Item
          </Button>
        }
      />
      <div className="rv-stock-views" role="group" aria-label="Views">
        {views.map(([id, label]) => (
          <button key={id} type="button" className="rv-stock-view" aria-pressed={view === id} onClick={() => setView(id)}>
            {label}
            {id === 'inuse' && cards && cards.inUse > 0 && <span className="rv-stock-badge">{cards.inUse}</span>}
          </button>
        ))}
      </div>
      {!overview || !cards ? (
        <p className="rv-stock-loading" role="status">
          Loading inventory items…
        </p>
      ) : (
        <>
          <div className="rv-stock-cards">
            <div className="rv-stock-card">
              <span>Total Valuation</span>
              <strong>{formatRupees(cards.totalValuation)}</strong>
            </div>
            <div className="rv-stock-card">
              <span>SKUs</span>
              <strong>{cards.skus}</strong>
              <small>{`${cards.healthy} healthy`}</small>
            </div>
            <div className={cards.lowOrOut > 0 ? 'rv-stock-card rv-stock-card--warn' : 'rv-stock-card'}>
              <span>Low / Out of Stock</span>
              <strong>{cards.lowOrOut}</strong>
              <small>{`${cards.godowns} godowns`}</small>
            </div>
            <div className="rv-stock-card">
              <span>Non-cons. In Use</span>
              <strong>{cards.inUse}</strong>
              <small>{`${cards.nonConsumableSkus} non-consumable SKUs`}</small>
            </div>
          </div>
          {view === 'overview' && (
            <OverviewView
              overview={overview}
              filter={filter}
              onFilter={setFilter}
              selected={selected}
              onSelect={setSelected}
              actions={rowActions}
              bulkBar={bulkBar}
            />
          )}
          {view === 'godowns' && (
            <GodownsView
              overview={overview}
              actions={rowActions}
              godownActions={{
                canEdit,
                onAdd: () => setDialog({ kind: 'godown', godown: null }),
                onEdit: (godown) => setDialog({ kind: 'godown', godown }),
                onDelete: (godown) => void removeGodown(godown),
              }}
            />
          )}
          {view === 'inuse' && <InUseView overview={overview} actions={rowActions} />}
          {view === 'trail' && (
            <AuditTrailView
              page={logs}
              from={range.from}
              to={range.to}
              onRange={(from, to) => setRange({ from, to })}
              canEdit={canEdit}
              onDelete={(id) => setDialog({ kind: 'log', id })}
            />
          )}
        </>
      )}
      {dialog?.kind === 'add' && overview && <AddItemDialog godowns={overview.godowns} onClose={close} onSaved={refresh} />}
      {dialog?.kind === 'edit' && overview && <EditItemDialog item={dialog.item} godowns={overview.godowns} onClose={close} onSaved={refresh} />}
      {dialog?.kind === 'move' && overview && <MovementDialog target={dialog.target} godowns={overview.godowns} onClose={close} onDone={done} />}
      {dialog?.kind === 'bulk' && overview && (
        <BulkMoveDialog
          kind={dialog.move}
          items={chosenItems}
          godowns={overview.godowns}
          onClose={close}
          onDone={() => {
            setSelected(new Set());
            done();
          }}
        />
      )}
      {dialog?.kind === 'bulkEdit' && (
        <BulkEditDialog
          ids={[...selected]}
          onClose={close}
          onDone={() => {
            setSelected(new Set());
            done();
          }}
        />
      )}
      {dialog?.kind === 'godown' && <GodownDialog godown={dialog.godown} onClose={close} onSaved={done} />}
      {dialog?.kind === 'log' && <LogDeleteDialog logId={dialog.id} onClose={close} onDone={done} />}
    </div>
  );
}
