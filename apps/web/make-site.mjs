// Lays out the browser app's site: node make-site.mjs SITE PAGE_DIR MODULE_DIR ICON.png...
//
// Copies the page (index.html, the manifest), the module (ballhop.js, ballhop.wasm) and the
// icons into SITE, then stamps the version (the first 16 hex digits of a SHA-256 over every
// file's name and bytes) and the list of files into the service worker, so a new build is a
// new version that replaces the cached one, and the .wasm's size into the page for its
// loading bar. Files of an older layout left in SITE are removed.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [site, pageDir, moduleDir, ...icons] = process.argv.slice(2);
if (icons.length === 0) {
  console.error('usage: node make-site.mjs SITE PAGE_DIR MODULE_DIR ICON.png...');
  process.exit(2);
}

const sources = new Map([
  ['index.html', path.join(pageDir, 'index.html')],
  ['manifest.webmanifest', path.join(pageDir, 'manifest.webmanifest')],
  ['ballhop.js', path.join(moduleDir, 'ballhop.js')],
  ['ballhop.wasm', path.join(moduleDir, 'ballhop.wasm')],
]);
for (const icon of icons) sources.set(path.basename(icon), icon);

const files = new Map();
for (const [name, from] of sources) files.set(name, fs.readFileSync(from));

const hash = createHash('sha256');
for (const [name, bytes] of [...files].sort(([a], [b]) => (a < b ? -1 : 1))) {
  hash.update(name + '\0');
  hash.update(bytes);
}
const version = hash.digest('hex').slice(0, 16);

const stamp = (text, values) =>
  text.replace(/__([A-Z_]+)__/g, (all, key) => (key in values ? values[key] : all));
files.set(
  'index.html',
  Buffer.from(
    stamp(files.get('index.html').toString('utf8'), {
      VERSION: version,
      WASM_SIZE: String(files.get('ballhop.wasm').length),
    })));
const cached = ['./', ...[...files.keys()].filter((n) => n !== 'index.html')];
files.set(
  'sw.js',
  Buffer.from(
    stamp(fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8'), {
      VERSION: version,
      FILES: JSON.stringify(cached),
    })));

fs.mkdirSync(site, { recursive: true });
for (const old of fs.readdirSync(site))
  if (!files.has(old)) fs.rmSync(path.join(site, old), { recursive: true, force: true });
for (const [name, bytes] of files) fs.writeFileSync(path.join(site, name), bytes);
console.log(`site ${site}: version ${version}, ${files.size} files`);
