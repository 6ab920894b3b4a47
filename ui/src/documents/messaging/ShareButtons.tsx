import { Mail, MessageCircle, MessageSquare } from 'lucide-react';
import type { ReactNode } from 'react';
import { openExternal } from '../../lib/hostCommands';
import { errorMessage } from '../../lib/notices/notices';
import { useNotices } from '../../lib/notices/useNotices';
import { Button } from '../../lib/ui/Button';
import { shareAddress, type MessagingChannel, type ShareMessage } from './messagingCommands';
import { useMessagingSettings } from './useMessagingSettings';
import './ShareButtons.css';

export interface ShareButtonsProps {
  email?: string | null;
  phone?: string | null;
  message: ShareMessage;
  size: 'sm' | 'md';
}

const CHANNELS: { channel: MessagingChannel; label: string; title: string; icon: ReactNode }[] = [
  { channel: 'email', label: 'Email', title: 'Send via email', icon: <Mail /> },
  { channel: 'sms', label: 'SMS', title: 'Send via SMS', icon: <MessageSquare /> },
  { channel: 'whatsapp', label: 'WhatsApp', title: 'Send via WhatsApp', icon: <MessageCircle /> },
];

/** One button per enabled messaging channel; nothing at all while every channel is off. */
export function ShareButtons({ email, phone, message, size }: ShareButtonsProps) {
  const notify = useNotices();
  const { settings } = useMessagingSettings();
  const shown = settings ? CHANNELS.filter(({ channel }) => settings[channel].enabled) : [];
  if (shown.length === 0) return null;

  async function send(channel: MessagingChannel) {
    const recipient = (channel === 'email' ? email : phone) ?? '';
    let answer;
    try {
      answer = await shareAddress(channel, recipient, message);
    } catch (err) {
      notify.error(errorMessage(err));
      return;
    }
    if ('notice' in answer) {
      if (answer.notice.level === 'warning') notify.warn(answer.notice.text);
      else notify.error(answer.notice.text);
      return;
    }
    try {
      await openExternal(answer.url);
    } catch {
      notify.error('Could not open messaging app');
    }
  }

  return (
    <div className="rv-share" role="group" aria-label="Send to guest">
      {shown.map(({ channel, label, title, icon }) => (
        <Button key={channel} size={size} icon={icon} title={title} onClick={() => void send(channel)}>
          {label}
        </Button>
      ))}
    </div>
  );
}
