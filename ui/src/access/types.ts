// Records of the access area as the core answers them.

export type Permission =
  | 'view_reception'
  | 'edit_booking'
  | 'delete_booking'
  | 'view_billing'
  | 'view_inventory'
  | 'edit_inventory'
  | 'view_finance'
  | 'edit_finance'
  | 'view_restaurant'
  | 'edit_restaurant'
  | 'view_activity'
  | 'view_admin'
  | 'manage_users'
  | 'manage_settings';

/** A user as the core shows it to the window (never with its password hash or salt). */
export interface User {
  id: string;
  username: string;
  displayName: string;
  role: string;
  customPermissions?: string[];
  isActive: boolean;
  createdAt: string;
  lastLoginAt?: string;
}

/** The signed-in user with the effective permissions the core worked out (role and custom). */
export interface Session {
  user: User;
  permissions: string[];
}

export interface CatalogPermission {
  id: string;
  label: string;
}

export interface CatalogRole {
  id: string;
  label: string;
  permissions: string[];
}

/** Labels and role grants for the users panel, in display order. */
export interface AccessCatalog {
  permissions: CatalogPermission[];
  roles: CatalogRole[];
}
