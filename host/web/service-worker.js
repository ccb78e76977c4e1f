// Keeps every file of the page, so that the second visit starts with no network. The build writes
// its own identity below; a new build is a new cache, and the old one is dropped once it is active.
const build = '@WORDBLOOM_BUILD_ID@';
const cacheName = 'wordbloom-' + build;
const files = ['./', 'index.html', 'manifest.webmanifest', 'wordbloom.js', 'wordbloom.wasm', 'wordbloom.data',
               'icon-48.png', 'icon-64.png', 'icon-128.png', 'icon-256.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('wordbloom-') && n !== cacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache first; the address's query (?seed=N) names the same page.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request).then((response) => {
      if (response.ok && new URL(event.request.url).origin === location.origin) cache.put(event.request, response.clone());
      return response;
    }))));
});
