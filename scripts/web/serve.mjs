// Serves the page of the web build on 127.0.0.1 only, compressed as a web server would (gzip).
//   node scripts/web/serve.mjs SITE PORT [SECONDS]
// PORT 0 takes a free port; the first line printed is the address. With SECONDS > 0 it stops by
// itself after that long; it also stops when its parent's standard input closes.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

const [site, port = '8023', seconds = '0'] = process.argv.slice(2);
const root = resolve(site);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
const compressed = new Map();

const server = createServer(async (request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (!file.startsWith(root + '/')) {
    response.writeHead(403).end();
    return;
  }
  try {
    let body = compressed.get(file);
    if (!body) {
      body = gzipSync(await readFile(file), { level: 9 });
      compressed.set(file, body);
    }
    response.writeHead(200, {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Content-Encoding': 'gzip', 'Content-Length': body.length, 'Cache-Control': 'no-cache',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404).end();
  }
});
server.listen(Number(port), '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
if (Number(seconds) > 0) setTimeout(() => server.close(() => process.exit(0)), Number(seconds) * 1000).unref();
