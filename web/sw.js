// Zintra's service worker: keeps one whole build in a cache of its own, so the game starts
// and plays offline. The build step writes the build's file list into it; a new
// build is a new worker text, which the browser installs beside the running one. It takes over
// at once, but the page already running keeps the files it has, so the new build shows from
// the next launch on, and never mixed with the old one.
'use strict';

const BUILD = ZINTRA_PRECACHE;  // the build step writes the list here
const CACHE = 'zintra-' + BUILD.version;

self.addEventListener('install', (event) => {
  event.waitUntil(
      caches.open(CACHE).then((cache) => cache.addAll(BUILD.files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then(
                          (keys) => Promise.all(
                              keys.filter((key) => key !== CACHE).map((key) => caches.delete(key))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // Every page address in scope is the game's one page.
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(CACHE).then(
      (cache) => cache.match(key, {ignoreSearch: request.mode === 'navigate'})
                     .then((hit) => hit || fetch(request))));
});
