import { useCallback, useMemo, useState, type ReactNode } from 'react';
import { authCurrentUser } from './accessCommands';
import type { Permission, Session } from './types';
import { SessionContext, type SessionValue } from './useSession';

/** Holds the session the core answered; permissions are never worked out here. */
export function SessionProvider({ children }: { children: ReactNode }) {
  const [session, setSession] = useState<Session | null>(null);

  const refresh = useCallback(async () => {
    setSession(await authCurrentUser());
  }, []);

  const value = useMemo<SessionValue>(() => {
    const granted = new Set(session?.permissions ?? []);
    return {
      session,
      user: session?.user ?? null,
      hasPermission: (permission: Permission) => granted.has(permission),
      setSession,
      refresh,
    };
  }, [session, refresh]);

  return <SessionContext.Provider value={value}>{children}</SessionContext.Provider>;
}
