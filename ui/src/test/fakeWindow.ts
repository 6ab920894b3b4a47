import type { BridgeTransport, ErrorKind, TransportEvents } from '../lib/bridge';

export interface SentCall {
  callId: number;
  name: string;
  args: unknown;
}

/**
 * Stands in for the Roomvale window on the other side of the bridge. Calls
 * are recorded and answered only when a test says so, in any order.
 */
export class FakeWindow implements BridgeTransport {
  readonly calls: SentCall[] = [];
  private events: TransportEvents | null = null;

  send(callId: number, name: string, argsJson: string): void {
    this.calls.push({ callId, name, args: JSON.parse(argsJson) });
  }

  listen(events: TransportEvents): () => void {
    this.events = events;
    return () => {
      this.events = null;
    };
  }

  get listening(): boolean {
    return this.events !== null;
  }

  /** The newest call to `name`; fails the test when there is none. */
  lastCall(name: string): SentCall {
    const call = this.calls.filter((c) => c.name === name).at(-1);
    if (!call) throw new Error(`no call to ${name} was sent`);
    return call;
  }

  answerRaw(callId: number, answerJson: string): void {
    if (!this.events) throw new Error('nobody listens to this window');
    this.events.answered(callId, answerJson);
  }

  succeed(callId: number, result: unknown): void {
    this.answerRaw(callId, JSON.stringify({ ok: true, result }));
  }

  fail(callId: number, error: string, kind: ErrorKind = 'failed'): void {
    this.answerRaw(callId, JSON.stringify({ ok: false, error, kind }));
  }

  endPrint(printed: boolean): void {
    this.events?.printEnded(printed);
  }
}
