// Dev-only stand-ins for the messaging commands, for trying the Messaging
// tab and share buttons with `?fake=admin`.

import type { MessagingChannel, MessagingSettings } from '../documents/messaging/messagingCommands';

type Handler = (args: Record<string, unknown>) => unknown;

const DISABLED_TEXT: Record<MessagingChannel, string> = {
  email: 'Email channel is disabled. Enable it in Admin → Messaging.',
  sms: 'SMS channel is disabled. Enable it in Admin → Messaging.',
  whatsapp: 'WhatsApp channel is disabled. Enable it in Admin → Messaging.',
};

export function messagingHandlers(): Record<string, Handler> {
  let settings: MessagingSettings = {
    email: { enabled: false, subjectPrefix: 'Receipt', cc: '' },
    sms: { enabled: false },
    whatsapp: { enabled: false, defaultCountryCode: '91' },
  };
  return {
    messaging_settings_get: () => settings,
    messaging_settings_save: (args) => {
      settings = args.settings as MessagingSettings;
      return settings;
    },
    message_body: ({ kind, reference, customerName, total }) =>
      [
        `Roomvale — ${String(kind)}`,
        `Ref: ${String(reference)}`,
        `Guest: ${String(customerName)}`,
        `Total: ₹${Number(total).toLocaleString('en-IN')}`,
        'Thank you for your visit.',
      ].join('\n'),
    share_address: ({ channel, recipient, body }) => {
      const which = channel as MessagingChannel;
      if (!settings[which].enabled) return { notice: { level: 'warning', text: DISABLED_TEXT[which] } };
      if (!recipient) {
        const text = which === 'email' ? 'No email address on file for this guest' : 'No phone number on file for this guest';
        return { notice: { level: 'error', text } };
      }
      const text = encodeURIComponent(String(body));
      if (which === 'email') return { url: `mailto:${encodeURIComponent(String(recipient))}?body=${text}` };
      const digits = String(recipient).replace(/\D/g, '');
      return { url: which === 'sms' ? `sms:${digits}?body=${text}` : `https://wa.me/${digits}?text=${text}` };
    },
    open_external: ({ url }) => {
      console.info(`[dev] open_external ${String(url)}`);
      return null;
    },
  };
}
