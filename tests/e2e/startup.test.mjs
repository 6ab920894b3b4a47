import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { clickButton, fill, launch, makeProfile, navigate, saveScreenshots, signIn, waitForTestId, waitForText } from './harness.mjs';

async function withApp(profile, body) {
  const app = await launch(profile);
  try {
    await body(app);
  } finally {
    await app.close();
  }
}

test('a fresh installation goes storage paths → company identity → owner’s password and passkey → sign-in', async () => {
  const profile = makeProfile({ configured: false });
  try {
    await withApp(profile, async (app) => {
      const { page } = app;
      await waitForTestId(page, 'storage-paths-screen');
      await waitForText(page, 'Welcome to Roomvale');
      await saveScreenshots(app, 'first-run-storage-paths');
      await fill(page, 'input[placeholder="C:\\\\Roomvale\\\\data"]', profile.data);
      await fill(page, 'input[placeholder="C:\\\\Roomvale\\\\data\\\\backups"]', profile.backups);
      await clickButton(page, 'Continue');

      await waitForTestId(page, 'company-identity-dialog');
      await saveScreenshots(app, 'first-run-company-identity');
      await fill(page, 'input[placeholder="e.g. GrandLuxe Hotels & Resorts"]', 'Sea Breeze Residency');
      await fill(page, 'input[placeholder="10-digit phone"]', '98-765 43210 99');
      await fill(page, 'textarea[placeholder="Complete street address, City, State, Pincode"]', '12 Beach Road, Puri, Odisha 752001');
      await clickButton(page, 'Initialize Application');

      // The owner chooses the administrator's password and the passkey; each is typed twice.
      await waitForTestId(page, 'owner-credentials-dialog');
      await fill(page, '::-p-aria(Administrator Password)', 'harbour-lights');
      await fill(page, '::-p-aria(Confirm Password)', 'harbour-lighst');
      await waitForText(page, 'Passwords do not match');
      await saveScreenshots(app, 'first-run-owner-credentials-mismatch');
      await fill(page, '::-p-aria(Confirm Password)', 'harbour-lights');
      await fill(page, '::-p-aria(Security Passkey)', '135790');
      await fill(page, '::-p-aria(Confirm Passkey)', '135790');
      await saveScreenshots(app, 'first-run-owner-credentials');
      await clickButton(page, 'Save & Continue');

      await waitForTestId(page, 'sign-in-form');
      await waitForText(page, 'Sea Breeze Residency');
      await saveScreenshots(app, 'sign-in');
      const company = await app.invoke('company_details_get');
      assert.equal(company.result.phone, '9876543210');

      // The factory password no longer signs in; the chosen one does, with no reminder to change it.
      await signIn(page, 'admin', 'tulip');
      await waitForText(page, 'Invalid username or password');
      await signIn(page, 'admin', 'harbour-lights');
      await waitForTestId(page, 'main-layout');
      assert.equal((await app.invoke('auth_is_using_default_password')).result, false);
      assert.equal(await page.$('[data-testid="default-password-warning"]'), null);
      assert.equal((await app.invoke('passkey_check', { passkey: '135790' })).result, true);
      assert.equal((await app.invoke('passkey_check', { passkey: '2468' })).result, false);
    });
  } finally {
    profile.cleanup();
  }
});

test('signing in as "ADMIN " with the factory password shows the default-password warning; the theme survives a restart', async () => {
  const profile = makeProfile();
  try {
    await withApp(profile, async (app) => {
      const { page } = app;
      // A configured installation without company details asks for them first.
      await waitForTestId(page, 'company-identity-dialog');
      await fill(page, 'input[placeholder="e.g. GrandLuxe Hotels & Resorts"]', 'Sea Breeze Residency');
      await fill(page, 'input[placeholder="10-digit phone"]', '9876543210');
      await fill(page, 'textarea[placeholder="Complete street address, City, State, Pincode"]', 'Beach Road, Puri');
      await clickButton(page, 'Initialize Application');
      // "Skip" keeps the factory password, and with it the reminder.
      await waitForTestId(page, 'owner-credentials-dialog');
      await clickButton(page, 'Skip');

      await signIn(page, 'ADMIN ', 'tulip');
      await waitForTestId(page, 'main-layout');
      await waitForTestId(page, 'default-password-warning');
      await waitForText(page, 'Change your default password');
      await saveScreenshots(app, 'main-layout-dark');

      await navigate(page, '/admin');
      await waitForTestId(page, 'admin-console');
      await waitForText(page, 'Platform Admin');
      await saveScreenshots(app, 'admin-console-dark');

      await clickButton(page, 'Switch to light mode');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), 'light');
      await saveScreenshots(app, 'admin-console-light');
    });
    await withApp(profile, async (app) => {
      await waitForTestId(app.page, 'main-layout');
      await app.page.waitForFunction(() => document.documentElement.dataset.theme === 'light', { timeout: 10000 });
      await saveScreenshots(app, 'main-layout-light');
    });
  } finally {
    profile.cleanup();
  }
});

test('five wrong passwords lock the sign-in; a receptionist opening /admin sees "Access Denied"', async () => {
  const profile = makeProfile();
  try {
    await withApp(profile, async (app) => {
      const { page } = app;
      // Set up through the core once start-up has loaded the database:
      // company details and a receptionist account.
      await waitForTestId(page, 'company-identity-dialog');
      assert.equal((await app.invoke('company_identity_save', { name: 'Sea Breeze', phone: '9876543210', address: 'Puri', gstn: '' })).ok, true);
      assert.equal((await app.invoke('auth_login', { username: 'admin', password: 'tulip' })).ok, true);
      const created = await app.invoke('users_create', {
        username: 'desk',
        displayName: 'Front Desk',
        password: 'desk1234',
        role: 'receptionist',
        customPermissions: [],
      });
      assert.equal(created.ok, true, created.error);
      assert.equal(created.result.passwordHash, undefined);
      assert.equal((await app.invoke('auth_logout')).ok, true);
      await page.reload();

      for (let i = 1; i <= 4; i++) {
        await signIn(page, 'desk', `wrong${i}`);
        await waitForText(page, 'Invalid username or password');
      }
      await signIn(page, 'desk', 'wrong5');
      await waitForText(page, 'Too many failed attempts — locked for 30 seconds');
      // Reloading the page does not reset the count: the core keeps it.
      await page.reload();
      await signIn(page, 'desk', 'desk1234');
      await waitForText(page, 'Too many failed attempts — try again in');
      assert.equal((await app.invoke('auth_current_user')).result, null);
    });
  } finally {
    profile.cleanup();
  }
  const second = makeProfile();
  try {
    await withApp(second, async (app) => {
      const { page } = app;
      await waitForTestId(page, 'company-identity-dialog');
      await app.invoke('company_identity_save', { name: 'Sea Breeze', phone: '9876543210', address: 'Puri', gstn: '' });
      await app.invoke('auth_login', { username: 'admin', password: 'tulip' });
      await app.invoke('users_create', {
        username: 'desk',
        displayName: 'Front Desk',
        password: 'desk1234',
        role: 'receptionist',
        customPermissions: [],
      });
      await app.invoke('auth_logout');
      await page.reload();
      await signIn(page, 'desk', 'desk1234');
      await waitForTestId(page, 'main-layout');
      await navigate(page, '/admin');
      await waitForText(page, 'Access Denied');
      await waitForText(page, "You don't have permission to view this page.");
      const denied = await app.invoke('users_list');
      assert.equal(denied.kind, 'denied');
    });
  } finally {
    second.cleanup();
  }
});

test('a damaged db.json with no backup shows the sign-in screen with the persistent database error', async () => {
  const profile = makeProfile();
  try {
    mkdirSync(profile.data, { recursive: true });
    writeFileSync(join(profile.data, 'db.json'), 'ENC:not-a-real-envelope');
    await withApp(profile, async (app) => {
      const { page } = app;
      await waitForTestId(page, 'sign-in-form');
      await waitForText(page, 'Database error — see banner below for details');
      await waitForText(page, 'could not be decrypted');
      await saveScreenshots(app, 'sign-in-database-error');
      // Nothing overwrote the damaged file.
      const stat = await app.invoke('stat_db_file');
      assert.equal(stat.result.size, 'ENC:not-a-real-envelope'.length);
    });
  } finally {
    profile.cleanup();
  }
});
