// The page as a site on a static host: installable as an app, and once
// visited, working with the network gone; its policy lets in only its own files.
import { createHash } from "node:crypto";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, test } from "@playwright/test";
import { windowStates } from "./native.mjs";
import { expectedWindow, open, perform, shownWindow, watch } from "./page_driver.mjs";
import { serveFolder } from "./static_server.mjs";

const sitePath = process.env.KETRIM_SITE;

// A browser profile of its own: the browser installs nothing from a private window.
test("the site installs as an app and, once visited, opens offline and answers right", async ({ playwright }) => {
  const host = await serveFolder(sitePath);
  const profile = await mkdtemp(join(tmpdir(), "ketrim-site-"));
  const context = await playwright.chromium.launchPersistentContext(profile, test.info().project.use.launchOptions);
  try {
    await offlineAfterAVisit(context, host);
  } finally {
    await context.close();
    await host.close();
    await rm(profile, { recursive: true });
  }
});

async function offlineAfterAVisit(context, host) {
  const page = context.pages()[0] ?? (await context.newPage());
  const { seen } = await open(page, `${host.url}/`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const browserSide = await context.newCDPSession(page);
  const manifest = await browserSide.send("Page.getAppManifest");
  expect(manifest.errors).toEqual([]);
  const { installabilityErrors } = await browserSide.send("Page.getInstallabilityErrors");
  expect(installabilityErrors).toEqual([]);
  expect(seen.requests.filter((requested) => !requested.startsWith(`${host.url}/`))).toEqual([]);

  await host.close();
  await context.setOffline(true);
  const actions = ["race 4", "demon 2", "two", "pick 0"];
  for (const address of [`${host.url}/`, `${host.url}/#demon=LV58%E3%83%88%E3%83%BC%E3%83%AB`]) {
    await page.goto(address);
    await page.locator("body[data-ready=true]").waitFor();
    if (address.includes("#demon=")) {
      await expect(page.locator("#demon-view-heading")).toHaveText(/^LV58トール/);
      continue;
    }
    const states = windowStates(actions);
    for (const [step, action] of actions.entries()) {
      await perform(page, action);
      expect(await shownWindow(page), action).toEqual(expectedWindow(states[step]));
    }
  }
  expect(seen.errors).toEqual([]);
}

test("the site's policy lets in its own files and nothing from elsewhere", async ({ page }) => {
  const host = await serveFolder(sitePath);
  try {
    await open(page, `${host.url}/`);
    // The same server under another name is another origin.
    const elsewhere = host.url.replace("127.0.0.1", "localhost");
    const loaded = await page.evaluate(
      (sources) =>
        Promise.all(
          sources.map(
            (source) =>
              new Promise((settled) => {
                const image = new Image();
                image.onload = () => settled(true);
                image.onerror = () => settled(false);
                image.src = source;
              }),
          ),
        ),
      ["icon-192.png", `${elsewhere}/icon-192.png`],
    );
    expect(loaded).toEqual([true, false]);
    const fetched = await page.evaluate(
      // Without CORS, so that only the policy can refuse it.
      (sources) => Promise.all(sources.map((source) => fetch(source, { mode: "no-cors" }).then(() => true, () => false))),
      ["manifest.webmanifest", `${elsewhere}/manifest.webmanifest`],
    );
    expect(fetched).toEqual([true, false]);
  } finally {
    await host.close();
  }
});

// A release uploaded file by file: the new worker may be served while the
// old page still is. It must keep nothing until every file it names has the
// bytes it was built with; then the new page comes within two visits, and a
// page and the files kept beside it are always of one release.
test("a release uploaded file by file is taken only once all of it is up", async ({ playwright }) => {
  const live = await mkdtemp(join(tmpdir(), "ketrim-live-"));
  const profile = await mkdtemp(join(tmpdir(), "ketrim-site-"));
  await cp(sitePath, live, { recursive: true });
  const next = await nextRelease(sitePath);
  const host = await serveFolder(live);
  const context = await playwright.chromium.launchPersistentContext(profile, test.info().project.use.launchOptions);
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    const { seen } = await open(page, `${host.url}/`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // What a visit shows: the page's release, and the releases kept.
    const visit = async () => {
      await page.reload();
      await page.locator("body[data-ready=true]").waitFor();
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update().catch(() => {});
        // Until a new worker has been kept or refused, and the kept one has cleared the old release away.
        while (registration.installing || registration.waiting || registration.active?.state !== "activated")
          await new Promise((settled) => setTimeout(settled, 50));
      });
      return page.evaluate(async () => ({
        release: document.querySelector("meta[name=release]")?.content ?? "1",
        kept: (await caches.keys()).filter((name) => name.startsWith("ketrim-")),
      }));
    };
    const first = await visit();
    expect(first.release).toBe("1");
    await expect(page.locator("#version")).toHaveText(/^\d+\.\d+$/);
    expect(first.kept).toHaveLength(1);

    // The new worker is up, the old page still.
    await writeFile(join(live, "service_worker.js"), next.worker);
    for (let again = 0; again < 2; ++again) expect(await visit()).toEqual(first);

    // The rest of the release: the worker takes it, the page says a reload
    // brings it, and the next visit shows it.
    await writeFile(join(live, "index.html"), next.index);
    const taken = await visit();
    expect(taken.kept).toHaveLength(1);
    expect(taken.kept).not.toEqual(first.kept);
    if (taken.release === "1") {
      await expect(page.getByRole("button", { name: "再読み込みして更新" })).toBeVisible();
      expect((await visit()).release).toBe("2");
    }
    expect(seen.errors).toEqual([]);
  } finally {
    await context.close();
    await host.close();
    await rm(profile, { recursive: true });
    await rm(live, { recursive: true });
  }
});

// The built site's next release: its page marked, and its worker naming the
// page's new digest and a new cache.
async function nextRelease(site) {
  const index = (await readFile(join(site, "index.html"), "utf8")).replace("<head>", '<head>\n<meta name="release" content="2">');
  const oldDigest = createHash("sha256").update(await readFile(join(site, "index.html"))).digest("hex");
  const newDigest = createHash("sha256").update(index).digest("hex");
  const worker = (await readFile(join(site, "service_worker.js"), "utf8"))
    .replaceAll(oldDigest, newDigest)
    .replace(/"ketrim-[0-9a-f]+"/, '"ketrim-next-release"');
  return { index, worker };
}

// A frame sandboxed without its origin may not touch service workers at all:
// the page goes on without them, and throws nothing.
test("the site in a sandboxed frame works without its worker", async ({ page }) => {
  const folder = await mkdtemp(join(tmpdir(), "ketrim-framed-"));
  await cp(sitePath, folder, { recursive: true });
  await writeFile(join(folder, "framed.html"), '<!doctype html><title>framed</title><link rel="icon" href="icon-192.png"><iframe sandbox="allow-scripts" src="index.html"></iframe>');
  const host = await serveFolder(folder);
  try {
    const seen = watch(page);
    await page.goto(`${host.url}/framed.html`);
    const framed = page.frameLocator("iframe");
    await framed.locator("body[data-ready=true]").waitFor();
    await expect(framed.getByLabel("悪魔を探す")).toBeVisible();
    expect(seen.errors).toEqual([]);
  } finally {
    await host.close();
    await rm(folder, { recursive: true });
  }
});
