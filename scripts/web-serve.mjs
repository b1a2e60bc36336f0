#!/usr/bin/env node
// Serves the page (build/web/) and the sample cross-promotion feed (assets/feed/, under /feed/)
// from one origin on 127.0.0.1, as make web-serve and the browser tests use it: the module as
// application/wasm, gzip where the client accepts it, nothing cached without asking again (a new
// build is seen on the next load).
//
// Usage: scripts/web-serve.mjs [--port N] [--root DIR] [--feed DIR] [--isolated]   (port 0: any free one)
// Prints "web-serve: http://127.0.0.1:PORT/" once it listens.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const here = fileURLToPath(new URL('.', import.meta.url));
const args = process.argv.slice(2);
function option(name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
}
const port = Number(option('--port', process.env.PORT || '8080'));
const root = resolve(option('--root', join(here, '..', 'build', 'web')));
const feed = resolve(option('--feed', join(here, '..', 'assets', 'feed')));
// --isolated: the page cross-origin isolated (COOP and COEP), so its clock reads to a few
// microseconds instead of a tenth of a millisecond (the browser benchmark times frames by it).
const isolated = args.includes('--isolated');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.jpeg': 'image/jpeg', '.xml': 'text/xml; charset=utf-8',
  '.plist': 'text/xml; charset=utf-8', '.txt': 'text/plain; charset=utf-8', '.webmanifest': 'application/manifest+json',
};
// Already compressed: gzip would only cost time.
const stored = new Set(['.png', '.jpg', '.jpeg']);

// Each file compressed once for as long as it is unchanged, as a server keeps its .gz copies.
const gzipped = new Map();
async function compressed(file, body) {
  const { mtimeMs } = await stat(file);
  const kept = gzipped.get(file);
  if (kept && kept.mtimeMs === mtimeMs) return kept.body;
  const made = gzipSync(body, { level: 6 });
  gzipped.set(file, { mtimeMs, body: made });
  return made;
}

// The file a path names under the folder, or null when it leads outside it.
function inside(folder, path) {
  const file = normalize(join(folder, path));
  return file === folder || file.startsWith(folder + sep) ? file : null;
}

const server = createServer(async (request, response) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  let path = decodeURIComponent(url.pathname);
  const file = path.startsWith('/feed/') ? inside(feed, path.slice('/feed/'.length))
                                         : inside(root, path.endsWith('/') ? path + 'index.html' : path);
  try {
    if (!file || !(await stat(file)).isFile()) throw new Error('not found');
    let body = await readFile(file);
    const type = types[extname(file).toLowerCase()] || 'application/octet-stream';
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', 'Access-Control-Allow-Origin': '*',
                      'Vary': 'Accept-Encoding' };
    if (isolated) Object.assign(headers, { 'Cross-Origin-Opener-Policy': 'same-origin',
                                           'Cross-Origin-Embedder-Policy': 'require-corp' });
    if (!stored.has(extname(file).toLowerCase()) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = await compressed(file, body);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
    response.end('not found\n');
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`web-serve: http://127.0.0.1:${server.address().port}/`);
});
