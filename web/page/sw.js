'use strict';
// Keeps the site for offline use once it has been opened over http(s): the
// files are cached when the worker installs, and asked of the cache first.
// make_site.py fills in the version (from the site's content) and the files,
// each with its SHA-256: a new build's files are fetched from the network,
// never from the browser's HTTP cache (which a server without Cache-Control
// lets keep the old ones), and taken only as this build made them, so that
// the cache holds one build whole or the install fails and the old one stays.
const CacheName = 'volmi-@VERSION@';
const Files = ['@FILES@'];

self.addEventListener('install', (event) => {
  const requests = Files.map(([name, integrity]) => new Request(name, { cache: 'reload', integrity }));
  // A failed install leaves no cache of its own behind; the next visit tries again.
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(requests))
    .then(() => self.skipWaiting(), (error) => caches.delete(CacheName).then(() => { throw error; })));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('volmi-') && name !== CacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
