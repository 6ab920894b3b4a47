import { useId, useState } from 'react';
import { errorMessageOr } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Field } from '../../lib/ui/Field';
import { Select, TextInput } from '../../lib/ui/Input';
import { FormModal } from '../../lib/ui/FormModal';
import { usersCreate, usersUpdate } from '../accessCommands';
import type { AccessCatalog, User } from '../types';
import { NewPasswordField } from './NewPasswordField';
import './UsersPanel.css';

const NEW_USER_ROLE = 'receptionist';

export interface UserDialogProps {
  catalog: AccessCatalog;
  /** The user being edited; absent for a new user. */
  user?: User;
  onSaved(user: User): void;
  onCancel(): void;
}

/** Adds a user or edits one; the role's own permissions show ticked and fixed, extras are ticked by hand. */
export function UserDialog({ catalog, user, onSaved, onCancel }: UserDialogProps) {
  const notify = useNotices();
  const idBase = useId();
  const editing = user !== undefined;
  const [username, setUsername] = useState(user?.username ?? '');
  const [displayName, setDisplayName] = useState(user?.displayName ?? '');
  const [password, setPassword] = useState('');
  const [role, setRole] = useState(user?.role ?? NEW_USER_ROLE);
  const [extras, setExtras] = useState<Set<string>>(() => new Set(user?.customPermissions ?? []));
  const [passwordMissing, setPasswordMissing] = useState(false);
  const [busy, setBusy] = useState(false);

  const roleGrants = new Set(catalog.roles.find((r) => r.id === role)?.permissions ?? []);
  const tickedExtras = () => catalog.permissions.map((p) => p.id).filter((id) => extras.has(id) && !roleGrants.has(id));

  function chooseRole(next: string) {
    setRole(next);
    setExtras(new Set());
  }

  function toggle(permission: string, on: boolean) {
    setExtras((current) => {
      const next = new Set(current);
      if (on) next.add(permission);
      else next.delete(permission);
      return next;
    });
  }

  async function save() {
    if (busy) return;
    if (!editing && password === '') {
      setPasswordMissing(true);
      notify.error('Password is required');
      return;
    }
    setBusy(true);
    try {
      if (user) {
        const saved = await usersUpdate(user.id, {
          displayName: displayName.trim() === '' ? user.username : displayName,
          role,
          customPermissions: tickedExtras(),
        });
        notify.success(`Updated user ${user.username}`);
        onSaved(saved);
      } else {
        const created = await usersCreate({ username, displayName, password, role, customPermissions: tickedExtras() });
        notify.success(`Created user ${created.username}`);
        onSaved(created);
      }
    } catch (err) {
      notify.error(errorMessageOr(err, 'Save failed'));
      setBusy(false);
    }
  }

  return (
    <FormModal
      onSubmit={() => void save()}
      title={user ? `Edit: ${user.username}` : 'Add New User'}
      width={600}
      onCancel={onCancel}
      busy={busy}
      submitLabel={editing ? 'Save Changes' : 'Create User'}
    >
      <div className="rv-user-form">
        <Field label="Username">
          {(control) => (
            <TextInput
              {...control}
              placeholder="johndoe"
              autoComplete="off"
              autoCapitalize="none"
              spellCheck={false}
              value={username}
              disabled={editing}
              onChange={(event) => setUsername(event.target.value)}
            />
          )}
        </Field>
        <Field label="Display Name">
          {(control) => (
            <TextInput
              {...control}
              placeholder="John Doe"
              autoComplete="off"
              value={displayName}
              onChange={(event) => setDisplayName(event.target.value)}
            />
          )}
        </Field>
        {!editing && (
          <NewPasswordField
            label="Password"
            value={password}
            error={passwordMissing ? 'Password is required' : undefined}
            onChange={(value) => {
              setPassword(value);
              setPasswordMissing(false);
            }}
          />
        )}
        <Field label="Role">
          {(control) => (
            <Select {...control} value={role} onChange={(event) => chooseRole(event.target.value)}>
              {catalog.roles.map((r) => (
                <option key={r.id} value={r.id}>
                  {r.label}
                </option>
              ))}
            </Select>
          )}
        </Field>
        <fieldset className="rv-user-form__permissions">
          <legend>
            Custom Permission Overrides <span className="rv-user-form__note">(extends role defaults)</span>
          </legend>
          <div className="rv-user-form__grid">
            {catalog.permissions.map((permission) => {
              const fromRole = roleGrants.has(permission.id);
              const labelId = `${idBase}-${permission.id}`;
              return (
                <label key={permission.id} className="rv-user-form__permission" data-from-role={fromRole}>
                  <input
                    type="checkbox"
                    aria-labelledby={labelId}
                    aria-describedby={fromRole ? `${labelId}-role` : undefined}
                    checked={fromRole || extras.has(permission.id)}
                    disabled={fromRole}
                    onChange={(event) => toggle(permission.id, event.target.checked)}
                  />
                  <span id={labelId}>{permission.label}</span>
                  {fromRole && (
                    <span id={`${labelId}-role`} className="rv-user-form__role-mark">
                      role
                    </span>
                  )}
                </label>
              );
            })}
          </div>
        </fieldset>
      </div>
    </FormModal>
  );
}
