"use strict";
// Keeps the game playable offline: every file of this version in one cache named by a hash of their
// contents (the build fills in the hash and the list). A new version is a new file here, which the
// browser fetches at the next start: it caches its files, takes over at once and deletes the old
// caches; the page that is open keeps what it has loaded, and the next start plays the new version.
const kCache = "mealtide-@VERSION@";
const kFiles = @FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("mealtide-") && name !== kCache).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The game's files from the cache (the page also as its folder's address, with or without a query);
// anything else from the network.
const kFolder = new URL("./", location.href).pathname;
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  const asked = url.pathname === `${kFolder}index.html` ? kFolder : url.pathname;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(new URL(asked, location.href).href, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
