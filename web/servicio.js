// The service worker of the page as a static host serves it (the build's sitio/ folder): on
// installing, it keeps the page and what goes with it in a cache of this build's own, and
// answers from there, so that the page opens with no network after the first visit. The page
// carries its modules, its worker and its code inside it. Another build is another worker (its
// version is in its name), which fills a new cache, takes over at once and drops the old one.
//
// What it keeps comes from the network, never from the browser's HTTP cache: a host that sends
// Last-Modified and no Cache-Control lets the browser hold the last build's files as fresh for
// days, and a new cache filled from there would keep the old page for good.
//
// One origin may hold several copies of the site in folders of their own (/a/, /b/), each with
// its worker: a cache is named after its folder (the worker's scope) as well as its build, and
// a worker drops only the old caches of its own folder.
'use strict';
const SCOPE = self.registration.scope;
const CACHE = `quorel-@VERSION@ ${SCOPE}`;
const FILES = @ARCHIVOS@;

self.addEventListener('install', e => {
    e.waitUntil(caches.open(CACHE)
        .then(cache => cache.addAll(FILES.map(f => new Request(f, {cache: 'reload'}))))
        .then(() => self.skipWaiting()));
});

// Builds before caches carried their folder named theirs quorel-<version> alone: such a cache
// is this folder's when it holds this folder's page (its './'), which no other folder's does.
const ours = async name => {
    if (name === CACHE) return false;
    if (name.startsWith('quorel-') && name.endsWith(' ' + SCOPE)) return true;
    if (!/^quorel-[0-9a-f]+$/.test(name)) return false;
    return Boolean(await (await caches.open(name)).match(SCOPE, {ignoreSearch: true}));
};

self.addEventListener('activate', e => {
    e.waitUntil(caches.keys()
        .then(async names => {
            for (const name of names)
                if (await ours(name)) await caches.delete(name);
        })
        .then(() => self.clients.claim()));
});

// The page's own files from the cache, whatever their query (?desde=enlace); anything else as
// the network has it.
self.addEventListener('fetch', e => {
    if (e.request.method !== 'GET') return;
    e.respondWith(caches.match(e.request, {ignoreSearch: true, cacheName: CACHE})
        .then(kept => kept || fetch(e.request)));
});
