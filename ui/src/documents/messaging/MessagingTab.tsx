import { Mail, MessageCircle, MessageSquare, TriangleAlert } from 'lucide-react';
import { useEffect, useEffectEvent, useRef, useState, type ReactNode } from 'react';
import { useNotices } from '../../lib/notices/useNotices';
import { Card } from '../../lib/ui/Card';
import { EmptyState } from '../../lib/ui/EmptyState';
import { Field } from '../../lib/ui/Field';
import { TextInput } from '../../lib/ui/Input';
import { Skeleton } from '../../lib/ui/Skeleton';
import { Switch } from '../../lib/ui/Switch';
import { messagingSettingsSave, type MessagingSettings } from './messagingCommands';
import { useMessagingSettings } from './useMessagingSettings';
import './MessagingTab.css';

/** How long typing in a text field must pause before the settings are saved (leaving the field saves at once). */
export const TEXT_PAUSE_MS = 600;

type Update = (settings: MessagingSettings) => MessagingSettings;

const digitsOnly = (text: string) => text.replace(/\D/g, '');

/** `current` with the switches of `stored`: what is shown after a failed save, typed text kept. */
function withSwitchesOf(current: MessagingSettings, stored: MessagingSettings): MessagingSettings {
  return {
    email: { ...current.email, enabled: stored.email.enabled },
    sms: { ...current.sms, enabled: stored.sms.enabled },
    whatsapp: { ...current.whatsapp, enabled: stored.whatsapp.enabled },
  };
}

/**
 * Admin console tab "Messaging": the three share channels. Every change is
 * saved as the whole record; changes made in quick succession are each built
 * on the one before, so none is lost while an earlier save is on its way.
 */
export function MessagingTab({ readOnly }: { readOnly: boolean }) {
  const notify = useNotices();
  const { settings: stored, failed, error } = useMessagingSettings();
  const [shown, setShown] = useState<MessagingSettings | null>(null);
  const intended = useRef<MessagingSettings | null>(null);
  const lastStored = useRef<MessagingSettings | null>(null);
  const savesRunning = useRef(0);
  const textTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  // Settings read or saved anywhere are shown, unless a change made here is still on its way.
  useEffect(() => {
    lastStored.current = stored;
    if (stored && savesRunning.current === 0 && textTimer.current === null) {
      intended.current = stored;
      setShown(stored);
    }
  }, [stored]);

  useEffect(() => {
    if (failed) notify.error('Could not read the messaging settings: ', error);
  }, [failed, error, notify]);

  async function save(settings: MessagingSettings) {
    savesRunning.current += 1;
    try {
      await messagingSettingsSave(settings);
    } catch (err) {
      notify.error('Could not save messaging settings: ', err);
      const base = lastStored.current;
      if (base && intended.current) {
        intended.current = withSwitchesOf(intended.current, base);
        setShown(intended.current);
      }
    } finally {
      savesRunning.current -= 1;
    }
  }

  /** Saves text still waiting for its pause. */
  function flushText() {
    if (textTimer.current === null) return;
    clearTimeout(textTimer.current);
    textTimer.current = null;
    if (intended.current) void save(intended.current);
  }

  // Text typed just before the tab closes is saved, not lost.
  const flushOnLeave = useEffectEvent(flushText);
  useEffect(() => () => flushOnLeave(), []);

  function change(update: Update, when: 'now' | 'after-pause') {
    if (!intended.current || readOnly) return;
    const next = update(intended.current);
    intended.current = next;
    setShown(next);
    if (textTimer.current !== null) clearTimeout(textTimer.current);
    textTimer.current = null;
    if (when === 'now') {
      void save(next);
    } else {
      textTimer.current = setTimeout(flushText, TEXT_PAUSE_MS);
    }
  }

  const typed = (update: Update) => change(update, 'after-pause');
  const flipped = (update: Update) => change(update, 'now');

  return (
    <Card title="Messaging Channels" description="All disabled by default — opt in to show send buttons on receipts">
      {shown === null ? (
        failed ? (
          <EmptyState icon={<TriangleAlert />} tone="danger" title="Could not read the messaging settings" />
        ) : (
          <div className="rv-channels" aria-busy="true">
            {[0, 1, 2].map((card) => (
              <div key={card} className="rv-channel">
                <Skeleton width="40%" height={16} />
                <Skeleton width="90%" height={12} />
                <Skeleton width="70%" height={12} />
              </div>
            ))}
          </div>
        )
      ) : (
        <div className="rv-channels">
          <Channel
            name="Email"
            icon={<Mail />}
            description="Opens user's default mail client (mailto:) with the receipt pre-filled."
            enabled={shown.email.enabled}
            readOnly={readOnly}
            onToggle={(enabled) => flipped((s) => ({ ...s, email: { ...s.email, enabled } }))}
          >
            <Field label="Subject prefix">
              {(control) => (
                <TextInput
                  {...control}
                  placeholder="Receipt"
                  value={shown.email.subjectPrefix}
                  disabled={readOnly}
                  onChange={(event) => typed((s) => ({ ...s, email: { ...s.email, subjectPrefix: event.target.value } }))}
                  onBlur={flushText}
                />
              )}
            </Field>
            <Field label="CC (optional)">
              {(control) => (
                <TextInput
                  {...control}
                  type="email"
                  autoComplete="off"
                  value={shown.email.cc}
                  disabled={readOnly}
                  onChange={(event) => typed((s) => ({ ...s, email: { ...s.email, cc: event.target.value } }))}
                  onBlur={flushText}
                />
              )}
            </Field>
          </Channel>
          <Channel
            name="SMS"
            icon={<MessageSquare />}
            description="Opens system SMS handler (sms:) — Windows requires the Phone Link app paired with a phone."
            enabled={shown.sms.enabled}
            readOnly={readOnly}
            onToggle={(enabled) => flipped((s) => ({ ...s, sms: { ...s.sms, enabled } }))}
          />
          <Channel
            name="WhatsApp"
            icon={<MessageCircle />}
            description="Opens WhatsApp Desktop or WhatsApp Web with the message pre-filled."
            enabled={shown.whatsapp.enabled}
            readOnly={readOnly}
            onToggle={(enabled) => flipped((s) => ({ ...s, whatsapp: { ...s.whatsapp, enabled } }))}
          >
            <Field label="Default country code" hint='Without "+" — e.g. 91 for India.'>
              {(control) => (
                <TextInput
                  {...control}
                  inputMode="numeric"
                  className="rv-channel__code"
                  placeholder="91"
                  value={shown.whatsapp.defaultCountryCode}
                  disabled={readOnly}
                  onChange={(event) => typed((s) => ({ ...s, whatsapp: { ...s.whatsapp, defaultCountryCode: digitsOnly(event.target.value) } }))}
                  onBlur={flushText}
                />
              )}
            </Field>
          </Channel>
        </div>
      )}
    </Card>
  );
}

interface ChannelProps {
  name: string;
  icon: ReactNode;
  description: string;
  enabled: boolean;
  readOnly: boolean;
  onToggle(enabled: boolean): void;
  /** The channel's own fields, shown while it is enabled. */
  children?: ReactNode;
}

function Channel({ name, icon, description, enabled, readOnly, onToggle, children }: ChannelProps) {
  return (
    <div className="rv-channel" role="group" aria-label={name} data-enabled={enabled}>
      <div className="rv-channel__head">
        <span className="rv-channel__icon" aria-hidden="true">
          {icon}
        </span>
        <Switch label={name} stateText={enabled ? 'Active' : 'Disabled'} checked={enabled} disabled={readOnly} onChange={onToggle} />
      </div>
      <p className="rv-channel__description">{description}</p>
      {enabled && children && <div className="rv-channel__fields">{children}</div>}
    </div>
  );
}
