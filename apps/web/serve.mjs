// A static web server for the built site, on 127.0.0.1 only (scripts/play --web, and the
// browser tests):
//
//   node apps/web/serve.mjs [SITE_DIR] [PORT]      (defaults: build/web/site, 8080; 0: any)
//
// It serves the files of SITE_DIR with their types (application/wasm for the module), "/"
// as index.html, and nothing outside the folder. Any static host does the same job: see the
// README's web section.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

export function serveSite(dir, port = 0) {
  const folder = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '');
    } catch {
      name = null;
    }
    const file = name === null ? '' : path.join(folder, name || 'index.html');
    let ok = false;
    try {
      ok = file.startsWith(folder + path.sep) && fs.statSync(file).isFile();
    } catch {
      ok = false;
    }
    if (!ok || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(ok ? 405 : 404, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(ok ? 'method not allowed\n' : 'not found\n');
      return;
    }
    res.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      // The service worker keeps the game offline; the files themselves are checked each time.
      'Cache-Control': 'no-cache',
    });
    if (req.method === 'HEAD') return res.end();
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
  const dir = process.argv[2] || path.join(root, 'build/web/site');
  const port = Number(process.argv[3] ?? 8080);
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`serve: no site in ${dir} (build the web preset's ballhop-site first)`);
    process.exit(2);
  }
  serveSite(dir, port).then((server) => {
    console.log(`Ballhop is served from ${dir}`);
    console.log(`Open http://127.0.0.1:${server.address().port}/ in a browser (Ctrl+C stops the server).`);
  }, (e) => {
    console.error(`serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  });
}
