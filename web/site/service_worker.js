// Keeps the site's own files, so that once visited it opens offline. The
// cache's name is a digest of those files: a new release takes a new cache
// and drops the old one.
"use strict";

const kCache = "@CACHE@";
const kFiles = @FILES@;

self.addEventListener("install", (event) => {
  // Past the browser's HTTP cache, so that a new release never keeps an old file.
  const fresh = kFiles.map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) => cache.addAll(fresh))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("ketrim-") && name !== kCache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.match(event.request, { cacheName: kCache, ignoreSearch: true }).then((kept) => kept ?? fetch(event.request)),
  );
});
