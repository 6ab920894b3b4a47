// The same envelope steps as the store, in Node.js, on the same db.json:
// PBKDF2 once; load = read + base64 + AES-256-GCM open + JSON.parse; save =
// JSON.stringify(doc, null, 2) + seal + backup file + tmp/fsync/rename.
// Prints one JSON line of timings in milliseconds. Usage:
//   node envelope_bench.mjs <db.json> <runs> <pass phrase> <salt> <scratch dir>
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [dbFile, runsText, passPhrase, salt, scratch] = process.argv.slice(2);
const runs = Number(runsText);
const now = () => performance.now();

let started = now();
const key = crypto.pbkdf2Sync(passPhrase, salt, 100000, 32, 'sha256');
const kdfMs = now() - started;

function open(text) {
  if (!text.startsWith('ENC:')) return text;
  const raw = Buffer.from(text.slice(4), 'base64');
  const decipher = crypto.createDecipheriv('aes-256-gcm', key, raw.subarray(0, 12));
  decipher.setAuthTag(raw.subarray(raw.length - 16));
  return Buffer.concat([decipher.update(raw.subarray(12, raw.length - 16)), decipher.final()]).toString('utf8');
}

function seal(text) {
  const iv = crypto.randomBytes(12);
  const cipher = crypto.createCipheriv('aes-256-gcm', key, iv);
  const body = Buffer.concat([cipher.update(text, 'utf8'), cipher.final()]);
  return 'ENC:' + Buffer.concat([iv, body, cipher.getAuthTag()]).toString('base64');
}

function writeAtomically(file, text) {
  const tmp = file + '.tmp';
  const fd = fs.openSync(tmp, 'w');
  fs.writeSync(fd, text);
  fs.fsyncSync(fd);
  fs.closeSync(fd);
  fs.renameSync(tmp, file);
}

const result = { kdfMs, load: [], save: [], saveWithoutBackup: [] };
try {
  let doc;
  for (let i = 0; i < runs; i++) {
    started = now();
    doc = JSON.parse(open(fs.readFileSync(dbFile, 'utf8')));
    result.load.push(now() - started);
  }
  const target = path.join(scratch, 'db.json');
  for (let i = 0; i < runs; i++) {
    doc.closingStock = i;
    started = now();
    const sealed = seal(JSON.stringify(doc, null, 2));
    fs.writeFileSync(path.join(scratch, `db_backup_${process.hrtime.bigint()}.json`), sealed);
    writeAtomically(target, sealed);
    result.save.push(now() - started);
  }
  for (let i = 0; i < runs; i++) {
    doc.closingStock = -i;
    started = now();
    writeAtomically(target, seal(JSON.stringify(doc, null, 2)));
    result.saveWithoutBackup.push(now() - started);
  }
} catch (error) {
  result.error = String(error && error.message || error);
}
result.maxRssKb = process.resourceUsage().maxRSS;
console.log(JSON.stringify(result));
