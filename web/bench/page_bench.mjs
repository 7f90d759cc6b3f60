// The page's figures, each beside a yardstick measured in the same Chromium
// in the same run, taken in turns: the expansion list against a bare page
// that puts the same rows into the same kind of list, start-up against a
// bare page of the same size that fills the same first lists from rows made
// beforehand, and the page's size.
//   KETRIM_PAGE=... KETRIM_WINDOW_ORACLE=... node web/bench/page_bench.mjs
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const pagePath = process.env.KETRIM_PAGE;
const page = readFileSync(pagePath, "utf8");
const runs = 31;

function median(samples) {
  return [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)];
}

function windowStates(actions) {
  const out = execFileSync(process.env.KETRIM_WINDOW_ORACLE, [], { input: actions.join("\n") + "\n", encoding: "utf8" });
  return out.trim().split("\n").map((line) => JSON.parse(line));
}

const style = page.match(/<style>([\s\S]*?)<\/style>/)[1];

// A page of the given lists and the page's own style, nothing else.
function barePage(body, script, padding = "") {
  return `<!doctype html><html lang="ja"><head><meta charset="utf-8"><style>${style}</style></head><body>${body}` +
    `<script type="text/plain">${padding}</script><script>${script}</script></body></html>`;
}

// What the bare pages build, as the page builds its lists.
const fillListbox = `function fill(listbox, rows) {
  listbox.replaceChildren(...rows.map((row, index) => {
    const option = document.createElement("div");
    option.textContent = row;
    option.id = listbox.id + "-" + index;
    option.setAttribute("role", "option");
    option.setAttribute("aria-selected", "false");
    option.addEventListener("click", () => {});
    return option;
  }));
}`;

const browser = await chromium.launch({
  executablePath: process.env.KETRIM_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(),
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
});
const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
const tab = await context.newPage();

// 大天使, LV62サンダルフォン, 3身解析, row 13: 595 rows.
const [, , analysed, expanded] = windowStates(["race 17", "demon 3", "three", "pick 13"]);
const rows = expanded.demonCombos.rows;

async function timeKetrimExpansion() {
  await tab.goto(pathToFileURL(pagePath).href);
  await tab.locator("body[data-ready=true]").waitFor();
  await tab.getByLabel("合体先の種族").selectOption({ index: 17 });
  await tab.getByLabel("合体先の悪魔").selectOption({ index: 3 });
  await tab.getByRole("button", { name: "3身解析" }).click();
  return tab.evaluate(() => {
    const option = document.getElementById("race-combos-13");
    const start = performance.now();
    option.click();
    void document.getElementById("demon-combos").offsetHeight;
    return performance.now() - start;
  });
}

async function timeBareExpansion() {
  // A fresh document: the page's own policy must not carry over.
  await tab.goto("about:blank");
  await tab.setContent(barePage('<div id="demon-combos" class="listbox" role="listbox"></div>', fillListbox));
  return tab.evaluate(([previous, next]) => {
    const listbox = document.getElementById("demon-combos");
    fill(listbox, previous);
    const start = performance.now();
    fill(listbox, next);
    void listbox.offsetHeight;
    return performance.now() - start;
  }, [analysed.demonCombos.rows, rows]);
}

// Start-up: from the start of navigation to the first lists filled.
const [first] = windowStates(["race 0"]);
const races = JSON.parse(execFileSync(process.env.KETRIM_CLI, ["demons", "--json"], { encoding: "utf8" })).slice(0, 35).map((race) => race.race);
const bareStart = barePage(
  '<select id="target-race"></select><select id="target-demon"></select>' +
    '<div id="race-combos" class="listbox" role="listbox"></div><div id="demon-combos" class="listbox" role="listbox"></div>',
  `${fillListbox}
  const races = ${JSON.stringify(races)};
  const demons = ${JSON.stringify(first.targetDemons.rows)};
  document.getElementById("target-race").replaceChildren(...races.map((race, index) => new Option(race, String(index))));
  document.getElementById("target-demon").replaceChildren(...demons.map((demon, index) => new Option(demon, String(index))));
  fill(document.getElementById("race-combos"), []);
  fill(document.getElementById("demon-combos"), []);
  document.body.dataset.ready = "true";
  performance.mark("ketrim-ready");`,
);
const padded = bareStart.replace('<script type="text/plain">', '<script type="text/plain">' + "x".repeat(Math.max(0, page.length - bareStart.length)));

async function timeStart(url) {
  await tab.goto(url);
  await tab.locator("body[data-ready=true]").waitFor();
  return tab.evaluate(() => performance.getEntriesByName("ketrim-ready")[0].startTime);
}

const barePath = `${process.env.TMPDIR || "/tmp"}/ketrim-bare-start.html`;
(await import("node:fs")).writeFileSync(barePath, padded);

const expansion = { ketrim: [], bare: [] };
const start = { ketrim: [], bare: [] };
for (let run = 0; run < runs; ++run) {
  expansion.ketrim.push(await timeKetrimExpansion());
  expansion.bare.push(await timeBareExpansion());
  start.ketrim.push(await timeStart(pathToFileURL(pagePath).href));
  start.bare.push(await timeStart(pathToFileURL(barePath).href));
}
await browser.close();

const line = (name, figures, what) => {
  const ketrim = median(figures.ketrim);
  const bare = median(figures.bare);
  console.log(`${name}: ${ketrim.toFixed(2)} ms against ${bare.toFixed(2)} ms, ratio ${(ketrim / bare).toFixed(2)}`);
  console.log(`  ${what}, medians of ${runs} runs each`);
};
line("web expansion list", expansion, `大天使 LV62サンダルフォン 3身解析 row 13, ${rows.length} rows`);
line("web start-up", start, `load to the filled first lists; the bare page is ${padded.length} bytes, the page ${page.length}`);
const bytes = Buffer.byteLength(page);
console.log(`web page: ${bytes} bytes, ${gzipSync(Buffer.from(page), { level: 9 }).length} bytes gzip-compressed`);
