import { BedDouble, CircleAlert, LogIn } from 'lucide-react';
import { useId, useRef, useState, type FormEvent, type KeyboardEvent } from 'react';
import { errorMessageOr } from '../lib/notices/notices';
import { useNotices } from '../lib/notices/useNotices';
import { Button } from '../lib/ui/Button';
import { Field } from '../lib/ui/Field';
import { TextInput } from '../lib/ui/Input';
import { PasswordInput } from '../lib/ui/PasswordInput';
import { DatabaseErrorBanner } from '../shell/DatabaseErrorBanner';
import { authLogin } from './accessCommands';
import { useSession } from './useSession';
import './SignInScreen.css';

export const LOGIN_FAILED = 'Login failed — check your credentials';

export interface SignInScreenProps {
  /** The hotel's name from its company details, when there are any. */
  companyName: string | null;
  /** A failed start-up, shown above the form with a way to try again. */
  dbError: string | null;
  onRetry(): void;
}

/** Shown alone until somebody signs in. Lock-out and checks are the core's; the screen shows its answer. */
export function SignInScreen({ companyName, dbError, onRetry }: SignInScreenProps) {
  const notify = useNotices();
  const { setSession } = useSession();
  const [username, setUsername] = useState('');
  const [password, setPassword] = useState('');
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const passwordField = useRef<HTMLInputElement>(null);
  const ids = useId();
  const headingId = `${ids}-heading`;
  const failureId = `${ids}-failure`;

  const complete = username.trim() !== '' && password !== '';

  async function handleSubmit(event: FormEvent) {
    event.preventDefault();
    if (!complete || busy) return;
    setBusy(true);
    setFailure(null);
    try {
      setSession(await authLogin(username, password));
    } catch (err) {
      const message = errorMessageOr(err, LOGIN_FAILED);
      setFailure(message);
      notify.error(message);
      setBusy(false);
      passwordField.current?.focus();
      passwordField.current?.select();
    }
  }

  function moveToPassword(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key !== 'Enter' || event.nativeEvent.isComposing) return;
    event.preventDefault();
    passwordField.current?.focus();
  }

  return (
    <div className="rv-sign-in">
      <div className="rv-sign-in__column">
        {dbError && <DatabaseErrorBanner message={dbError} onRetry={onRetry} showAdminLink={false} />}
        <div className="rv-sign-in__card">
          <div className="rv-sign-in__brand">
            <span className="rv-sign-in__mark" aria-hidden="true">
              <BedDouble />
            </span>
            <h1 className="rv-sign-in__hotel">{companyName || 'Roomvale'}</h1>
            <p className="rv-sign-in__subtitle">Hotel Management</p>
          </div>
          <form
            className="rv-sign-in__form"
            aria-labelledby={headingId}
            aria-describedby={failure ? failureId : undefined}
            data-testid="sign-in-form"
            noValidate
            onSubmit={handleSubmit}
          >
            <h2 id={headingId} className="rv-sign-in__heading">
              Sign in to continue
            </h2>
            <Field label="Username">
              {(control) => (
                <TextInput
                  {...control}
                  autoFocus
                  autoComplete="username"
                  autoCapitalize="none"
                  spellCheck={false}
                  placeholder="admin"
                  value={username}
                  onChange={(event) => setUsername(event.target.value)}
                  onKeyDown={moveToPassword}
                />
              )}
            </Field>
            <Field label="Password">
              {(control) => (
                <PasswordInput
                  {...control}
                  ref={passwordField}
                  autoComplete="current-password"
                  placeholder="••••••••"
                  value={password}
                  onChange={(event) => setPassword(event.target.value)}
                />
              )}
            </Field>
            {failure && (
              <p id={failureId} className="rv-sign-in__failure">
                <CircleAlert aria-hidden="true" />
                {failure}
              </p>
            )}
            <Button
              type="submit"
              variant="primary"
              className="rv-sign-in__submit"
              icon={<LogIn />}
              busy={busy}
              busyLabel="Signing in…"
              disabled={!complete}
            >
              Sign In
            </Button>
          </form>
        </div>
        <p className="rv-sign-in__footer">
          Roomvale {'\u00a0'}·{'\u00a0'} Secure Hotel Management
        </p>
      </div>
    </div>
  );
}
