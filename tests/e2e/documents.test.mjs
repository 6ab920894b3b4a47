import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  ARTIFACTS,
  chooseOption,
  cli,
  clickButton,
  fill,
  launch,
  makeProfile,
  navigate,
  saveScreenshots,
  signIn,
  waitForTestId,
  waitForText,
  waitForPrint,
} from './harness.mjs';

const SAMPLES = [
  { option: 'Tax Invoice', type: 'invoice', badge: 'Tax Invoice' },
  { option: 'Advance Receipt', type: 'advance', badge: 'Advance Receipt' },
  { option: 'Registration', type: 'registration', badge: { a4: 'Registration Receipt', half_a4: 'Registration' } },
  { option: 'Food Bill', type: 'food_order', badge: 'Food Bill' },
  { option: 'Tab Statement', type: 'tab_statement', badge: 'Tab Statement' },
  { option: 'Kitchen Order Ticket', type: 'kot', badge: 'Kitchen Order Ticket', always: 'half_a4' },
];

const FORMATS = [
  { option: 'Standard A4', layout: 'a4', mm: [210, 297] },
  { option: 'Half A4', layout: 'half_a4', mm: [210, 148.5] },
];

// A hotel with company details, its admin signed in on the admin console.
async function openAdminConsole(profile, company) {
  cli(profile, [{ cmd: 'db_initialize' }, { cmd: 'db_save', args: { key: 'companyDetails', value: company } }]);
  const app = await launch(profile);
  try {
    await signIn(app.page, 'admin', 'tulip');
    await waitForTestId(app.page, 'main-layout');
    await navigate(app.page, '/admin');
    await waitForTestId(app.page, 'admin-console');
  } catch (e) {
    await app.close();
    throw e;
  }
  return app;
}

function pdfInfo(file) {
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  return {
    pages: Number(/Pages:\s+(\d+)/.exec(info)[1]),
    // points → millimetres, to the nearest half
    mm: /Page size:\s+([\d.]+) x ([\d.]+)/
      .exec(info)
      .slice(1)
      .map((pt) => Math.round(((Number(pt) * 25.4) / 72) * 2) / 2),
  };
}

test('every document type prints on its paper in both layouts through the print path', async () => {
  const profile = makeProfile();
  const prints = join(profile.root, 'prints');
  mkdirSync(prints);
  profile.env.ROOMVALE_PRINT_TO_PDF_DIR = prints;
  const pictures = join(ARTIFACTS, 'documents');
  mkdirSync(pictures, { recursive: true });
  try {
    const app = await openAdminConsole(profile, {
      name: 'Sea Breeze Residency',
      phone: '06752 223344',
      address: '12 Chakratirtha Road, Puri, Odisha 752002',
      gstn: '21ABCDE1234F1Z5',
    });
    try {
      const { page } = app;
      await clickButton(page, 'Printing'); // the console opens on "Room Types"
      await waitForText(page, 'Print Config');
      let printed = 0;
      for (const format of FORMATS) {
        await chooseOption(page, 'Paper Format', format.option);
        for (const sample of SAMPLES) {
          const layout = sample.always ?? format.layout;
          await chooseOption(page, 'Sample', sample.option);
          await page.waitForSelector(`[data-testid="document-page"][data-type="${sample.type}"][data-layout="${layout}"]`);
          if (sample.type === 'invoice') await saveScreenshots(app, `printing-tab-${format.layout}`);
          await clickButton(page, 'Print Test Page');
          const file = await waitForPrint(prints, ++printed);
          const name = join(pictures, `${sample.type}-${format.layout}`);
          copyFileSync(file, `${name}.pdf`);
          execFileSync('pdftoppm', ['-png', '-r', '70', '-singlefile', file, name]);
          const paper = FORMATS.find((f) => f.layout === layout).mm;
          const info = pdfInfo(file);
          assert.equal(info.pages, 1, `${sample.type} on ${format.layout} prints one page`);
          // Half A4 may come out as A5 landscape (148 mm): the print system
          // snaps sizes that close to the standard one.
          assert.ok(
            info.mm.every((mm, i) => Math.abs(mm - paper[i]) <= 0.5),
            `${sample.type} on ${format.layout} paper: ${info.mm} mm`,
          );
          // The printer gets the page as pictures: what it printed is read
          // from the print area, and the picture must be a white sheet, not
          // the dark console behind it.
          const text = await page.$eval('[data-testid="print-area"]', (area) => area.innerText);
          const badge = typeof sample.badge === 'string' ? sample.badge : sample.badge[layout];
          assert.ok(text.includes(badge), `${sample.type}: badge "${badge}" in\n${text}`);
          assert.ok(text.includes('Sea Breeze Residency'), `${sample.type}: heading`);
          const brightness = Number(
            execFileSync('convert', [`${name}.png`, '-colorspace', 'gray', '-format', '%[fx:mean]', 'info:'], { encoding: 'utf8' }),
          );
          assert.ok(brightness > 0.8, `${sample.type} on ${format.layout}: a white sheet (mean ${brightness})`);
        }
      }
      assert.equal(readdirSync(prints).length, printed);
    } finally {
      await app.close();
    }
  } finally {
    profile.cleanup();
  }
});

test('the Company and Messaging tabs save through the core and the screens follow', async () => {
  const profile = makeProfile();
  try {
    const app = await openAdminConsole(profile, { name: 'Sea Breeze Residency', phone: '9876543210', address: 'Beach Road, Puri', gstn: '' });
    try {
      const { page } = app;
      await clickButton(page, 'Company');
      await waitForText(page, 'Company Identity');
      await fill(page, '::-p-aria(Company Name)', 'Sea Breeze Grand');
      await fill(page, '::-p-aria(GSTN)', '21abcde1234f1z5');
      await clickButton(page, 'Update Business Profile');
      await waitForText(page, 'Company details updated');
      const company = await app.invoke('company_details_get');
      // The admin form stores what was typed, as typed.
      assert.equal(company.result.name, 'Sea Breeze Grand');
      assert.equal(company.result.gstn, '21abcde1234f1z5');
      await page.waitForFunction(() => document.querySelector('header')?.innerText.includes('Sea Breeze Grand'));
      await saveScreenshots(app, 'company-tab');

      await clickButton(page, 'Messaging');
      await waitForText(page, 'Messaging Channels');
      const switchOf = (name) => page.waitForSelector(`::-p-xpath(//*[@role="group"][@aria-label="${name}"]//*[@role="switch"])`);
      await (await switchOf('WhatsApp')).click();
      await waitForText(page, 'Default country code');
      await page.waitForFunction(async () => {
        const settings = await window.roomvale.invoke('messaging_settings_get', {});
        return settings.whatsapp.enabled && !settings.email.enabled;
      });
      const share = await app.invoke('share_address', {
        channel: 'whatsapp',
        recipient: '98765 43210',
        reference: 'SBR-0042',
        body: 'Total: ₹9,900',
      });
      assert.equal(share.result.url, 'https://wa.me/919876543210?text=Total%3A%20%E2%82%B99%2C900');
      await saveScreenshots(app, 'messaging-tab');
    } finally {
      await app.close();
    }
  } finally {
    profile.cleanup();
  }
});
