import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { BIN, launch, makeProfile, windowTitles } from './harness.mjs';

let profile;
let app;

before(async () => {
  profile = makeProfile();
  app = await launch(profile);
});

after(async () => {
  await app?.close();
  profile?.cleanup();
});

test('the page is served from roomvale://app and the window is titled', async () => {
  assert.match(app.page.url(), /^roomvale:\/\/app\//);
  assert.equal(await app.page.title(), 'Roomvale — Hotel Management');
  // The native window, as the window system sees it.
  let titles = [];
  for (let i = 0; i < 20 && !titles.includes('Roomvale — Hotel Management'); i++) {
    titles = windowTitles();
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.ok(titles.includes('Roomvale — Hotel Management'), `titles: ${titles.join(' | ')}`);
  // Routes are real paths: an unknown path still gets the interface.
  const csp = await app.page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
  const directives = Object.fromEntries(
    csp
      .split(';')
      .map((d) => d.trim().split(/\s+/))
      .map(([k, ...v]) => [k, v]),
  );
  assert.deepEqual(directives['script-src'], ["'self'"]);
  assert.deepEqual(directives['img-src'], ["'self'", 'data:', 'blob:']);
});

test('a command round-trips through the bridge', async () => {
  const answer = await app.invoke('get_config');
  assert.equal(answer.ok, true);
  assert.equal(answer.result.data_path, profile.data);
  assert.equal(answer.result.effective_data_path, profile.data);
  assert.equal(answer.result.effective_backup_path, profile.backups);
  assert.equal(answer.result.is_configured, true);
});

test('a misspelt argument key is refused with an error naming it, and nothing changes', async () => {
  const answer = await app.invoke('set_config', { data_path: '/tmp/elsewhere', backupPath: '/tmp/b' });
  assert.equal(answer.ok, false);
  assert.equal(answer.kind, 'invalid');
  assert.match(answer.error, /set_config/);
  assert.match(answer.error, /data_path/);
  assert.equal((await app.invoke('get_config')).result.data_path, profile.data);
});

test('the window cannot reach the database file or arbitrary files directly', async () => {
  for (const [cmd, args] of [
    ['write_db_file', { data: '{}' }],
    ['read_db_file', {}],
    ['write_text_file', { path: '/tmp/x', content: 'y' }],
    ['restore_backup', { filename: 'db_backup_1.json' }],
  ]) {
    const answer = await app.invoke(cmd, args);
    assert.equal(answer.ok, false, cmd);
    assert.equal(answer.error, `Unknown command: ${cmd}`);
  }
  const refused = await app.invoke('open_external', { url: 'file:///etc/passwd' });
  assert.equal(refused.ok, false);
  // An export goes only where the save dialog was answered, never over the database.
  const db = join((await app.invoke('get_db_location')).result, 'db.json');
  const dbBefore = existsSync(db) ? readFileSync(db) : null;
  const export_ = await app.invoke('export_table', { format: 'csv', rows: [{ a: 1 }], baseName: 'x', path: db });
  assert.equal(export_.ok, false);
  assert.equal(export_.kind, 'denied');
  assert.deepEqual(existsSync(db) ? readFileSync(db) : null, dbBefore);
});

test('a second start hands over to the running copy and exits', async () => {
  const env = { ...profile.env };
  if (process.getuid?.() === 0) env.QTWEBENGINE_DISABLE_SANDBOX = '1';
  const second = spawn(BIN, [], { env, stdio: 'ignore' });
  const code = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      second.kill('SIGKILL');
      reject(new Error('second copy kept running'));
    }, 15000);
    second.on('exit', (c) => {
      clearTimeout(timer);
      resolve(c);
    });
  });
  assert.equal(code, 0);
  assert.equal(app.child.exitCode, null, 'the first copy is still running');
  assert.equal((await app.invoke('get_config')).ok, true);
});
