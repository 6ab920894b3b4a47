import { lazy, type ReactElement, type ReactNode } from 'react';
import { Route, Routes } from 'react-router';
import type { Permission } from '../access/types';
import { AboutPage } from './AboutPage';
import { RequirePermission } from './RequirePermission';

const AdminConsole = lazy(() => import('./admin/AdminConsole'));
const ActivityLog = lazy(() => import('../activity/ActivityLog'));
const ReceptionView = lazy(() => import('../frontoffice/history/ReceptionScreen'));
const GuestDatabase = lazy(() => import('../frontoffice/guests/GuestDatabase'));
const AvailabilityScreen = lazy(() => import('../frontoffice/availability/AvailabilityScreen'));
const FinanceScreen = lazy(() => import('../accounting/FinanceScreen'));
const StockScreen = lazy(() => import('../inventory/StockScreen'));
const RestaurantScreen = lazy(() => import('../restaurant/RestaurantScreen'));
const CheckoutTerminal = lazy(() => import('../frontoffice/checkout/CheckoutTerminal'));

interface RouteEntry {
  path: string;
  permission?: Permission;
  screen: ReactNode;
}

export const ROUTES: RouteEntry[] = [
  { path: '/', permission: 'view_reception', screen: <ReceptionView /> },
  { path: '/inventory', permission: 'view_inventory', screen: <StockScreen /> },
  { path: '/finance', permission: 'view_finance', screen: <FinanceScreen /> },
  { path: '/admin', permission: 'view_admin', screen: <AdminConsole /> },
  { path: '/guests', permission: 'view_reception', screen: <GuestDatabase /> },
  { path: '/availability', permission: 'view_reception', screen: <AvailabilityScreen /> },
  { path: '/billing', permission: 'view_billing', screen: <CheckoutTerminal /> },
  { path: '/activity', permission: 'view_activity', screen: <ActivityLog /> },
  { path: '/restaurant', permission: 'view_restaurant', screen: <RestaurantScreen /> },
  { path: '/about', screen: <AboutPage /> },
];

/** Every route inside `layout`, each behind its permission; an unknown path shows an empty content area. */
export function AppRoutes({ layout }: { layout: ReactElement }) {
  return (
    <Routes>
      <Route element={layout}>
        {ROUTES.map(({ path, permission, screen }) => (
          <Route key={path} path={path} element={permission ? <RequirePermission permission={permission}>{screen}</RequirePermission> : screen} />
        ))}
        <Route path="*" element={null} />
      </Route>
    </Routes>
  );
}
