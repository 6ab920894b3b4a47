import { useEffect, useRef, useState } from 'react';
import { passkeySet, securityLockSet } from '../../access/accessCommands';
import { securityLockEnabled } from '../../lib/passkey/passkeyCommands';
import { useNotices } from '../../lib/notices/useNotices';
import { Card } from '../../lib/ui/Card';
import { Field } from '../../lib/ui/Field';
import { TextInput } from '../../lib/ui/Input';
import { Switch } from '../../lib/ui/Switch';
import './AdminPanels.css';

/** How long typing must pause before the passkey is stored. */
export const PASSKEY_PAUSE_MS = 500;

type LockState = { state: 'loading' } | { state: 'known'; on: boolean } | { state: 'unknown' };
type PasskeyStatus = 'idle' | 'typing' | 'saving' | 'saved';

const LOCK_ON_TEXT = 'This passkey will be required for all deletion processes across the entire platform. Keep it confidential.';
const LOCK_OFF_TEXT = 'Security enforcement is currently disabled. Deletions will only require standard confirmation.';

/** The authorization lock and the passkey; the passkey is stored hashed by the core and never shown. */
export function SecurityTab({ readOnly }: { readOnly: boolean }) {
  const notify = useNotices();
  const [lock, setLock] = useState<LockState>({ state: 'loading' });
  const [switching, setSwitching] = useState(false);
  const [passkey, setPasskey] = useState('');
  const [status, setStatus] = useState<PasskeyStatus>('idle');
  const pending = useRef<{ timer: ReturnType<typeof setTimeout>; value: string } | null>(null);
  const latestSave = useRef(0);

  useEffect(() => {
    let live = true;
    securityLockEnabled().then(
      (on) => live && setLock({ state: 'known', on }),
      (err: unknown) => {
        if (!live) return;
        setLock({ state: 'unknown' });
        notify.error('Could not read the authorization lock: ', err);
      },
    );
    return () => {
      live = false;
    };
  }, [notify]);

  // A passkey still waiting for its pause is stored when the tab closes, not lost.
  useEffect(
    () => () => {
      const waiting = pending.current;
      if (!waiting) return;
      clearTimeout(waiting.timer);
      passkeySet(waiting.value).catch((err: unknown) => notify.error('Could not save the passkey: ', err));
    },
    [notify],
  );

  async function store(value: string) {
    pending.current = null;
    const save = ++latestSave.current;
    setStatus('saving');
    try {
      await passkeySet(value);
      if (save === latestSave.current) setStatus('saved');
    } catch (err) {
      if (save === latestSave.current) setStatus('idle');
      notify.error('Could not save the passkey: ', err);
    }
  }

  function type(value: string) {
    setPasskey(value);
    setStatus('typing');
    if (pending.current) clearTimeout(pending.current.timer);
    pending.current = { value, timer: setTimeout(() => void store(value), PASSKEY_PAUSE_MS) };
  }

  async function flipLock(on: boolean) {
    setSwitching(true);
    try {
      await securityLockSet(on);
      setLock({ state: 'known', on });
    } catch (err) {
      notify.error('Could not change the authorization lock: ', err);
    } finally {
      setSwitching(false);
    }
  }

  const lockOn = lock.state === 'known' && lock.on;
  const stateText =
    lock.state === 'loading'
      ? 'Reading…'
      : lock.state === 'unknown'
        ? 'Could not be read'
        : lock.on
          ? 'Strict Enforcement Active'
          : 'Security measures bypassed';

  return (
    <Card title="Security Protocol" description="Define the authorization key for sensitive operations">
      <div className="rv-security">
        <div className={lockOn ? 'rv-security__lock rv-security__lock--on' : 'rv-security__lock'}>
          <Switch
            label="Authorization Lock"
            stateText={stateText}
            checked={lockOn}
            disabled={readOnly || switching || lock.state !== 'known'}
            onChange={flipLock}
          />
        </div>
        <Field label="Administrative Passkey" className="rv-security__passkey" hint={lockOn ? LOCK_ON_TEXT : LOCK_OFF_TEXT}>
          {(control) => (
            <div className="rv-security__passkey-row">
              <TextInput
                {...control}
                type="password"
                className="rv-input--mono"
                placeholder="XXXX"
                autoComplete="new-password"
                spellCheck={false}
                value={passkey}
                disabled={readOnly || !lockOn}
                onChange={(event) => type(event.target.value)}
              />
              <span className="rv-security__status" role="status">
                {status === 'saving' && 'Saving…'}
                {status === 'saved' && (passkey === '' ? 'Default passkey in effect' : 'Passkey saved')}
              </span>
            </div>
          )}
        </Field>
      </div>
    </Card>
  );
}
