// From a host the site keeps its files for offline use; the page works the
// same where the browser has no service workers or refuses this one (a
// sandboxed frame throws at the first touch of them).
(() => {
  let workers;
  try {
    workers = navigator.serviceWorker;
  } catch {
    return;
  }
  if (!workers) return;
  // A new release taking over a page the old one shows: the page says a
  // reload brings it.
  const hadWorker = Boolean(workers.controller);
  workers.addEventListener("controllerchange", () => {
    if (hadWorker) byId("update-ready").hidden = false;
  });
  byId("update-reload").addEventListener("click", () => location.reload());
  workers.register("service_worker.js").catch(() => {});
})();
