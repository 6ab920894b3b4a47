import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { CLI, makeProfile } from './harness.mjs';

function runCli(profile, lines) {
  const out = spawnSync(CLI, [], { env: profile.env, input: lines.join('\n') + '\n', encoding: 'utf8' });
  return {
    status: out.status,
    answers: out.stdout
      .trim()
      .split('\n')
      .map((l) => JSON.parse(l)),
    stderr: out.stderr,
  };
}

test('the CLI speaks JSON lines over the storage commands and survives bad lines', () => {
  const profile = makeProfile();
  try {
    const { status, answers } = runCli(profile, [
      JSON.stringify({ id: 1, cmd: 'read_db_file' }),
      'garbage',
      JSON.stringify({ id: 'w', cmd: 'write_db_file', args: { data: 'ENC:abc' } }),
      JSON.stringify({ id: [3], cmd: 'read_db_file', args: {} }),
      JSON.stringify({ id: 4, cmd: 'create_backup', args: { data: 'ENC:abc', force: true } }),
      JSON.stringify({ id: 5, cmd: 'list_backups' }),
      JSON.stringify({ id: 6, cmd: 'write_db_file', args: { dat: 'x' } }),
      JSON.stringify({ id: 7, cmd: 'dialog_open', args: {} }),
    ]);
    assert.equal(status, 0);
    assert.equal(answers.length, 8);
    assert.deepEqual(answers[0], { id: 1, ok: false, error: 'not_found', kind: 'failed' });
    assert.equal(answers[1].id, null);
    assert.equal(answers[1].ok, false);
    assert.deepEqual(answers[2], { id: 'w', ok: true, result: null });
    assert.deepEqual(answers[3], { id: [3], ok: true, result: 'ENC:abc' });
    assert.match(answers[4].result, /^db_backup_\d+\.json$/);
    assert.deepEqual(answers[5].result, [answers[4].result]);
    assert.equal(answers[6].ok, false);
    assert.match(answers[6].error, /'dat'/);
    assert.deepEqual(answers[7], { id: 7, ok: false, error: 'Unknown command: dialog_open', kind: 'invalid' });
    assert.ok(existsSync(join(profile.data, 'db.json')));
    assert.deepEqual(
      readdirSync(profile.data).filter((f) => f === 'db.tmp'),
      [],
    );
  } finally {
    profile.cleanup();
  }
});

test('a PDF export from the CLI on a fresh folder writes the report and no database', () => {
  const profile = makeProfile();
  try {
    const pdf = join(profile.root, 'rates.pdf');
    const { answers } = runCli(profile, [
      JSON.stringify({ id: 1, cmd: 'export_table', args: { format: 'pdf', rows: [{ roomNo: '101' }], baseName: 'rates', path: pdf } }),
    ]);
    assert.deepEqual(answers[0], { id: 1, ok: true, result: null });
    assert.ok(existsSync(pdf));
    assert.equal(existsSync(join(profile.data, 'db.json')), false);
  } finally {
    profile.cleanup();
  }
});
