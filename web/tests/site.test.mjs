// The page as a site on a static host: installable as an app, and once
// visited, working with the network gone; its policy lets in only its own files.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, test } from "@playwright/test";
import { windowStates } from "./native.mjs";
import { expectedWindow, open, perform, shownWindow } from "./page_driver.mjs";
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
