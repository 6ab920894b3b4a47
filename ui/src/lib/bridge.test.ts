import { beforeEach, describe, expect, it, vi } from 'vitest';
import { BridgeError, createBridgeClient, type BridgeClient } from './bridge';
import { FakeWindow } from '../test/fakeWindow';

let client: BridgeClient;
let win: FakeWindow;

beforeEach(() => {
  client = createBridgeClient();
  win = new FakeWindow();
});

async function rejection(promise: Promise<unknown>): Promise<BridgeError> {
  const err = await promise.then(
    () => {
      throw new Error('expected the call to fail');
    },
    (e: unknown) => e,
  );
  expect(err).toBeInstanceOf(BridgeError);
  return err as BridgeError;
}

describe('answer envelope', () => {
  it.each([
    ['an object', { data_path: '/srv/roomvale', is_configured: true }],
    ['a list', ['/a', '/a/backups']],
    ['a text', '/home/desk/Roomvale/data'],
    ['null', null],
    ['false', false],
  ])('resolves with the result when it is %s', async (_, result) => {
    client.setTransport(win);
    const call = client.invoke('some_command');
    win.succeed(win.lastCall('some_command').callId, result);
    await expect(call).resolves.toEqual(result);
  });

  it.each([
    ['invalid', 'Payload is not valid JSON'],
    ['denied', 'Permission denied: edit_booking'],
    ['failed', 'Failed to write tmp file /data/db.tmp: No space left on device (os error 28)'],
  ] as const)('rejects a %s error with the text unchanged', async (kind, text) => {
    client.setTransport(win);
    const call = client.invoke('write_db_file', { contents: '{}' });
    win.fail(win.lastCall('write_db_file').callId, text, kind);
    const err = await rejection(call);
    expect(err.message).toBe(text);
    expect(err.kind).toBe(kind);
    expect(err.command).toBe('write_db_file');
  });

  it.each([
    ['an error without a known kind', JSON.stringify({ ok: false, error: 'Disk gone' }), 'Disk gone'],
    ['text that is not JSON', 'Disk gone', 'Unreadable answer to read_db_file'],
    ['an envelope without ok', JSON.stringify({ result: 1 }), 'Unreadable answer to read_db_file'],
    ['a failure without its text', JSON.stringify({ ok: false, kind: 'denied' }), 'Unreadable answer to read_db_file'],
  ])('treats %s as a failure', async (_, answerJson, message) => {
    client.setTransport(win);
    const call = client.invoke('read_db_file');
    win.answerRaw(win.lastCall('read_db_file').callId, answerJson);
    const err = await rejection(call);
    expect(err).toMatchObject({ kind: 'failed', message });
  });

  it('sends the arguments as one JSON object, {} when there are none', () => {
    client.setTransport(win);
    void client.invoke('get_config');
    void client.invoke('set_config', { dataPath: 'D:\\Hotel\\data', backupPath: '' });
    expect(win.calls.map(({ name, args }) => [name, args])).toEqual([
      ['get_config', {}],
      ['set_config', { dataPath: 'D:\\Hotel\\data', backupPath: '' }],
    ]);
  });

  it('rejects at once when the transport cannot send, and keeps working', async () => {
    const broken = new FakeWindow();
    vi.spyOn(broken, 'send').mockImplementationOnce(() => {
      throw new Error('channel closed');
    });
    client.setTransport(broken);
    const err = await rejection(client.invoke('list_backups'));
    expect(err).toMatchObject({ message: 'channel closed', kind: 'failed' });

    const next = client.invoke('list_backups');
    broken.succeed(broken.lastCall('list_backups').callId, []);
    await expect(next).resolves.toEqual([]);
  });
});

describe('calls made before the window is ready', () => {
  it('wait, then go out in order once a transport is attached', async () => {
    const first = client.invoke('get_config');
    const second = client.invoke('suggest_default_paths');
    client.setTransport(win);

    expect(win.calls.map((c) => c.name)).toEqual(['get_config', 'suggest_default_paths']);
    const [a, b] = win.calls;
    win.succeed(a!.callId, 'config');
    win.succeed(b!.callId, 'paths');
    await expect(first).resolves.toBe('config');
    await expect(second).resolves.toBe('paths');
  });

  it('wait again after the transport is detached', () => {
    client.setTransport(win);
    client.setTransport(null);
    expect(win.listening).toBe(false);
    void client.invoke('get_config');
    expect(win.calls).toEqual([]);

    const replacement = new FakeWindow();
    client.setTransport(replacement);
    expect(replacement.calls.map((c) => c.name)).toEqual(['get_config']);
  });
});

describe('matching answers to calls', () => {
  it('resolves each call with its own answer whatever the order of arrival', async () => {
    client.setTransport(win);
    const names = ['read_db_file', 'stat_db_file', 'list_backups'];
    const calls = names.map((name) => client.invoke(name));
    expect(new Set(win.calls.map((c) => c.callId)).size).toBe(names.length);

    for (const sent of [...win.calls].reverse()) win.succeed(sent.callId, `answer to ${sent.name}`);
    await expect(Promise.all(calls)).resolves.toEqual(names.map((name) => `answer to ${name}`));
  });

  it('ignores answers for unknown or already answered calls', async () => {
    client.setTransport(win);
    const first = client.invoke('stat_db_file');
    const second = client.invoke('stat_db_file');
    const [a, b] = win.calls;

    win.succeed(9999, 'stray');
    win.succeed(a!.callId, 'first');
    win.fail(a!.callId, 'late duplicate');
    win.succeed(b!.callId, 'second');

    await expect(first).resolves.toBe('first');
    await expect(second).resolves.toBe('second');
  });
});

describe('end of printing', () => {
  it('tells every subscriber whether the page was printed, until it unsubscribes', () => {
    client.setTransport(win);
    const seen: boolean[] = [];
    const other = vi.fn();
    const stop = client.onPrintEnded((printed) => seen.push(printed));
    client.onPrintEnded(other);

    win.endPrint(true);
    stop();
    win.endPrint(false);

    expect(seen).toEqual([true]);
    expect(other.mock.calls).toEqual([[true], [false]]);
  });
});
