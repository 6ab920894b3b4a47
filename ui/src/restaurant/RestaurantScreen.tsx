import { BookOpen, ClipboardList, History, Package, ShoppingCart } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { useSession } from '../access/useSession';
import { useNotices } from '../lib/notices/useNotices';
import { PageHeader } from '../lib/ui/PageHeader';
import { Tabs, type TabItem } from '../lib/ui/Tabs';
import { HistoryTab } from './HistoryTab';
import { MenuTab } from './MenuTab';
import { OpenTabsTab } from './OpenTabsTab';
import { OrderPreviews } from './OrderPreviews';
import { posData, type PosData, type RestaurantOrder } from './orderCommands';
import { PosTab } from './PosTab';
import { StockTab } from './StockTab';
import './Restaurant.css';
import './Pos.css';

type RestaurantTab = 'pos' | 'tabs' | 'menu' | 'stock' | 'history';

function tabItems(openCount: number): TabItem<RestaurantTab>[] {
  return [
    { id: 'pos', label: 'POS', icon: <ShoppingCart /> },
    { id: 'tabs', label: openCount > 0 ? `Open Tabs (${openCount})` : 'Open Tabs', icon: <ClipboardList /> },
    { id: 'menu', label: 'Menu', icon: <BookOpen /> },
    { id: 'stock', label: 'Stock', icon: <Package /> },
    { id: 'history', label: 'History', icon: <History /> },
  ];
}

interface Preview {
  orderId: string;
  /** The kitchen ticket from this line on beside the bill; null: the bill alone. */
  kotFromLine: number | null;
}

/** The restaurant: point of sale, open tabs, menu, kitchen stock and order history. */
export default function RestaurantScreen() {
  const { hasPermission } = useSession();
  const canEdit = hasPermission('edit_restaurant');
  const notify = useNotices();
  const [tab, setTab] = useState<RestaurantTab>('pos');
  const [data, setData] = useState<PosData | null>(null);
  const [version, setVersion] = useState(0);
  const [preview, setPreview] = useState<Preview | null>(null);

  const reload = useCallback(
    () =>
      posData().then(
        (answer) => {
          setData(answer);
          setVersion((v) => v + 1);
        },
        (err: unknown) => {
          notify.error('Could not load the restaurant: ', err);
        },
      ),
    [notify],
  );
  useEffect(() => {
    void reload();
  }, [reload]);

  function placed(order: RestaurantOrder) {
    void reload();
    setPreview({ orderId: order.id, kotFromLine: data?.settings.kotPrintEnabled ? 0 : null });
  }

  const view = (orderId: string) => setPreview({ orderId, kotFromLine: null });
  const kitchenTicket = (orderId: string, fromLine: number) => setPreview({ orderId, kotFromLine: fromLine });

  // The menu, stock and settings change on the other tabs: the POS and the open tabs show them as they are now.
  function choose(next: RestaurantTab) {
    setTab(next);
    if (next === 'pos' || next === 'tabs') void reload();
  }

  return (
    <div className="rv-restaurant" data-testid="restaurant">
      <PageHeader title="Restaurant" purpose="POS · Tabs · Menu · History" />
      <Tabs<RestaurantTab> label="Restaurant" items={tabItems(data?.openTabs.length ?? 0)} selected={tab} onSelect={choose}>
        {tab === 'menu' && <MenuTab />}
        {tab === 'stock' && <StockTab />}
        {(tab === 'pos' || tab === 'tabs') && !data && <p role="status">Loading restaurant data…</p>}
        {tab === 'pos' && data && <PosTab data={data} canEdit={canEdit} onPlaced={placed} />}
        {tab === 'tabs' && data && (
          <OpenTabsTab tabs={data.openTabs} items={data.items} canEdit={canEdit} onChanged={reload} onPrint={view} onPrintKot={kitchenTicket} />
        )}
        {tab === 'history' && <HistoryTab canEdit={canEdit} version={version} onView={view} onChanged={reload} />}
      </Tabs>
      {preview && (
        <OrderPreviews
          orderId={preview.orderId}
          kotFromLine={preview.kotFromLine}
          onClose={() => {
            setPreview(null);
            void reload();
          }}
        />
      )}
    </div>
  );
}
