// Keeps the site's own files, so that once visited it opens offline. The
// cache's name is a digest of those files: a new release takes a new cache
// and drops the old one.
"use strict";

const kCache = "@CACHE@";
// Each file with the SHA-256 digest of the bytes this release has.
const kFiles = @FILES@;

const hex = (buffer) => [...new Uint8Array(buffer)].map((byte) => byte.toString(16).padStart(2, "0")).join("");

// A file as this release has it, or a failure: a host midway through an
// upload may serve the old page beside the new worker, which must not be
// kept under the new release's name. A failed install leaves the old release
// in use; the browser tries again at a later visit.
async function releasedFile(name) {
  // Past the browser's HTTP cache, so that a new release never keeps an old file.
  const response = await fetch(new Request(name, { cache: "reload" }));
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const digest = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
  if (digest !== kFiles[name]) throw new Error(`${name} is not this release's`);
  return response;
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const names = Object.keys(kFiles);
      const responses = await Promise.all(names.map(releasedFile));
      const cache = await caches.open(kCache);
      await Promise.all(names.map((name, at) => cache.put(name, responses[at])));
      await self.skipWaiting();
    })(),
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
