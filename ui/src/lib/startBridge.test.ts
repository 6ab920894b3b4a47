import { afterEach, describe, expect, it, vi } from 'vitest';
import { setTransport } from './bridge';
import type { QtBridgeObject } from './qtTransport';
import { NO_WINDOW_MESSAGE, startBridge } from './startBridge';

type Handler = (...args: never[]) => void;

/** A signal shaped like the ones Qt's qwebchannel.js hands out. */
function qtSignal() {
  const handlers = new Set<Handler>();
  return {
    connect: (h: Handler) => handlers.add(h),
    disconnect: (h: Handler) => handlers.delete(h),
    emit: (...args: unknown[]) => handlers.forEach((h) => (h as (...a: unknown[]) => void)(...args)),
    get size() {
      return handlers.size;
    },
  };
}

/** The window's side: a published "bridge" object and a channel that becomes ready when the test says so. */
function fakeQtWindow() {
  const answered = qtSignal();
  const printEnded = qtSignal();
  const bridge = { invoke: vi.fn(), answered, printEnded };
  let ready: (() => void) | null = null;
  const transport = { send: vi.fn() };
  const scope = {
    qt: { webChannelTransport: transport },
    QWebChannel: vi.fn(function (this: unknown, given: unknown, onReady: (channel: unknown) => void) {
      expect(given).toBe(transport);
      ready = () => onReady({ objects: { bridge: bridge as unknown as QtBridgeObject } });
    }),
  } as unknown as Window;
  return { scope, bridge, openChannel: () => ready!() };
}

afterEach(() => setTransport(null));

describe('startBridge inside the Roomvale window', () => {
  it('carries calls over the web channel once it is open and exposes invoke for end-to-end tests', async () => {
    const { scope, bridge, openChannel } = fakeQtWindow();
    startBridge(scope);
    expect(scope.roomvale).toBeDefined();

    const answer = scope.roomvale!.invoke<{ is_configured: boolean }>('get_config');
    expect(bridge.invoke).not.toHaveBeenCalled();

    openChannel();
    expect(bridge.invoke).toHaveBeenCalledTimes(1);
    const [callId, name, argsJson] = bridge.invoke.mock.calls[0] as [number, string, string];
    expect([name, argsJson]).toEqual(['get_config', '{}']);

    bridge.answered.emit(callId, JSON.stringify({ ok: true, result: { is_configured: true } }));
    await expect(answer).resolves.toEqual({ is_configured: true });
  });

  it('stops listening to the channel when the transport is replaced', () => {
    const { scope, bridge, openChannel } = fakeQtWindow();
    startBridge(scope);
    openChannel();
    expect([bridge.answered.size, bridge.printEnded.size]).toEqual([1, 1]);
    setTransport(null);
    expect([bridge.answered.size, bridge.printEnded.size]).toEqual([0, 0]);
  });
});

describe('startBridge in a plain browser', () => {
  it('answers every call with a failure instead of leaving it waiting', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const scope = {} as Window;
    startBridge(scope);
    await expect(scope.roomvale!.invoke('get_config')).rejects.toMatchObject({
      message: NO_WINDOW_MESSAGE,
      kind: 'failed',
    });
  });
});
