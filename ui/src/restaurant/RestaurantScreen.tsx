import { BookOpen, ClipboardList, History, Package, ShoppingCart } from 'lucide-react';
import { useState } from 'react';
import { EmptyState } from '../lib/ui/EmptyState';
import { PageHeader } from '../lib/ui/PageHeader';
import { Tabs, type TabItem } from '../lib/ui/Tabs';
import { MenuTab } from './MenuTab';
import { StockTab } from './StockTab';
import './Restaurant.css';

type RestaurantTab = 'pos' | 'tabs' | 'menu' | 'stock' | 'history';

const TABS: TabItem<RestaurantTab>[] = [
  { id: 'pos', label: 'POS', icon: <ShoppingCart /> },
  { id: 'tabs', label: 'Open Tabs', icon: <ClipboardList /> },
  { id: 'menu', label: 'Menu', icon: <BookOpen /> },
  { id: 'stock', label: 'Stock', icon: <Package /> },
  { id: 'history', label: 'History', icon: <History /> },
];

/** The panels of the order tabs until taking orders arrives. */
function OrdersToCome() {
  return <EmptyState icon={<ShoppingCart />} title="Orders are not taken on this computer yet" />;
}

/** The restaurant: point of sale, open tabs, menu, kitchen stock and order history. */
export default function RestaurantScreen() {
  const [tab, setTab] = useState<RestaurantTab>('menu');
  return (
    <div className="rv-restaurant" data-testid="restaurant">
      <PageHeader title="Restaurant" purpose="POS · Tabs · Menu · History" />
      <Tabs<RestaurantTab> label="Restaurant" items={TABS} selected={tab} onSelect={setTab}>
        {tab === 'menu' && <MenuTab />}
        {tab === 'stock' && <StockTab />}
        {(tab === 'pos' || tab === 'tabs' || tab === 'history') && <OrdersToCome />}
      </Tabs>
    </div>
  );
}
