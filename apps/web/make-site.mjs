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
import zlib from 'node:zlib';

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

// The icon painter's PNG writer packs its pixels loosely; the same rows, deflated again at
// zlib's strongest level into one data chunk, make the same picture in fewer bytes (every
// visitor downloads the icons). A file that is not a well-formed PNG is kept as it is.
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
};
function repackPng(png) {
  const signature = png.subarray(0, 8);
  if (png.length < 8 || !signature.equals(Buffer.from([137, 80, 78, 71, 13, 10, 26, 10])))
    return png;
  const before = [], after = [], data = [];
  for (let at = 8; at + 12 <= png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    if (at + 12 + length > png.length) return png;
    const whole = png.subarray(at, at + 12 + length);
    if (type === 'IDAT') data.push(png.subarray(at + 8, at + 8 + length));
    else (data.length === 0 ? before : after).push(whole);
    at += 12 + length;
  }
  if (data.length === 0) return png;
  let rows;
  try {
    rows = zlib.inflateSync(Buffer.concat(data));
  } catch {
    return png;
  }
  const packed = zlib.deflateSync(rows, { level: 9, memLevel: 9 });
  const out = Buffer.concat([signature, ...before, chunk('IDAT', packed), ...after]);
  return out.length < png.length ? out : png;
}

const files = new Map();
for (const [name, from] of sources) {
  const bytes = fs.readFileSync(from);
  files.set(name, name.endsWith('.png') ? repackPng(bytes) : bytes);
}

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
