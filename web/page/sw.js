'use strict';
// Keeps the site for offline use once it has been opened over http(s): the
// files are cached when the worker installs, and asked of the cache first.
// make_site.py fills in the version (from the site's content) and the files,
// each with its SHA-256. A file is taken only as this build made it, so that
// the cache holds one build whole or the install fails and the old one
// stays: each is asked of the browser's HTTP cache first (the page has just
// loaded it, so a first visit fetches each file once), and from the network
// (cache: 'reload') only when what the HTTP cache has is not this build's (a
// server without Cache-Control lets it keep the old one).
// index.html (and the folder's URL, which is index.html too) is not checked:
// a server may add to the page (an analytics script, a banner) or refuse the
// folder's URL; it is fetched once and kept under both.
const CachePrefix = 'volmi ' + self.registration.scope + ' ';
const CacheName = CachePrefix + '@VERSION@';
const Files = ['@FILES@'];
const Unchecked = ['./', 'index.html'];

async function fetchChecked(name, integrity) {
  try {
    const response = await fetch(new Request(name, { integrity }));
    if (response.ok) return response;
  } catch (error) {
    // not this build's in the HTTP cache: from the network below
  }
  const response = await fetch(new Request(name, { cache: 'reload', integrity }));
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  return response;
}

// Asked of the server again (a 304 when the HTTP cache has it as it is).
async function fetchPage(name) {
  const response = await fetch(name, { cache: 'no-cache' }).catch(() => null);
  return response && response.ok ? response : null;
}

// The page once, by the address it was visited at (the folder's, or
// index.html's), kept under both; the other address where that one fails.
async function fetchPageOnce() {
  const scope = new URL(self.registration.scope).pathname;
  const visited = (await self.clients.matchAll({ includeUncontrolled: true, type: 'window' }))
    .map((client) => new URL(client.url).pathname);
  const order = visited.includes(scope + 'index.html') ? ['index.html', './'] : ['./', 'index.html'];
  for (const name of order) {
    const response = await fetchPage(name);
    if (response) return response;
  }
  throw new Error('index.html did not load');
}

async function install() {
  const [page, ...checked] = await Promise.all([fetchPageOnce()].concat(Files
    .filter(([name]) => !Unchecked.includes(name)).map(([name, integrity]) => fetchChecked(name, integrity))));
  const cache = await caches.open(CacheName);
  try {
    const names = Files.map(([name]) => name).filter((name) => !Unchecked.includes(name));
    await Promise.all(names.map((name, index) => cache.put(name, checked[index]))
      .concat(Unchecked.map((name) => cache.put(name, page.clone()))));
  } catch (error) {
    // A failed install leaves no cache of its own behind; the next visit tries again.
    await caches.delete(CacheName);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(install().then(() => self.skipWaiting()));
});

// Only this copy's older caches go: another copy of the site on the same
// origin (another folder) keeps its own.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(CachePrefix) && name !== CacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
