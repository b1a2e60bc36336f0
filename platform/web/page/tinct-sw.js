// The page's service worker, written by cmake/WebPage.cmake for one build: it keeps that
// build's files in a cache named by the build, so the game plays without a network after the
// first visit. The page itself is asked of the network first (a new build is seen on the next
// visit, its files asked for under its own name, which no old cache holds), then of the cache;
// the build's files come from the cache. Anything else (the feed, its pictures, a store page)
// is not this worker's business and goes to the network as if there were none.
'use strict';

const build = '@TINCT_BUILD@';
const cacheName = 'tinct-' + build;
const kept = [@TINCT_KEPT_FILES@];
// How long the page waits for the network's answer before it plays from the cache.
const pageAnswerMs = 4000;

self.addEventListener('install', function (event) {
  // No stored copy: every file as the server has it now.
  event.waitUntil(caches.open(cacheName)
    .then(function (cache) { return cache.addAll(kept.map(function (f) { return new Request(f, { cache: 'no-cache' }); })); })
    .then(function () { return self.skipWaiting(); }));
});

// The new build's files are all kept: the old builds' caches go.
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys()
    .then(function (names) {
      return Promise.all(names.filter(function (n) { return n.startsWith('tinct-') && n !== cacheName; })
                              .map(function (n) { return caches.delete(n); }));
    })
    .then(function () { return self.clients.claim(); }));
});

function fromCache(request, options) {
  return caches.open(cacheName).then(function (cache) { return cache.match(request, options); });
}

// The network's answer, or null when it fails or is slower than the limit.
function fromNetwork(request, ms) {
  return new Promise(function (resolve) {
    const timer = setTimeout(function () { resolve(null); }, ms);
    fetch(request).then(function (response) {
      clearTimeout(timer);
      resolve(response);
    }, function () {
      clearTimeout(timer);
      resolve(null);
    });
  });
}

self.addEventListener('fetch', function (event) {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (request.mode === 'navigate') {
    if (url.pathname !== scope.pathname && url.pathname !== scope.pathname + 'index.html') return;
    event.respondWith(fromNetwork(request, pageAnswerMs).then(function (response) {
      if (response) return response;
      return fromCache('./', { ignoreSearch: true }).then(function (page) { return page || Response.error(); });
    }));
    return;
  }
  const relative = url.pathname.slice(scope.pathname.length) + url.search;
  if (!kept.includes(relative)) return;
  event.respondWith(fromCache(request).then(function (response) { return response || fetch(request); }));
});
