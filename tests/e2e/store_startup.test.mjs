// The window's start-up with a year of a hotel's history: from the process
// start to the sign-in screen. Measured and printed, not asserted (the
// machine's load decides it); the test checks that the screen comes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { BIN, launch, makeProfile, saveScreenshots, waitForTestId, waitForText } from './harness.mjs';

const BENCH = join(dirname(BIN), 'roomvale_store_bench');

test('the window reaches the sign-in screen with a year of history', { skip: !existsSync(BENCH) && 'no store bench built' }, async () => {
  const profile = makeProfile();
  try {
    execFileSync(BENCH, ['--write-document', '1'], { env: profile.env, stdio: ['ignore', 'ignore', 'pipe'] });
    const size = statSync(join(profile.data, 'db.json')).size;
    const started = performance.now();
    const app = await launch(profile);
    try {
      await waitForTestId(app.page, 'sign-in-form', 60000);
      const ms = performance.now() - started;
      await waitForText(app.page, 'Hotel Sea Breeze Palace');
      const load = readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 2).join(' ');
      console.log(
        `[start-up] 1-year document (${(size / 1e6).toFixed(1)} MB): window start to the sign-in screen ${ms.toFixed(0)} ms (load average ${load})`,
      );
      await saveScreenshots(app, 'startup-one-year-sign-in');
      // The document was loaded as it is, not replaced by a backup.
      const recovery = await app.invoke('store_recovery_info');
      assert.deepEqual(recovery, { ok: true, result: null });
    } finally {
      await app.close();
    }
  } finally {
    profile.cleanup();
  }
});
