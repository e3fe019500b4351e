// Ballhop's service worker: the game offline. At install it caches every file of this
// version of the site (the list and the version are stamped in at build time); it answers
// cache-first, so the game starts with no network at all; a new deploy is a new version,
// whose worker caches its own files, takes over, and deletes the caches of older versions.
'use strict';
var VERSION = '__VERSION__';
var FILES = __FILES__;
var CACHE = 'ballhop-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) {
      // Past the HTTP cache: the files of this version, not older copies of them.
      return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
    }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(
    caches.keys().then(function (keys) {
      return Promise.all(keys.filter(function (k) {
        return k.indexOf('ballhop-') === 0 && k !== CACHE;
      }).map(function (k) { return caches.delete(k); }));
    }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own address carries the game's options (?seed=...): any of them is the page.
  var navigate = request.mode === 'navigate';
  event.respondWith(
    caches.open(CACHE).then(function (cache) {
      return cache.match(navigate ? './' : request, { ignoreSearch: navigate }).then(function (hit) {
        return hit || fetch(request);
      });
    }));
});
