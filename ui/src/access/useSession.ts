import { createContext, useContext } from 'react';
import type { Permission, Session, User } from './types';

export interface SessionValue {
  session: Session | null;
  user: User | null;
  /** What the core answered for the signed-in user; false when nobody is signed in. */
  hasPermission(permission: Permission): boolean;
  setSession(session: Session | null): void;
  /** Asks the core again for the signed-in user, e.g. after the user's own record changed. */
  refresh(): Promise<void>;
}

export const SessionContext = createContext<SessionValue | null>(null);

/** The signed-in user and their permissions. */
export function useSession(): SessionValue {
  const value = useContext(SessionContext);
  if (!value) throw new Error('useSession must be used inside a SessionProvider');
  return value;
}
