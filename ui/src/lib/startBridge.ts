import { invoke, setTransport, type BridgeTransport } from './bridge';
import { connectToWindow } from './qtTransport';

declare global {
  interface Window {
    /** Entry point for end-to-end tests driving the page from outside. */
    roomvale?: { invoke: typeof invoke };
  }
}

export const NO_WINDOW_MESSAGE = 'Not running inside the Roomvale window';

/** Answers every call with a failure, so screens opened in a plain browser show errors instead of waiting forever. */
function windowlessTransport(): BridgeTransport {
  let answer: ((callId: number, answerJson: string) => void) | null = null;
  return {
    send(callId) {
      const envelope = JSON.stringify({ ok: false, error: NO_WINDOW_MESSAGE, kind: 'failed' });
      queueMicrotask(() => answer?.(callId, envelope));
    },
    listen(events) {
      answer = events.answered;
      return () => {
        answer = null;
      };
    },
  };
}

export function startBridge(scope: Window = window): void {
  scope.roomvale = { invoke };
  if (!connectToWindow(setTransport, scope)) {
    console.warn(`[bridge] ${NO_WINDOW_MESSAGE}; commands will fail.`);
    setTransport(windowlessTransport());
  }
}
