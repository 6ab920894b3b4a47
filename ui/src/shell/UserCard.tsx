import { LogOut } from 'lucide-react';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { authLogout } from '../access/accessCommands';
import type { User } from '../access/types';
import { useSession } from '../access/useSession';
import { useNotices } from '../lib/notices/useNotices';
import { Avatar } from '../lib/ui/Avatar';
import { Button } from '../lib/ui/Button';
import './UserCard.css';

const roleName = (role: string) => role.charAt(0).toUpperCase() + role.slice(1);

/** Who is signed in, with the way out. */
export function UserCard({ user }: { user: User }) {
  const notify = useNotices();
  const navigate = useNavigate();
  const { setSession } = useSession();
  const [busy, setBusy] = useState(false);

  async function signOut() {
    setBusy(true);
    try {
      await authLogout();
      setSession(null);
      navigate('/');
      notify.success('Signed out');
    } catch (err) {
      notify.error('Sign out failed: ', err);
      setBusy(false);
    }
  }

  return (
    <div className="rv-user-card">
      <div className="rv-user-card__identity">
        <Avatar name={user.displayName || user.username} />
        <div className="rv-user-card__who">
          <p className="rv-user-card__name" title={user.displayName || user.username}>
            {user.displayName || user.username}
          </p>
          <p className="rv-user-card__role">{roleName(user.role)}</p>
        </div>
      </div>
      <Button
        variant="secondary"
        size="sm"
        className="rv-user-card__sign-out"
        icon={<LogOut />}
        aria-label="Sign out of Roomvale"
        busy={busy}
        busyLabel="Signing out…"
        onClick={signOut}
      >
        Sign Out
      </Button>
    </div>
  );
}
