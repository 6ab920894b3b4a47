import { KeyRound, Pencil, Trash2, UserCheck, UserPlus, UserX } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useConfirm } from '../../lib/confirm/useConfirm';
import { formatDateTime } from '../../lib/format/dateTime';
import { errorMessageOr } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Avatar } from '../../lib/ui/Avatar';
import { Button, IconButton } from '../../lib/ui/Button';
import { Card } from '../../lib/ui/Card';
import { Skeleton } from '../../lib/ui/Skeleton';
import { StatusBadge } from '../../lib/ui/StatusBadge';
import { Table } from '../../lib/ui/Table';
import { useLoaded } from '../../lib/useLoaded';
import { accessCatalog, usersDelete, usersList, usersUpdate } from '../accessCommands';
import type { AccessCatalog, User } from '../types';
import { useSession } from '../useSession';
import { ChangePasswordDialog } from './ChangePasswordDialog';
import { UserDialog } from './UserDialog';
import './UsersPanel.css';

type OpenDialog = { kind: 'add' } | { kind: 'edit'; user: User } | { kind: 'password'; user: User } | null;

/** User accounts and their roles; every rule (last superadmin, own account, passwords) is the core's. */
export function UsersPanel() {
  const notify = useNotices();
  const confirm = useConfirm();
  const { user: me, refresh: refreshSession } = useSession();
  const [users, loadUsers] = useLoaded<User[]>(() => usersList(), [], 'Could not load users: ', []);
  const [catalog, setCatalog] = useState<AccessCatalog | null>(null);
  const [dialog, setDialog] = useState<OpenDialog>(null);
  const [working, setWorking] = useState<string | null>(null);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    accessCatalog().then(
      (answer) => mounted.current && setCatalog(answer),
      (err: unknown) => notify.error('Could not load roles: ', err),
    );
    return () => {
      mounted.current = false;
    };
  }, [notify]);

  /** After a change: the list again, and the session too when it was the signed-in user's own record. */
  const changed = useCallback(
    async (userId: string) => {
      await loadUsers();
      if (userId === me?.id) await refreshSession().catch(() => {});
    },
    [loadUsers, me?.id, refreshSession],
  );

  async function toggleActive(user: User) {
    setWorking(user.id);
    try {
      await usersUpdate(user.id, { isActive: !user.isActive });
      notify.success(`User ${user.isActive ? 'deactivated' : 'activated'}`);
      await changed(user.id);
    } catch (err) {
      notify.error(errorMessageOr(err, 'Update failed'));
    } finally {
      setWorking(null);
    }
  }

  async function remove(user: User) {
    const confirmed = await confirm({
      title: 'Delete User',
      message: `Delete user "${user.username}"? This cannot be undone.`,
      confirmLabel: 'Delete',
      danger: true,
    });
    if (!confirmed) return;
    setWorking(user.id);
    try {
      await usersDelete(user.id);
      notify.success(`Deleted ${user.username}`);
      await changed(user.id);
    } catch (err) {
      notify.error(errorMessageOr(err, 'Delete failed'));
    } finally {
      setWorking(null);
    }
  }

  const roleLabel = (role: string) => catalog?.roles.find((r) => r.id === role)?.label ?? role;

  return (
    <Card
      title="Users & Roles"
      description="Manage user accounts and role-based access control. Each user's effective permissions are their role defaults plus any custom overrides."
      actions={
        <Button variant="primary" icon={<UserPlus />} disabled={catalog === null} onClick={() => setDialog({ kind: 'add' })}>
          Add User
        </Button>
      }
    >
      <Table label="Users" className="rv-users">
        <thead>
          <tr>
            <th scope="col">User</th>
            <th scope="col">Role</th>
            <th scope="col">Status</th>
            <th scope="col">Last Login</th>
            <th scope="col" className="rv-table__actions">
              Actions
            </th>
          </tr>
        </thead>
        <tbody>
          {users === null && <SkeletonRows />}
          {users?.length === 0 && (
            <tr>
              <td colSpan={5} className="rv-table__empty">
                No users found
              </td>
            </tr>
          )}
          {users?.map((user) => {
            const own = user.id === me?.id;
            const custom = user.customPermissions?.length ?? 0;
            const busy = working === user.id;
            return (
              <tr key={user.id} data-dimmed={!user.isActive}>
                <td>
                  <div className="rv-users__who">
                    <Avatar name={user.displayName || user.username} size="sm" />
                    <div>
                      <p className="rv-users__name">{user.displayName}</p>
                      <p className="rv-users__handle">
                        @{user.username}
                        {own && ' (you)'}
                      </p>
                    </div>
                  </div>
                </td>
                <td>
                  <span className="rv-users__role">{roleLabel(user.role)}</span>
                  {custom > 0 && <span className="rv-users__custom">+{custom} custom</span>}
                </td>
                <td>
                  <StatusBadge tone={user.isActive ? 'success' : 'neutral'}>{user.isActive ? 'Active' : 'Inactive'}</StatusBadge>
                </td>
                <td className="rv-users__login">{formatDateTime(user.lastLoginAt)}</td>
                <td className="rv-table__actions">
                  <IconButton
                    label="Edit user"
                    icon={<Pencil />}
                    disabled={busy || catalog === null}
                    onClick={() => setDialog({ kind: 'edit', user })}
                  />
                  <IconButton label="Change password" icon={<KeyRound />} disabled={busy} onClick={() => setDialog({ kind: 'password', user })} />
                  <IconButton
                    label={user.isActive ? 'Deactivate' : 'Activate'}
                    icon={user.isActive ? <UserX /> : <UserCheck />}
                    disabled={own || busy}
                    onClick={() => void toggleActive(user)}
                  />
                  <IconButton
                    label="Delete user"
                    icon={<Trash2 />}
                    className="rv-users__delete"
                    disabled={own || busy}
                    onClick={() => void remove(user)}
                  />
                </td>
              </tr>
            );
          })}
        </tbody>
      </Table>

      {dialog?.kind === 'add' && catalog && (
        <UserDialog
          catalog={catalog}
          onCancel={() => setDialog(null)}
          onSaved={(user) => {
            setDialog(null);
            void changed(user.id);
          }}
        />
      )}
      {dialog?.kind === 'edit' && catalog && (
        <UserDialog
          catalog={catalog}
          user={dialog.user}
          onCancel={() => setDialog(null)}
          onSaved={(user) => {
            setDialog(null);
            void changed(user.id);
          }}
        />
      )}
      {dialog?.kind === 'password' && (
        <ChangePasswordDialog
          user={dialog.user}
          onCancel={() => setDialog(null)}
          onSaved={() => {
            const { id } = dialog.user;
            setDialog(null);
            void changed(id);
          }}
        />
      )}
    </Card>
  );
}

function SkeletonRows() {
  return (
    <>
      {[0, 1, 2].map((row) => (
        <tr key={row}>
          <td>
            <Skeleton width={160} />
          </td>
          <td>
            <Skeleton width={90} />
          </td>
          <td>
            <Skeleton width={60} />
          </td>
          <td>
            <Skeleton width={120} />
          </td>
          <td />
        </tr>
      ))}
    </>
  );
}
