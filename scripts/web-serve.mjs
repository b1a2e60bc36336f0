#!/usr/bin/env node
// Serves the page (build/web/) and the sample cross-promotion feed (assets/feed/, under /feed/)
// from one origin on 127.0.0.1, as make web-serve and the browser tests use it: the module as
// application/wasm, gzip where the client accepts it, nothing cached without asking again (a new
// build is seen on the next load; an unchanged file is answered 304 by its ETag). The feed's
// documents name each other and their pictures by "{{feed}}", which becomes the feed's address
// here as they are served, as the desktop's demo feed does.
//
// Usage: scripts/web-serve.mjs [--port N] [--root DIR] [--feed DIR] [--isolated]   (port 0: any free one)
// Prints "web-serve: http://127.0.0.1:PORT/?feed=feed/main.plist" once it listens: the page at
// that address plays with the sample feed.
import { createHash } from 'node:crypto';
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
const placeholder = '{{feed}}';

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
  const inFeed = path.startsWith('/feed/');
  const file = inFeed ? inside(feed, path.slice('/feed/'.length))
                      : inside(root, path.endsWith('/') ? path + 'index.html' : path);
  try {
    if (!file || !(await stat(file)).isFile()) throw new Error('not found');
    let body = await readFile(file);
    const extension = extname(file).toLowerCase();
    if (inFeed && extension === '.plist')
      body = Buffer.from(body.toString('utf8').replaceAll(placeholder, `http://${hostOf(request)}/feed`));
    const type = types[extension] || 'application/octet-stream';
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', 'Access-Control-Allow-Origin': '*',
                      'Vary': 'Accept-Encoding' };
    if (isolated) Object.assign(headers, { 'Cross-Origin-Opener-Policy': 'same-origin',
                                           'Cross-Origin-Embedder-Policy': 'require-corp' });
    const gzip = !stored.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    headers['ETag'] = `"${createHash('sha256').update(body).digest('hex').slice(0, 32)}${gzip ? '-gz' : ''}"`;
    if (request.headers['if-none-match'] === headers['ETag']) {
      response.writeHead(304, { 'ETag': headers['ETag'], 'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding',
                                'Access-Control-Allow-Origin': '*' });
      response.end();
      return;
    }
    if (gzip) {
      // A feed document is rewritten for the address it was asked at, so it is compressed afresh.
      body = inFeed ? gzipSync(body, { level: 6 }) : await compressed(file, body);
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
// The host the page was asked for by (127.0.0.1:PORT, or localhost:PORT), so the feed it names
// is on the page's own origin; this server's own address for a Host header that is anything else.
function hostOf(request) {
  const host = request.headers.host || '';
  return /^(127\.0\.0\.1|localhost):\d+$/.test(host) ? host : `127.0.0.1:${server.address().port}`;
}

server.listen(port, '127.0.0.1', () => {
  console.log(`web-serve: http://127.0.0.1:${server.address().port}/?feed=feed/main.plist`);
});
