import { cleanup } from '@testing-library/react';
import { afterEach, beforeEach } from 'vitest';
import { setTransport, type BridgeTransport, type ErrorKind, type TransportEvents } from '../lib/bridge';
import { setTheme } from '../lib/theme/theme';

export interface SentCall {
  callId: number;
  name: string;
  args: unknown;
}

/** Returned (or thrown) by a scripted answer to make the call fail. */
export class Refusal {
  constructor(
    readonly message: string,
    readonly kind: ErrorKind = 'failed',
  ) {}
}

/** A scripted answer: a fixed result, or a function of the call's arguments. */
export type Script = { result: unknown } | { run(args: never): unknown };

/**
 * Stands in for the Roomvale window on the other side of the bridge. Calls
 * are recorded; they are answered when a test says so (`succeed`, `fail`) or
 * by a script registered with `answer` / `refuse`, shortly after they arrive.
 * A call without a script waits, which lets a test look at busy states.
 */
export class FakeWindow implements BridgeTransport {
  readonly calls: SentCall[] = [];
  private events: TransportEvents | null = null;
  private readonly scripts = new Map<string, Script>();
  private readonly answered = new Set<number>();

  send(callId: number, name: string, argsJson: string): void {
    const call = { callId, name, args: JSON.parse(argsJson) as unknown };
    this.calls.push(call);
    const script = this.scripts.get(name);
    if (script) this.play(call, script);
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

  /** Names of the calls sent so far, in order. */
  get names(): string[] {
    return this.calls.map((c) => c.name);
  }

  /** The newest call to `name`; fails the test when there is none. */
  lastCall(name: string): SentCall {
    const call = this.calls.filter((c) => c.name === name).at(-1);
    if (!call) throw new Error(`no call to ${name} was sent`);
    return call;
  }

  /** Arguments of every call to `name`, oldest first. */
  argsOf(name: string): unknown[] {
    return this.calls.filter((c) => c.name === name).map((c) => c.args);
  }

  /** Answers this and every later call to `name` with `result` (or what `run(args)` gives, throws or returns as a Refusal). */
  answer(name: string, result: unknown): this {
    return this.script(name, { result });
  }

  answerWith<A>(name: string, run: (args: A) => unknown): this {
    return this.script(name, { run: run as (args: never) => unknown });
  }

  /** Makes this and every later call to `name` fail with `message`. */
  refuse(name: string, message: string, kind: ErrorKind = 'failed'): this {
    return this.answerWith(name, () => new Refusal(message, kind));
  }

  /** Stops answering `name` by script; later calls wait again. */
  hold(name: string): this {
    this.scripts.delete(name);
    return this;
  }

  answerRaw(callId: number, answerJson: string): void {
    if (!this.events) throw new Error('nobody listens to this window');
    this.answered.add(callId);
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

  private script(name: string, script: Script): this {
    this.scripts.set(name, script);
    for (const call of this.calls) {
      if (call.name === name && !this.answered.has(call.callId)) this.play(call, script);
    }
    return this;
  }

  private play(call: SentCall, script: Script): void {
    this.answered.add(call.callId);
    // Answer on a later microtask, as the real window answers asynchronously.
    void Promise.resolve().then(() => {
      if (!this.events) return; // the test is over
      let outcome: unknown;
      try {
        outcome = 'result' in script ? script.result : script.run(call.args as never);
      } catch (err) {
        outcome = err instanceof Refusal ? err : new Refusal(String(err));
      }
      if (outcome instanceof Refusal) this.fail(call.callId, outcome.message, outcome.kind);
      else this.succeed(call.callId, outcome === undefined ? null : outcome);
    });
  }
}

/**
 * Gives each test of the file a fresh FakeWindow attached to the bridge. The
 * page is unmounted before the window is detached: a call made after
 * detaching would wait in the bridge and reach the next test's window.
 */
export function withFakeWindow(): () => FakeWindow {
  let win: FakeWindow | null = null;
  beforeEach(() => {
    win = new FakeWindow();
    setTransport(win);
  });
  afterEach(() => {
    cleanup();
    setTransport(null);
    setTheme('dark');
    win = null;
  });
  return () => {
    if (!win) throw new Error('no fake window outside a test');
    return win;
  };
}
