// Starts the real roomvale binary under the current X display with remote
// debugging on, and connects puppeteer-core to its web view.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, mkdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const BIN = process.env.ROOMVALE_BIN ?? new URL('../../build/bin/roomvale', import.meta.url).pathname;
export const CLI = process.env.ROOMVALE_CLI ?? new URL('../../build/bin/roomvale-cli', import.meta.url).pathname;
export const ARTIFACTS = process.env.ROOMVALE_ARTIFACTS ?? new URL('../../artifacts', import.meta.url).pathname;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

// A fresh user profile: its own HOME and configuration folder, with the data
// and backup folders configured inside it unless `configured` is false.
export function makeProfile({ configured = true } = {}) {
  const root = mkdtempSync(join(tmpdir(), 'roomvale-e2e-'));
  const cfg = join(root, 'cfg');
  const data = join(root, 'data');
  const backups = join(root, 'backups');
  mkdirSync(join(cfg, 'Roomvale'), { recursive: true });
  if (configured) {
    writeFileSync(join(cfg, 'Roomvale', 'config.json'), JSON.stringify({ data_path: data, backup_path: backups }, null, 2));
  }
  const env = { ...process.env, HOME: root, XDG_CONFIG_HOME: cfg };
  delete env.APPDATA;
  delete env.LOCALAPPDATA;
  return { root, cfg, data, backups, env, cleanup: () => rmSync(root, { recursive: true, force: true }) };
}

export async function launch(profile) {
  const port = await freePort();
  const env = { ...profile.env, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` };
  if (process.getuid?.() === 0) env.QTWEBENGINE_DISABLE_SANDBOX = '1';
  const child = spawn(BIN, [], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  child.stdout.on('data', (d) => {
    output += d;
  });
  child.stderr.on('data', (d) => {
    output += d;
  });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));

  const browserURL = `http://127.0.0.1:${port}`;
  let browser;
  for (let i = 0; i < 150 && !browser; i++) {
    if (child.exitCode !== null) throw new Error(`roomvale exited early (${child.exitCode}):\n${output}`);
    try {
      browser = await puppeteer.connect({ browserURL, defaultViewport: null });
    } catch {
      await sleep(200);
    }
  }
  if (!browser) throw new Error(`no remote debugging endpoint on ${browserURL}:\n${output}`);

  let page;
  for (let i = 0; i < 100 && !page; i++) {
    const pages = await browser.pages();
    page = pages.find((p) => p.url().startsWith('roomvale://app'));
    if (!page) await sleep(100);
  }
  if (!page) throw new Error(`no roomvale://app page; pages: ${(await browser.pages()).map((p) => p.url())}`);
  await page.waitForFunction(() => typeof window.roomvale?.invoke === 'function', { timeout: 20000 });

  return {
    child,
    browser,
    page,
    exited,
    output: () => output,
    invoke: (cmd, args) =>
      page.evaluate(
        async (c, a) => {
          try {
            return { ok: true, result: await window.roomvale.invoke(c, a) };
          } catch (e) {
            return { ok: false, error: e.message, kind: e.kind };
          }
        },
        cmd,
        args ?? {},
      ),
    async close() {
      try {
        browser.disconnect();
      } catch {
        /* already gone */
      }
      if (child.exitCode === null) child.kill('SIGTERM');
      const code = await Promise.race([exited, sleep(5000).then(() => 'timeout')]);
      if (code === 'timeout') child.kill('SIGKILL');
    },
  };
}

// Titles of the top-level X windows, read the way a window manager would.
export function windowTitles() {
  const tree = execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' });
  return [...tree.matchAll(/0x[0-9a-f]+ "([^"]*)"/g)].map((m) => m[1]);
}

export function screenshotRoot(file) {
  execFileSync('import', ['-window', 'root', file]);
}

// ---- page helpers -------------------------------------------------------

export async function fill(page, selector, text) {
  const field = await page.waitForSelector(selector, { visible: true, timeout: 15000 });
  await field.click({ clickCount: 3 });
  await page.keyboard.press('Backspace');
  await field.type(text);
}

export async function clickButton(page, name) {
  const button = await page.waitForSelector(`::-p-aria(${name})`, { visible: true, timeout: 15000 });
  await page.waitForFunction((b) => !b.disabled, { timeout: 15000 }, button);
  await button.click();
}

export function waitForText(page, text, timeout = 15000) {
  return page.waitForFunction((t) => document.body.innerText.includes(t), { timeout }, text);
}

export function waitForTestId(page, id, timeout = 20000) {
  return page.waitForSelector(`[data-testid="${id}"]`, { visible: true, timeout });
}

export const SEA_BREEZE = { name: 'Sea Breeze Residency', phone: '9876543210', address: 'Beach Road, Puri', gstn: '' };

// A data folder holding a plain-JSON document (the hotel's identity and any
// other keys): the app accepts it and seals it on first load.
export function seedDocument(profile, extra = {}) {
  mkdirSync(profile.data, { recursive: true });
  writeFileSync(join(profile.data, 'db.json'), JSON.stringify({ companyDetails: SEA_BREEZE, ...extra }));
}

// Signed in with the factory administrator's account, the main layout shown.
export async function signInAsAdmin(page) {
  await signIn(page, 'admin', 'tulip');
  await waitForTestId(page, 'main-layout');
}

export async function signIn(page, username, password) {
  await waitForTestId(page, 'sign-in-form');
  await fill(page, 'input[placeholder="admin"]', username);
  await fill(page, 'input[placeholder="••••••••"]', password);
  await clickButton(page, 'Sign In');
}

// Closes the dialog `testId` through `close` and waits until it is gone. The
// page behind it must stay as it was: a reload after the close (the old way of
// showing fresh data, which threw away what the user typed) fails here.
export async function closeDialog(page, testId, close) {
  await page.evaluate(() => {
    window.pageBeforeClose = true;
  });
  await close();
  await page.waitForSelector(`[data-testid="${testId}"]`, { hidden: true, timeout: 15000 });
  await sleep(400);
  if (!(await page.evaluate(() => window.pageBeforeClose === true))) throw new Error(`the page reloaded after ${testId} closed`);
}

// Types a date into a date field the way the desk reads it, day first ("dd/mm/yyyy").
export async function typeDate(page, selector, dayMonthYear) {
  const field = await page.waitForSelector(selector, { visible: true, timeout: 15000 });
  await field.focus();
  await page.keyboard.type(dayMonthYear.replace(/\D/g, ''));
}

// Resizes the Roomvale window (every X window of that title) and waits for the page to follow.
export async function resizeWindow(page, width, height) {
  const ids = execFileSync('xdotool', ['search', '--name', 'Roomvale'], { encoding: 'utf8' }).trim().split('\n');
  for (const id of ids) execFileSync('xdotool', ['windowsize', id, String(width), String(height)]);
  await page.waitForFunction((w, h) => window.innerWidth === w && window.innerHeight === h, { timeout: 10000 }, width, height);
}

// Client-side navigation, as a click on a link would do it.
export function navigate(page, path) {
  return page.evaluate((p) => {
    window.history.pushState({}, '', p);
    window.dispatchEvent(new PopStateEvent('popstate'));
  }, path);
}

export async function saveScreenshots(app, name) {
  mkdirSync(ARTIFACTS, { recursive: true });
  await app.page.screenshot({ path: join(ARTIFACTS, `${name}.png`) });
}

// Answers the window's native save dialog titled `title` with `path`, typed
// into its file-name field the way a user would.
export function answerSaveDialog(title, path) {
  const found = execFileSync('xdotool', ['search', '--sync', '--name', title], { encoding: 'utf8', timeout: 20000 });
  const id = found.trim().split('\n')[0];
  execFileSync('xdotool', ['windowfocus', '--sync', id]);
  execFileSync('xdotool', ['key', '--clearmodifiers', 'ctrl+a']);
  execFileSync('xdotool', ['type', '--delay', '15', path]);
  execFileSync('xdotool', ['key', 'Return']);
}

// Calls roomvale-cli with one request per entry of `requests` in the given
// profile; answers in order.
export function cli(profile, requests) {
  const input = requests.map((r, i) => JSON.stringify({ id: i, ...r })).join('\n') + '\n';
  const out = execFileSync(CLI, [], { env: profile.env, input, encoding: 'utf8' });
  return out
    .trim()
    .split('\n')
    .map((line) => JSON.parse(line));
}

// Chooses the option showing `optionText` in the select whose accessible name is `name`.
export async function chooseOption(page, name, optionText) {
  const select = await page.waitForSelector(`::-p-aria(${name})`, { visible: true, timeout: 15000 });
  const value = await select.evaluate((el, text) => {
    const option = [...el.options].find((o) => o.textContent.trim() === text);
    if (!option) throw new Error(`no option "${text}" in ${el.outerHTML.slice(0, 200)}`);
    return option.value;
  }, optionText);
  await select.select(value);
}

// The PDF the print-to-file printer writes for the `count`th print into
// `folder` (the launcher's ROOMVALE_PRINT_TO_PDF_DIR), once it is complete.
export async function waitForPrint(folder, count) {
  const file = join(folder, `print-${count}.pdf`);
  for (let i = 0; i < 150; i++) {
    if (existsSync(file) && statSync(file).size > 0) {
      await sleep(300); // the printer finishes the file before it says so
      return file;
    }
    await sleep(200);
  }
  throw new Error(`no ${file}`);
}
