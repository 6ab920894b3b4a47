// Client side of the command bridge to the Roomvale window.
//
// Every call travels as `invoke(callId, name, argsJson)`; the window answers
// later through `answered(callId, answerJson)` carrying the envelope
// {"ok":true,"result":…} or {"ok":false,"error":"…","kind":"…"}. Answers may
// arrive in any order, so they are matched to their calls by id. Calls made
// before a transport is attached wait in order and go out once it is.

export type ErrorKind = 'invalid' | 'denied' | 'failed';

const ERROR_KINDS: readonly ErrorKind[] = ['invalid', 'denied', 'failed'];

/** A command that answered with an error; `message` is the system's own text, unchanged. */
export class BridgeError extends Error {
  readonly kind: ErrorKind;
  readonly command: string;

  constructor(message: string, kind: ErrorKind, command: string) {
    super(message);
    this.name = 'BridgeError';
    this.kind = kind;
    this.command = command;
  }
}

/** A refusal the user can fix (validation): shown as a warning rather than an error. */
export function isInvalidInput(err: unknown): boolean {
  return err instanceof BridgeError && err.kind === 'invalid';
}

export interface TransportEvents {
  answered(callId: number, answerJson: string): void;
  printEnded(printed: boolean): void;
}

/** What the client needs from whatever carries calls to the window (the web channel, or a fake in tests). */
export interface BridgeTransport {
  send(callId: number, name: string, argsJson: string): void;
  /** Starts delivering events; the returned function stops it. */
  listen(events: TransportEvents): () => void;
}

export type InvokeArgs = Record<string, unknown>;

export interface BridgeClient {
  invoke<T>(name: string, args?: InvokeArgs): Promise<T>;
  /** Attaches the transport (null detaches it); waiting calls go out at once. */
  setTransport(transport: BridgeTransport | null): void;
  /** Subscribes to the end of a native print dialog; returns the unsubscribe function. */
  onPrintEnded(listener: (printed: boolean) => void): () => void;
}

interface PendingCall {
  name: string;
  resolve(result: unknown): void;
  reject(error: BridgeError): void;
}

interface OutgoingCall {
  callId: number;
  name: string;
  argsJson: string;
}

type Envelope = { ok: true; result: unknown } | { ok: false; error: string; kind: ErrorKind };

function parseEnvelope(answerJson: string): Envelope | null {
  let value: unknown;
  try {
    value = JSON.parse(answerJson);
  } catch {
    return null;
  }
  if (typeof value !== 'object' || value === null) return null;
  const answer = value as Record<string, unknown>;
  if (answer.ok === true) {
    return { ok: true, result: answer.result === undefined ? null : answer.result };
  }
  if (answer.ok === false && typeof answer.error === 'string') {
    const kind = ERROR_KINDS.includes(answer.kind as ErrorKind) ? (answer.kind as ErrorKind) : 'failed';
    return { ok: false, error: answer.error, kind };
  }
  return null;
}

export function createBridgeClient(): BridgeClient {
  let nextCallId = 1;
  let transport: BridgeTransport | null = null;
  let stopListening: (() => void) | null = null;
  const waiting: OutgoingCall[] = [];
  const pending = new Map<number, PendingCall>();
  const printListeners = new Set<(printed: boolean) => void>();

  function settle(callId: number, answerJson: string): void {
    const call = pending.get(callId);
    if (!call) return; // an answer nobody waits for (stale or duplicate)
    pending.delete(callId);
    const envelope = parseEnvelope(answerJson);
    if (envelope === null) {
      call.reject(new BridgeError(`Unreadable answer to ${call.name}`, 'failed', call.name));
    } else if (envelope.ok) {
      call.resolve(envelope.result);
    } else {
      call.reject(new BridgeError(envelope.error, envelope.kind, call.name));
    }
  }

  function send(target: BridgeTransport, call: OutgoingCall): void {
    try {
      target.send(call.callId, call.name, call.argsJson);
    } catch (err) {
      const message = err instanceof Error ? err.message : String(err);
      const waiter = pending.get(call.callId);
      pending.delete(call.callId);
      waiter?.reject(new BridgeError(message, 'failed', call.name));
    }
  }

  return {
    invoke<T>(name: string, args: InvokeArgs = {}): Promise<T> {
      const callId = nextCallId++;
      let argsJson: string;
      try {
        argsJson = JSON.stringify(args);
      } catch (err) {
        const message = err instanceof Error ? err.message : String(err);
        return Promise.reject(new BridgeError(message, 'invalid', name));
      }
      const promise = new Promise<T>((resolve, reject) => {
        pending.set(callId, { name, resolve: resolve as (result: unknown) => void, reject });
      });
      const call = { callId, name, argsJson };
      if (transport) send(transport, call);
      else waiting.push(call);
      return promise;
    },

    setTransport(next: BridgeTransport | null): void {
      stopListening?.();
      stopListening = null;
      transport = next;
      if (!next) return;
      stopListening = next.listen({
        answered: settle,
        printEnded: (printed) => printListeners.forEach((listener) => listener(printed)),
      });
      for (const call of waiting.splice(0)) send(next, call);
    },

    onPrintEnded(listener: (printed: boolean) => void): () => void {
      printListeners.add(listener);
      return () => {
        printListeners.delete(listener);
      };
    },
  };
}

const client = createBridgeClient();

/** Calls a core or window command by name; resolves with its result or rejects with a BridgeError. */
export const invoke = client.invoke;
export const setTransport = client.setTransport;
export const onPrintEnded = client.onPrintEnded;
