// Saved messaging settings reach every share button: in this window through
// a window event, in other windows of the interface through a broadcast
// channel (which never echoes a message back to the channel that sent it).

import type { MessagingSettings } from './messagingCommands';

const EVENT_NAME = 'roomvale:messaging-settings-saved';
const CHANNEL_NAME = 'roomvale-messaging-settings';

let channel: BroadcastChannel | null | undefined;

/** One channel per window, for sending and receiving alike. */
function sharedChannel(): BroadcastChannel | null {
  if (channel === undefined) {
    channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL_NAME) : null;
  }
  return channel;
}

/** Tells every open view, here and in other windows, that these settings were just saved. */
export function announceMessagingSettings(settings: MessagingSettings): void {
  window.dispatchEvent(new CustomEvent<MessagingSettings>(EVENT_NAME, { detail: settings }));
  sharedChannel()?.postMessage(settings);
}

/** Calls `listener` with each newly saved record; returns the function that stops listening. */
export function onMessagingSettingsSaved(listener: (settings: MessagingSettings) => void): () => void {
  const fromWindow = (event: Event) => listener((event as CustomEvent<MessagingSettings>).detail);
  const fromChannel = (event: MessageEvent<MessagingSettings>) => listener(event.data);
  window.addEventListener(EVENT_NAME, fromWindow);
  const shared = sharedChannel();
  shared?.addEventListener('message', fromChannel);
  return () => {
    window.removeEventListener(EVENT_NAME, fromWindow);
    shared?.removeEventListener('message', fromChannel);
  };
}
