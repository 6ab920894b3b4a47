// Messaging to guests: the channel settings, the message text and the address
// to open are all the core's; the view only opens what it is given.

import { invoke } from '../../lib/bridge';
import { announceMessagingSettings } from './messagingSettingsSync';

export interface MessagingSettings {
  email: { enabled: boolean; subjectPrefix: string; cc: string };
  sms: { enabled: boolean };
  whatsapp: { enabled: boolean; defaultCountryCode: string };
}

export type MessagingChannel = keyof MessagingSettings;

/** What is sent: the document's reference, the prepared text and, for e-mail, an optional subject. */
export interface ShareMessage {
  reference: string;
  body: string;
  subject?: string;
}

export interface MessageBodyRequest {
  kind: string;
  reference: string;
  customerName: string;
  total: number;
  paymentMode?: string;
  extraLines?: string[];
}

/** The address to open, or what to tell the user instead. */
export type ShareAnswer = { url: string } | { notice: { level: 'warning' | 'error'; text: string } };

export const messagingSettingsGet = () => invoke<MessagingSettings>('messaging_settings_get');

/** Saves the whole record and lets every open share button know. */
export async function messagingSettingsSave(settings: MessagingSettings): Promise<MessagingSettings> {
  const saved = await invoke<MessagingSettings>('messaging_settings_save', { settings });
  announceMessagingSettings(saved);
  return saved;
}

export const messageBody = (request: MessageBodyRequest) => invoke<string>('message_body', { ...request });

export const shareAddress = (channel: MessagingChannel, recipient: string, { reference, body, subject }: ShareMessage) =>
  invoke<ShareAnswer>('share_address', {
    channel,
    recipient,
    reference,
    body,
    ...(subject === undefined ? {} : { subject }),
  });
