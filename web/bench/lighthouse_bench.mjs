// Lighthouse's scores for the site as a static host serves it, on a phone as
// Lighthouse emulates one (its default: a mid-range phone on a slow network).
//   KETRIM_SITE=... node web/bench/lighthouse_bench.mjs
import { execFileSync } from "node:child_process";
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import { serveFolder } from "../tests/static_server.mjs";

const host = await serveFolder(process.env.KETRIM_SITE);
const chrome = await chromeLauncher.launch({
  chromePath: process.env.KETRIM_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(),
  // Without the sandbox, as Playwright runs it in the tests: root may not have one.
  chromeFlags: ["--headless=new", "--no-sandbox", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
});
try {
  const categories = ["performance", "accessibility", "best-practices", "seo"];
  const { lhr } = await lighthouse(`${host.url}/`, { port: chrome.port, output: "json", logLevel: "error", onlyCategories: categories });
  const scores = categories.map((name) => `${name} ${Math.round(lhr.categories[name].score * 100)}`);
  console.log(`web lighthouse: ${scores.join(", ")}`);
  // What kept a score from 100, so that a figure below the goal says why.
  for (const name of categories)
    for (const { id, weight } of lhr.categories[name].auditRefs) {
      const audit = lhr.audits[id];
      if (weight > 0 && audit.score !== null && audit.score < 1) console.log(`  ${name}: ${audit.title} (${audit.displayValue ?? audit.score})`);
    }
} finally {
  await chrome.kill();
  await host.close();
}
