// The service worker of the page as a static host serves it (the build's sitio/ folder): on
// installing, it keeps the page and what goes with it in a cache of this build's own, and
// answers from there, so that the page opens with no network after the first visit. The page
// carries its modules, its worker and its code inside it. Another build is another worker (its
// version is in its name), which fills a new cache, takes over at once and drops the old one.
'use strict';
const CACHE = 'quorel-@VERSION@';
const FILES = @ARCHIVOS@;

self.addEventListener('install', e => {
    e.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', e => {
    e.waitUntil(caches.keys()
        .then(names => Promise.all(names.filter(n => n.startsWith('quorel-') && n !== CACHE)
            .map(n => caches.delete(n))))
        .then(() => self.clients.claim()));
});

// The page's own files from the cache, whatever their query (?modulo=simd); anything else as
// the network has it.
self.addEventListener('fetch', e => {
    if (e.request.method !== 'GET') return;
    e.respondWith(caches.match(e.request, {ignoreSearch: true, cacheName: CACHE})
        .then(kept => kept || fetch(e.request)));
});
