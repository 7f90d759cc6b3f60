// The page's figures, each beside a yardstick measured in the same Chromium
// in the same run, taken in turns: the expansion list against a bare page
// that puts the same rows into the same kind of list, start-up against a
// bare page of the same size that fills the same first lists from rows made
// beforehand, a demon's view opened by its address against a bare page of the
// same size that shows the same groups and rows in the same kind of tables,
// the start-up and the view again as on a phone (360 px, the processor four
// times slower) with the longest task of each, the demon list filtered as a
// name is typed against a bare page that moves the same rows, the chart's
// address against a bare page of the same size that draws the same triangle,
// and the page's size.
//   KETRIM_PAGE=... KETRIM_WINDOW_ORACLE=... KETRIM_CLI=... node web/bench/page_bench.mjs
// (RUNS=N for another number of runs of the desktop lines than 31, 0 for
// none; PHONE_RUNS=N for another number of the phone lines' than 11)
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const pagePath = process.env.KETRIM_PAGE;
const page = readFileSync(pagePath, "utf8");
const runs = Number(process.env.RUNS ?? 31);

function median(samples) {
  return [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)];
}

function windowStates(actions) {
  const out = execFileSync(process.env.KETRIM_WINDOW_ORACLE, [], { input: actions.join("\n") + "\n", encoding: "utf8" });
  return out.trim().split("\n").map((line) => JSON.parse(line));
}

const style = page.match(/<style>([\s\S]*?)<\/style>/)[1];

// A page of the given lists and the page's own style, nothing else, in
// ASCII bytes as the page is written: markup with character references,
// script with escapes.
const inMarkup = (text) => text.replace(/[^\x00-\x7f]/gu, (character) => `&#${character.codePointAt(0)};`);
const inScript = (text) => text.replace(/[^\x00-\x7f]/g, (unit) => `\\u${unit.charCodeAt(0).toString(16).padStart(4, "0")}`);
function barePage(body, script, padding = "") {
  return `<!doctype html><html lang="ja"><head><meta charset="utf-8"><style>${style}</style></head><body>${inMarkup(body)}` +
    `<script type="text/plain">${padding}</script><script>${inScript(script)}</script></body></html>`;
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

// The controls found by their ids: once Playwright has looked for an element
// by its role, setting an attribute in that document takes three times as
// long, and the bare page is never looked at so.
async function timeKetrimExpansion() {
  await tab.goto(pathToFileURL(pagePath).href);
  await tab.locator("body[data-ready=true]").waitFor();
  await tab.locator("#target-race").selectOption({ index: 17 });
  await tab.locator("#target-demon").selectOption({ index: 3 });
  await tab.locator("#analyse-three").click();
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

// Each navigation timed from a blank page, so that the teardown of the page
// measured before it counts in neither's time.
async function timeStart(url, on = tab) {
  await on.goto("about:blank");
  await on.goto(url);
  await on.locator("body[data-ready=true]").waitFor();
  return on.evaluate(() => performance.getEntriesByName("ketrim-ready")[0].startTime);
}

const barePath = `${process.env.TMPDIR || "/tmp"}/ketrim-bare-start.html`;
(await import("node:fs")).writeFileSync(barePath, padded);

// A demon's view: from the start of navigation to its address to every group
// listed and the largest group's rows drawn. The same watcher, in both pages,
// opens the largest group as soon as the groups stand (where the page marks a
// part busy while it draws it, once it is no longer), and marks the time once
// its rows are drawn and laid out. Only there: an observer of every change
// would slow every other line's pages.
const viewAddress = `${pathToFileURL(pagePath).href}#demon=${encodeURIComponent("コスモゾンビ")}`;
const bareViewPath = `${process.env.TMPDIR || "/tmp"}/ketrim-bare-view.html`;
const viewAddresses = [viewAddress, pathToFileURL(bareViewPath).href];
const watchView = (addresses) => {
  if (!addresses.includes(location.href)) return;
  const busy = (part) => part.getAttribute("aria-busy") === "true";
  let largest = null;
  // The group's toggle comes in a task of its own after it is opened: till
  // then its rows are not even begun.
  let toggled = false;
  const watcher = new MutationObserver(() => {
    if (largest) {
      if (!toggled || busy(largest)) return;
      watcher.disconnect();
      void document.body.offsetHeight;
      performance.mark("ketrim-view-opened");
      return;
    }
    // Looked at cheaply first: the watcher runs after every piece the page draws.
    if (!document.querySelector("#demon-recipes details") || document.querySelector("#demon-recipes .recipe-groups[aria-busy=true]")) return;
    const groups = [...document.querySelectorAll("#demon-recipes details")];
    const rowsOf = (group) => Number(group.querySelector("summary").textContent.match(/\((\d+)\)$/)[1]);
    largest = groups.reduce((most, group) => (rowsOf(group) > rowsOf(most) ? group : most));
    largest.addEventListener("toggle", () => {
      toggled = true;
      if (busy(largest)) return;
      watcher.disconnect();
      void document.body.offsetHeight;
      performance.mark("ketrim-view-opened");
    });
    largest.open = true;
  });
  watcher.observe(document, { childList: true, subtree: true, attributes: true, attributeFilter: ["aria-busy"] });
};
// The browser's own long tasks, from the start of each navigation.
const watchLongTasks = () => {
  window.ketrimLongTasks = [];
  new PerformanceObserver((list) => window.ketrimLongTasks.push(...list.getEntries().map((task) => task.duration))).observe({
    type: "longtask",
    buffered: true,
  });
};
await tab.addInitScript(watchView, viewAddresses);

async function timeView(url, on = tab) {
  await on.goto("about:blank");
  await on.goto(url);
  await on.waitForFunction(() => performance.getEntriesByName("ketrim-view-opened").length > 0);
  return on.evaluate(() => performance.getEntriesByName("ketrim-view-opened")[0].startTime);
}

await timeView(viewAddress);
// What the page showed, read back to make the bare page of: each kind's line,
// each group's summary, the largest group's rows and the partners.
const shownView = await tab.evaluate(() => {
  const labelOf = (cell) => cell.querySelector("a")?.textContent ?? cell.textContent;
  const rowsOf = (table) => [...table.tBodies[0].rows].map((row) => [...row.cells].map(labelOf));
  return {
    parts: [...document.querySelector("#demon-recipes .groups").children].map((part) =>
      part.tagName === "DETAILS"
        ? { summary: part.querySelector("summary").textContent, rows: part.open ? rowsOf(part.querySelector("table")) : null }
        : { line: part.textContent },
    ),
    // Each table's head, its class and its cells' classes, as the page has them.
    ...Object.fromEntries(
      [["recipesTable", document.querySelector("#demon-recipes details[open] table")], ["partnersTable", document.querySelector("#demon-partners table")]].map(
        ([name, table]) => [
          name,
          {
            head: [...table.tHead.rows[0].cells].map((cell) => cell.textContent),
            className: table.className,
            cellClasses: [...table.tBodies[0].rows[0].cells].map((cell) => cell.className),
            linked: [...table.tBodies[0].rows[0].cells].map((cell) => cell.querySelector("a") !== null),
            buttons: [...table.tBodies[0].rows[0].cells].map((cell) => cell.querySelector("button")?.textContent ?? null),
          },
        ],
      ),
    ),
    partners: rowsOf(document.querySelector("#demon-partners table")),
  };
});
const largestRows = shownView.parts.find((part) => part.rows)?.rows ?? [];
const bareView = barePage(
  '<article id="demon-view"><div id="demon-recipes"><div class="recipe-groups"><div class="groups"></div></div></div><div id="demon-partners"></div></article>',
  `const view = ${JSON.stringify(shownView)};
  const link = (label) => {
    const made = document.createElement("a");
    made.textContent = label;
    made.className = "demon";
    made.href = "#demon=" + encodeURIComponent(label);
    made.addEventListener("click", () => {});
    return made;
  };
  const table = ({ head, className, cellClasses, linked, buttons }, rows) => {
    const made = document.createElement("table");
    made.className = className;
    const top = made.createTHead().insertRow();
    for (const name of head) {
      const cell = document.createElement("th");
      cell.textContent = name;
      cell.scope = "col";
      top.append(cell);
    }
    const body = made.createTBody();
    for (const row of rows) {
      const line = body.insertRow();
      row.forEach((label, at) => {
        const cell = line.insertCell();
        cell.className = cellClasses[at] ?? "";
        if (linked[at]) cell.append(link(label));
        else if (buttons[at] === null) cell.textContent = label;
        if (buttons[at] !== null) {
          const button = document.createElement("button");
          button.textContent = buttons[at];
          button.addEventListener("click", () => {});
          cell.append(...(linked[at] ? [" "] : []), button);
        }
      });
    }
    return made;
  };
  document.querySelector("#demon-recipes .groups").replaceChildren(...view.parts.map((part) => {
    if (part.line !== undefined) {
      const line = document.createElement("h4");
      line.textContent = part.line;
      return line;
    }
    const group = document.createElement("details");
    const summary = document.createElement("summary");
    summary.textContent = part.summary;
    group.append(summary);
    let drawn = false;
    group.addEventListener("toggle", () => {
      if (!group.open || drawn) return;
      drawn = true;
      group.append(table(view.recipesTable, part.rows ?? []));
    });
    return group;
  }));
  document.getElementById("demon-partners").replaceChildren(table(view.partnersTable, view.partners));`,
);
const paddedView = bareView.replace('<script type="text/plain">', '<script type="text/plain">' + "x".repeat(Math.max(0, page.length - bareView.length)));
(await import("node:fs")).writeFileSync(bareViewPath, paddedView);

// The demon list: every demon listed, then a name typed a character at a
// time and cleared, each step laid out; against a bare page that moves the
// same rows into the same groups, read back from the page at each step.
const listSteps = ["じ", "じゃ", "じゃっ", "じゃっく", ""];
const listAddress = `${pathToFileURL(pagePath).href}#section=list`;

function shownGroups() {
  // The groups and rows on show: the page keeps the others placed, hidden.
  return [...document.querySelectorAll("#demon-list tbody")].filter((body) => body.checkVisibility()).map((body) => ({
    race: body.querySelector("tr.group")?.textContent ?? null,
    // Each row's cells as the page has them: text, class, and the marks' own spans.
    rows: [...body.querySelectorAll("tr:not(.group)")].filter((row) => row.checkVisibility()).map((row) => ({
      className: row.className,
      cells: [...row.cells].map((cell) => ({
        text: cell.textContent,
        className: cell.className,
        marks: [...cell.querySelectorAll("span.mark")].map((mark) => [mark.className, mark.textContent]),
      })),
    })),
  }));
}

async function timeKetrimList() {
  await tab.goto("about:blank");
  await tab.goto(listAddress);
  await tab.locator("body[data-ready=true]").waitFor();
  return tab.evaluate((steps) => {
    const name = document.getElementById("list-name");
    const start = performance.now();
    for (const typed of steps) {
      name.value = typed;
      name.dispatchEvent(new Event("input", { bubbles: true }));
      void document.body.offsetHeight;
    }
    return performance.now() - start;
  }, listSteps);
}

await tab.goto(listAddress);
await tab.locator("body[data-ready=true]").waitFor();
const listed = [];
for (const typed of listSteps) {
  await tab.getByLabel("名前で絞り込む").fill(typed);
  listed.push(await tab.evaluate(shownGroups));
}
const everyRow = listed.at(-1).flatMap((group) => group.rows);
const bareList = barePage(
  '<table id="demon-list" class="demon-list"><thead><tr><th>悪魔</th><th>種族</th><th>レベル</th><th>印</th><th>手持ち</th></tr></thead></table>',
  `const rows = new Map(${JSON.stringify(everyRow.map((row) => [row.cells[0].text, row]))}.map(([label, { className, cells }]) => {
    const row = document.createElement("tr");
    row.className = className;
    cells.forEach(({ text, className, marks }, at) => {
      const cell = row.insertCell();
      cell.className = className;
      if (at === 0) {
        const link = document.createElement("a");
        link.textContent = text;
        link.className = "demon";
        link.href = "#demon=" + encodeURIComponent(text);
        link.addEventListener("click", () => {});
        cell.append(link);
      } else if (at === 4) {
        const button = document.createElement("button");
        button.textContent = text;
        button.addEventListener("click", () => {});
        cell.append(button);
      } else if (marks.length > 0) {
        for (const [className, text] of marks) {
          const mark = document.createElement("span");
          mark.className = className;
          mark.textContent = text;
          cell.append(mark);
        }
      } else cell.textContent = text;
    });
    return [label, row];
  }));
  const table = document.getElementById("demon-list");
  window.show = (groups) => {
    table.replaceChildren(table.tHead, ...groups.map((group) => {
      const body = document.createElement("tbody");
      if (group.race !== null) {
        const head = document.createElement("tr");
        const cell = document.createElement("th");
        cell.colSpan = 5;
        const link = document.createElement("a");
        link.textContent = group.race;
        link.className = "demon";
        link.href = "#race=" + encodeURIComponent(group.race);
        cell.append(link);
        head.append(cell);
        body.append(head);
      }
      for (const row of group.rows) body.append(rows.get(row.cells[0].text));
      return body;
    }));
  };
  show(${JSON.stringify(listed.at(-1))});`,
);
const bareListPath = `${process.env.TMPDIR || "/tmp"}/ketrim-bare-list.html`;
(await import("node:fs")).writeFileSync(bareListPath, bareList);

async function timeBareList() {
  await tab.goto(pathToFileURL(bareListPath).href);
  return tab.evaluate((steps) => {
    const start = performance.now();
    for (const groups of steps) {
      show(groups);
      void document.body.offsetHeight;
    }
    return performance.now() - start;
  }, listed);
}

// The chart: from the start of navigation to its address to the whole
// triangle laid out, against a bare page of the same size that draws the same
// triangle of links. The same watcher in both marks the time, only there.
const chartAddress = `${pathToFileURL(pagePath).href}#section=chart`;
const bareChartPath = `${process.env.TMPDIR || "/tmp"}/ketrim-bare-chart.html`;
await tab.addInitScript((addresses) => {
  if (!addresses.includes(location.href)) return;
  const watcher = new MutationObserver(() => {
    const body = document.querySelector("#chart-table tbody");
    if (!body || body.rows.length === 0) return;
    watcher.disconnect();
    void document.body.offsetHeight;
    performance.mark("ketrim-chart-drawn");
  });
  watcher.observe(document, { childList: true, subtree: true });
}, [chartAddress, pathToFileURL(bareChartPath).href]);
async function timeChart(url) {
  await tab.goto("about:blank");
  await tab.goto(url);
  await tab.waitForFunction(() => performance.getEntriesByName("ketrim-chart-drawn").length > 0);
  return tab.evaluate(() => performance.getEntriesByName("ketrim-chart-drawn")[0].startTime);
}
await timeChart(chartAddress);
const shownChart = await tab.evaluate(() => {
  const table = document.getElementById("chart-table");
  return {
    columns: [...table.tHead.rows[0].cells].slice(1).map((cell) => cell.textContent),
    // A cell that makes nothing as the page has it: its class, its hidden words.
    rows: [...table.tBodies[0].rows].map((row) =>
      [...row.cells].map((cell) => (cell.querySelector("a") ? cell.textContent : { className: cell.className, hidden: cell.textContent })),
    ),
  };
});
const bareChart = barePage(
  '<section><div class="chart-wide"><table id="chart-table" class="chart"></table></div></section>',
  `const chart = ${JSON.stringify(shownChart)};
  const table = document.getElementById("chart-table");
  const link = (text) => {
    const made = document.createElement("a");
    made.textContent = text;
    made.className = "demon";
    made.href = "#pair=" + encodeURIComponent(text);
    made.addEventListener("click", () => {});
    return made;
  };
  const head = table.createTHead().insertRow();
  head.append(document.createElement("td"));
  for (const race of chart.columns) {
    const cell = document.createElement("th");
    cell.textContent = race;
    head.append(cell);
  }
  const body = document.createElement("tbody");
  for (const [race, ...cells] of chart.rows) {
    const row = body.insertRow();
    const rowHead = document.createElement("th");
    rowHead.append(link(race));
    row.append(rowHead);
    for (const cell of cells) {
      const made = row.insertCell();
      if (typeof cell === "string") made.append(link(cell));
      else {
        made.className = cell.className;
        const hidden = document.createElement("span");
        hidden.className = "hidden-text";
        hidden.textContent = cell.hidden;
        made.append(hidden);
      }
    }
  }
  table.append(body);`,
);
const paddedChart = bareChart.replace('<script type="text/plain">', '<script type="text/plain">' + "x".repeat(Math.max(0, page.length - bareChart.length)));
(await import("node:fs")).writeFileSync(bareChartPath, paddedChart);

const demonList = { ketrim: [], bare: [] };
const wholeChart = { ketrim: [], bare: [] };
const expansion = { ketrim: [], bare: [] };
const start = { ketrim: [], bare: [] };
const view = { ketrim: [], bare: [] };
for (let run = 0; run < runs; ++run) {
  expansion.ketrim.push(await timeKetrimExpansion());
  expansion.bare.push(await timeBareExpansion());
  start.ketrim.push(await timeStart(pathToFileURL(pagePath).href));
  start.bare.push(await timeStart(pathToFileURL(barePath).href));
  view.ketrim.push(await timeView(viewAddress));
  view.bare.push(await timeView(pathToFileURL(bareViewPath).href));
  demonList.ketrim.push(await timeKetrimList());
  demonList.bare.push(await timeBareList());
  wholeChart.ketrim.push(await timeChart(chartAddress));
  wholeChart.bare.push(await timeChart(pathToFileURL(bareChartPath).href));
}

// The same start-up and view on a phone: 360 px wide, its processor four
// times slower, each run's longest task from the browser's own timeline.
const phoneRuns = Number(process.env.PHONE_RUNS ?? 11);
const phone = await browser.newContext({ viewport: { width: 360, height: 800 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
const phoneTab = await phone.newPage();
await phoneTab.addInitScript(watchView, viewAddresses);
await phoneTab.addInitScript(watchLongTasks);
await (await phone.newCDPSession(phoneTab)).send("Emulation.setCPUThrottlingRate", { rate: 4 });
const longest = async () => {
  // Tasks still under way when the mark was set end within a moment.
  await phoneTab.waitForTimeout(500);
  return phoneTab.evaluate(() => Math.max(0, ...window.ketrimLongTasks));
};
const phoneStart = { ketrim: [], bare: [], ketrimTask: [], bareTask: [] };
const phoneView = { ketrim: [], bare: [], ketrimTask: [], bareTask: [] };
for (let run = 0; run < phoneRuns; ++run) {
  phoneStart.ketrim.push(await timeStart(pathToFileURL(pagePath).href, phoneTab));
  phoneStart.ketrimTask.push(await longest());
  phoneStart.bare.push(await timeStart(pathToFileURL(barePath).href, phoneTab));
  phoneStart.bareTask.push(await longest());
  phoneView.ketrim.push(await timeView(viewAddress, phoneTab));
  phoneView.ketrimTask.push(await longest());
  phoneView.bare.push(await timeView(pathToFileURL(bareViewPath).href, phoneTab));
  phoneView.bareTask.push(await longest());
}
await browser.close();

const line = (name, figures, what, count = runs) => {
  const ketrim = median(figures.ketrim);
  const bare = median(figures.bare);
  console.log(`${name}: ${ketrim.toFixed(2)} ms against ${bare.toFixed(2)} ms, ratio ${(ketrim / bare).toFixed(2)}`);
  console.log(`  ${what}, medians of ${count} runs each`);
  if (figures.ketrimTask)
    console.log(
      `  longest task: ${median(figures.ketrimTask).toFixed(0)} ms (at most ${Math.max(...figures.ketrimTask).toFixed(0)}) ` +
        `against ${median(figures.bareTask).toFixed(0)} ms (at most ${Math.max(...figures.bareTask).toFixed(0)})`,
    );
};
if (runs > 0) {
  line("web expansion list", expansion, `大天使 LV62サンダルフォン 3身解析 row 13, ${rows.length} rows`);
  line("web start-up", start, `load to the filled first lists; the bare page is ${padded.length} bytes, the page ${page.length}`);
  line("web demon view", view, `コスモゾンビ's address to every group listed and its largest (${largestRows.length} rows) opened, ` +
    `with ${shownView.partners.length} partners`);
}
if (phoneRuns > 0) {
  line("web phone start-up", phoneStart, "360 px, 4x CPU throttling, load to the filled first lists", phoneRuns);
  line("web phone view", phoneView, `360 px, 4x CPU throttling, コスモゾンビ's address to every group listed and its largest opened`, phoneRuns);
}
if (runs > 0) {
  line("web demon list", demonList, `all ${everyRow.length} demons listed, then ${listSteps.slice(0, -1).join(", ")} typed and cleared, each laid out; goal 1.2 at most`);
  line("web chart", wholeChart, `the chart's address to the whole triangle of ${shownChart.rows.length} rows laid out; goal 1.2 at most`);
}
const bytes = Buffer.byteLength(page);
console.log(`web page: ${bytes} bytes, ${gzipSync(Buffer.from(page), { level: 9 }).length} bytes gzip-compressed`);
