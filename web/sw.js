// The page's service worker: after one visit the game starts and plays with no network.
// tools/web/package.mjs writes this build's version and files in. Each build caches its files
// under its own name; once it takes over, the caches of older builds go.
//   - the page itself: from the network when it answers soon (so a new build is seen on the
//     next visit), else from the cache;
//   - every other file: from the cache, else from the network (their names change with their
//     contents, so a cached one is never stale).
'use strict';

const VERSION = 'dev';
const FILES = [];
const PREFIX = 'inkbrawl-';
const CACHE = PREFIX + VERSION;
// A network that has not answered the page by then is treated as gone.
const PAGE_WAIT_MS = 3000;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    // Through the browser's cache, which has most of them from the visit that registered this.
    .then((cache) => cache.addAll(FILES))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page from the network, within PAGE_WAIT_MS; rejects otherwise.
function pageFromNetwork(request) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the network is slow')), PAGE_WAIT_MS);
    fetch(request).then((response) => {
      clearTimeout(timer);
      if (response.ok) resolve(response);
      else reject(new Error(`the network answered ${response.status}`));
    }, (error) => {
      clearTimeout(timer);
      reject(error);
    });
  });
}

async function page(request) {
  try {
    return await pageFromNetwork(request);
  } catch (error) {
    const options = { cacheName: CACHE, ignoreSearch: true };
    const scope = new URL(self.registration.scope).pathname;
    const asked = new URL(request.url).pathname;
    const cached = await caches.match(request, options) ||
                   (asked === scope + 'index.html' ? await caches.match('./', options) : null);
    if (cached) return cached;
    throw error;
  }
}

async function file(request) {
  const cached = await caches.match(request, { cacheName: CACHE, ignoreSearch: true });
  return cached || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? page(request) : file(request));
});

// The page asks which build its worker holds (tests read it too).
self.addEventListener('message', (event) => {
  if (event.data === 'version' && event.ports[0]) event.ports[0].postMessage(VERSION);
});
