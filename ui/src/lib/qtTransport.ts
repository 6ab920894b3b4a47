// Carries bridge calls over Qt's web channel. The window injects
// `qt.webChannelTransport` and serves Qt's own `/qwebchannel.js`, which
// defines the global `QWebChannel`; outside the window neither exists.

import type { BridgeTransport } from './bridge';

interface QtSignal<Args extends unknown[]> {
  connect(handler: (...args: Args) => void): void;
  disconnect(handler: (...args: Args) => void): void;
}

/** The object the window publishes on the channel under the name "bridge". */
export interface QtBridgeObject {
  invoke(callId: number, name: string, argsJson: string): void;
  answered: QtSignal<[callId: number, answerJson: string]>;
  printEnded: QtSignal<[printed: boolean]>;
}

interface QtChannel {
  objects: { bridge?: QtBridgeObject };
}

type QWebChannelConstructor = new (transport: unknown, ready: (channel: QtChannel) => void) => QtChannel;

declare global {
  interface Window {
    qt?: { webChannelTransport?: unknown };
    QWebChannel?: QWebChannelConstructor;
  }
}

export function qtTransport(bridge: QtBridgeObject): BridgeTransport {
  return {
    send: (callId, name, argsJson) => bridge.invoke(callId, name, argsJson),
    listen(events) {
      const answered = (callId: number, answerJson: string) => events.answered(callId, answerJson);
      const printEnded = (printed: boolean) => events.printEnded(printed);
      bridge.answered.connect(answered);
      bridge.printEnded.connect(printEnded);
      return () => {
        bridge.answered.disconnect(answered);
        bridge.printEnded.disconnect(printEnded);
      };
    },
  };
}

/**
 * Opens the web channel when running inside the Roomvale window and hands the
 * transport over once the channel is ready. Returns false when there is no
 * window to talk to (plain browser, tests), leaving calls queued.
 */
export function connectToWindow(onReady: (transport: BridgeTransport) => void, scope: Window = window): boolean {
  const channelTransport = scope.qt?.webChannelTransport;
  const QWebChannel = scope.QWebChannel;
  if (!channelTransport || !QWebChannel) return false;
  new QWebChannel(channelTransport, (channel) => {
    const bridge = channel.objects.bridge;
    if (bridge) onReady(qtTransport(bridge));
    else console.error('[bridge] The window published no "bridge" object on the web channel.');
  });
  return true;
}
