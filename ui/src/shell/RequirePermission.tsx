import { ShieldX } from 'lucide-react';
import type { ReactNode } from 'react';
import type { Permission } from '../access/types';
import { useSession } from '../access/useSession';
import { EmptyState } from '../lib/ui/EmptyState';
import './RequirePermission.css';

/** Shows its screen only to users the core granted `permission`; everyone else (and nobody) sees "Access Denied". */
export function RequirePermission({ permission, children }: { permission: Permission; children: ReactNode }) {
  const { hasPermission } = useSession();
  return hasPermission(permission) ? <>{children}</> : <AccessDenied />;
}

export function AccessDenied() {
  return (
    <div className="rv-access-denied">
      <EmptyState icon={<ShieldX />} tone="danger" title="Access Denied" titleAs="h1">
        <p>You don&apos;t have permission to view this page.</p>
        <p className="rv-access-denied__hint">Contact your administrator to request access.</p>
      </EmptyState>
    </div>
  );
}
