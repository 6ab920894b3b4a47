import {
  BedDouble,
  Building2,
  CalendarRange,
  DatabaseBackup,
  DoorOpen,
  Eye,
  FileX2,
  Layers,
  MessageSquareShare,
  PackagePlus,
  Printer,
  ShieldCheck,
  UsersRound,
  UtensilsCrossed,
} from 'lucide-react';
import { useEffect, useState, type ReactNode } from 'react';
import { useLocation } from 'react-router';
import { FiscalYearTab } from '../../accounting/FiscalYearTab';
import { UsersPanel } from '../../access/users/UsersPanel';
import { useSession } from '../../access/useSession';
import { CompanyTab } from '../../documents/CompanyTab';
import { MessagingTab } from '../../documents/messaging/MessagingTab';
import { PrintingTab } from '../../documents/PrintingTab';
import { RestaurantSettingsTab } from '../../restaurant/RestaurantSettingsTab';
import { CATALOGUE_TABS } from '../../frontoffice/catalogue/catalogueColumns';
import { CatalogueTabPanel } from '../../frontoffice/catalogue/CatalogueTabPanel';
import { Banner } from '../../lib/ui/Banner';
import { PageHeader } from '../../lib/ui/PageHeader';
import { Skeleton } from '../../lib/ui/Skeleton';
import { Tabs } from '../../lib/ui/Tabs';
import { loadAdminSettings } from './adminSettingsLoad';
import { ADMIN_TABS, requestedTab, type AdminTabId } from './adminTabs';
import { BackupTab } from './BackupTab';
import { SecurityTab } from './SecurityTab';
import { VoidedIdsTab } from './VoidedIdsTab';

const TAB_ICONS: Record<AdminTabId, ReactNode> = {
  types: <BedDouble />,
  floors: <Layers />,
  rooms: <DoorOpen />,
  addons: <PackagePlus />,
  printing: <Printer />,
  company: <Building2 />,
  security: <ShieldCheck />,
  backup: <DatabaseBackup />,
  voidedIds: <FileX2 />,
  restaurant: <UtensilsCrossed />,
  fiscalYear: <CalendarRange />,
  messaging: <MessageSquareShare />,
  users: <UsersRound />,
};

/** The hotel's configuration in one screen of tabs. Changing anything needs manage_settings. */
export default function AdminConsole() {
  const { hasPermission } = useSession();
  const location = useLocation();
  const tabs = ADMIN_TABS.filter((tab) => !tab.permission || hasPermission(tab.permission));
  const asked = requestedTab(location.state);
  const [chosen, setChosen] = useState<AdminTabId | null>(asked);
  // A new visit asking for a tab ("Open Admin → Backups" while already here) opens it.
  const [visit, setVisit] = useState(location.key);
  if (visit !== location.key) {
    setVisit(location.key);
    if (asked) setChosen(asked);
  }
  const selected = tabs.find((tab) => tab.id === chosen)?.id ?? tabs[0]?.id ?? 'printing';
  const readOnly = !hasPermission('manage_settings');
  const [loaded, setLoaded] = useState(false);

  useEffect(() => {
    let live = true;
    // The panels show once the settings they draw on have been read; a failed
    // read still opens them, each panel reporting its own load.
    void loadAdminSettings().finally(() => live && setLoaded(true));
    return () => {
      live = false;
    };
  }, []);

  return (
    <div className="rv-admin" data-testid="admin-console">
      <PageHeader eyebrow="Core Configuration" title="Platform Admin" purpose="Configure inventory items, room architecture, and service pricing" />
      {readOnly && (
        <div className="rv-admin__read-only">
          <Banner tone="info" role="note" title="Read-only" icon={<Eye />}>
            Your role can view these settings but not change them.
          </Banner>
        </div>
      )}
      {!loaded ? (
        <div className="rv-admin__loading" role="status" aria-busy="true" data-testid="admin-loading">
          <p>Loading admin settings…</p>
          <Skeleton width="40%" height={20} />
          <Skeleton width="100%" height={120} />
          <Skeleton width="100%" height={120} />
        </div>
      ) : (
        <Tabs<AdminTabId>
          label="Admin sections"
          items={tabs.map((tab) => ({ id: tab.id, label: tab.label, icon: TAB_ICONS[tab.id] }))}
          selected={selected}
          onSelect={setChosen}
        >
          {CATALOGUE_TABS.map((info) => selected === info.tab && <CatalogueTabPanel key={info.tab} info={info} readOnly={readOnly} />)}
          {selected === 'printing' && <PrintingTab readOnly={readOnly} />}
          {selected === 'company' && <CompanyTab readOnly={readOnly} />}
          {selected === 'security' && <SecurityTab readOnly={readOnly} />}
          {selected === 'backup' && <BackupTab readOnly={readOnly} />}
          {selected === 'voidedIds' && <VoidedIdsTab readOnly={readOnly} />}
          {selected === 'fiscalYear' && <FiscalYearTab readOnly={readOnly} />}
          {selected === 'messaging' && <MessagingTab readOnly={readOnly} />}
          {selected === 'restaurant' && <RestaurantSettingsTab readOnly={readOnly} />}
          {selected === 'users' && <UsersPanel />}
        </Tabs>
      )}
    </div>
  );
}
