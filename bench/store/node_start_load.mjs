// Start-up in Node.js for comparison with `roomvale-cli` answering
// `store_initialize`: derive the key, read db.json, open the envelope and
// parse the document, then exit. Timed from outside, process start to exit.
//   node node_start_load.mjs <db.json> <pass phrase> <salt>
import crypto from 'node:crypto';
import fs from 'node:fs';

const [dbFile, passPhrase, salt] = process.argv.slice(2);
const key = crypto.pbkdf2Sync(passPhrase, salt, 100000, 32, 'sha256');
const text = fs.readFileSync(dbFile, 'utf8');
let plain = text;
if (text.startsWith('ENC:')) {
  const raw = Buffer.from(text.slice(4), 'base64');
  const decipher = crypto.createDecipheriv('aes-256-gcm', key, raw.subarray(0, 12));
  decipher.setAuthTag(raw.subarray(raw.length - 16));
  plain = Buffer.concat([decipher.update(raw.subarray(12, raw.length - 16)), decipher.final()]).toString('utf8');
}
const doc = JSON.parse(plain);
if (typeof doc !== 'object' || doc === null) process.exit(1);
