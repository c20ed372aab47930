// The game's service worker: keeps every file of one build in a cache of its own, so the
// game starts without a network once it has been opened, and a new build (a new version,
// written by web/site_index.py) installs a new cache and removes the old ones.
const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const CACHE = 'linkfall-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('linkfall-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Cache first: the files of one build belong together. The page's query (?seed=N) does not
// make another page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
