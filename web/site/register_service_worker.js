// From a host the site keeps its files for offline use; the page works the
// same where the browser has no service workers or refuses this one.
if ("serviceWorker" in navigator) navigator.serviceWorker.register("service_worker.js").catch(() => {});
