// Typed wrappers for the sign-in, user and passkey commands.

import { invoke } from '../lib/bridge';
import type { AccessCatalog, Session, User } from './types';

export const authInitialize = () => invoke<Session | null>('auth_initialize');
export const authLogin = (username: string, password: string) => invoke<Session>('auth_login', { username, password });
export const authLogout = () => invoke<null>('auth_logout');
export const authCurrentUser = () => invoke<Session | null>('auth_current_user');
export const authIsUsingDefaultPassword = () => invoke<boolean>('auth_is_using_default_password');
/** The first-run step: replaces the factory password and the default passkey; nobody is signed in by it. */
export const ownerCredentialsSet = (password: string, passkey: string) => invoke<null>('owner_credentials_set', { password, passkey });

export const accessCatalog = () => invoke<AccessCatalog>('access_catalog');

export interface NewUser {
  username: string;
  displayName: string;
  password: string;
  role: string;
  customPermissions: string[];
}

export type UserChanges = Partial<Pick<User, 'displayName' | 'role' | 'customPermissions' | 'isActive'>>;

export const usersList = () => invoke<User[]>('users_list');
export const usersCreate = (user: NewUser) => invoke<User>('users_create', { ...user });
export const usersUpdate = (id: string, fields: UserChanges) => invoke<User>('users_update', { id, fields });
export const usersChangePassword = (id: string, password: string) => invoke<null>('users_change_password', { id, password });
export const usersDelete = (id: string) => invoke<null>('users_delete', { id });

export const passkeySet = (passkey: string) => invoke<null>('passkey_set', { passkey });
export const securityLockSet = (enabled: boolean) => invoke<null>('security_lock_set', { enabled });
