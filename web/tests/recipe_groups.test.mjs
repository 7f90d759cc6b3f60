// A view of many groups read every way a player reads it: as one list, the
// cheapest first; every group opened at once; only the rows holding a typed
// text; and drawn in pieces, with a sign while it is drawn. Each held to
// ketrim-cli's answer, built natively from the same analysis.
import { test, expect } from "@playwright/test";
import { pathToFileURL } from "node:url";

import { cliJson } from "./native.mjs";
import { axeFindings, open, pageWidths, searchButton, section, settled } from "./page_driver.mjs";

const pagePath = process.env.KETRIM_PAGE;
const viewOf = (label) => `${pathToFileURL(pagePath).href}#demon=${encodeURIComponent(label)}`;

// ketrim-cli's rows, each its materials' labels joined as the window joins them.
const joined = (demons) => demons.join("＆");
function cliRows(label, ...options) {
  const answer = cliJson(["recipes", label, ...options]);
  return [answer.two, answer.three].flatMap((kind) => (kind.combinations ?? []).flatMap((combination) => combination.demons.map(joined)));
}
function cliGroups(label) {
  const answer = cliJson(["recipes", label]);
  return [answer.two, answer.three].flatMap((kind) => (kind.combinations ?? []).filter((combination) => combination.demons.length > 0));
}

const tools = (page, where) => page.locator(`${where} .group-tools`);

// The rows a demon's view (or the recipes form) shows in its tables, each
// as its materials' labels joined.
async function shownViewRows(page, where = "#demon-recipes") {
  await settled(page);
  return page.evaluate(
    (where) =>
      [...document.querySelectorAll(`${where} .groups tbody tr`)].map((row) =>
        [...row.querySelectorAll("a")].map((link) => link.textContent.replace(/ \(\d+\)$/, "")).join("＆"),
      ),
    where,
  );
}

const sorted = (rows) => [...rows].sort();

test("as one list, the cheapest first, a view holds every row once, and its first n are what a limit of n keeps", async ({ page }) => {
  test.setTimeout(180_000);
  for (const label of ["LV58トール", "LV25ティング・カット", "LV35テング"]) {
    await open(page, viewOf(label));
    await page.getByRole("article").getByLabel("並べ方").selectOption("level");
    await settled(page);
    await tools(page, "#demon-recipes").getByLabel("安い順に1つの一覧で").check();
    const flat = await shownViewRows(page);
    const every = cliRows(label);
    expect(sorted(flat), label).toEqual(sorted(every));
    // A limit keeps the cheapest: the list's first n, at the least limit,
    // within the view, at every row and one beyond.
    for (const limit of [1, 2, Math.floor(every.length / 3), every.length - 1, every.length, every.length + 1]) {
      if (limit < 1) continue;
      expect(sorted(flat.slice(0, limit)), `${label}, the first ${limit}`).toEqual(
        sorted(cliRows(label, "--sort", "level", "--limit", String(limit))),
      );
    }
  }
});

test("the recipes form's one list is the demon view's, row for row", async ({ page }) => {
  await open(page);
  await page.getByLabel("合体先の種族").selectOption({ label: "妖精" });
  await page.getByLabel("合体先の悪魔").selectOption({ index: 2 });
  const label = await page.getByLabel("合体先の悪魔").evaluate((select) => select.selectedOptions[0].textContent);
  await section(page, "すべての作り方");
  await page.getByRole("button", { name: "作り方を表示" }).click();
  await tools(page, "#recipes").getByLabel("安い順に1つの一覧で").check();
  await settled(page);
  const fromForm = await shownViewRows(page, "#recipes");
  expect(sorted(fromForm)).toEqual(sorted(cliRows(label)));
  await open(page, viewOf(label));
  await tools(page, "#demon-recipes").getByLabel("安い順に1つの一覧で").check();
  expect(await shownViewRows(page)).toEqual(fromForm);
});

test("every group opens and closes at once, each drawing all its rows", async ({ page }) => {
  const label = "LV25ティング・カット";
  await open(page, viewOf(label));
  await settled(page);
  const openAll = tools(page, "#demon-recipes").getByRole("button", { name: "すべて展開" });
  await openAll.click();
  await settled(page);
  const groups = page.locator("#demon-recipes details");
  await expect(groups).toHaveCount(cliGroups(label).length);
  expect(await groups.evaluateAll((all) => all.every((group) => group.open))).toBe(true);
  expect(await shownViewRows(page)).toEqual(cliRows(label));
  await tools(page, "#demon-recipes").getByRole("button", { name: "すべて折りたたむ" }).click();
  expect(await groups.evaluateAll((all) => all.some((group) => group.open))).toBe(false);
});

test("a typed text keeps the groups and rows that hold it, in groups and in one list", async ({ page }) => {
  const label = "LV35テング";
  await open(page, viewOf(label));
  const filter = tools(page, "#demon-recipes").getByLabel("この文字を含む行だけ");
  for (const typed of ["ピクシー", "LV1", "ケルベロス", "ないもの"]) {
    await filter.fill(typed);
    await settled(page);
    const holding = (combination) => combination.demons.map(joined).filter((row) => row.split("＆").some((demon) => demon.includes(typed)));
    const expected = cliGroups(label).filter((combination) => holding(combination).length > 0);
    await expect(page.locator("#demon-recipes summary"), typed).toHaveCount(expected.length);
    const counts = await page.locator("#demon-recipes summary").allTextContents();
    expect(counts.map((summary) => Number(summary.match(/\((\d+)\)$/)[1])), typed).toEqual(expected.map((c) => holding(c).length));
    if (expected.length > 0) {
      await tools(page, "#demon-recipes").getByRole("button", { name: "すべて展開" }).click();
      expect(await shownViewRows(page), typed).toEqual(expected.flatMap(holding));
    }
    await tools(page, "#demon-recipes").getByLabel("安い順に1つの一覧で").check();
    expect(sorted(await shownViewRows(page)), typed).toEqual(sorted(expected.flatMap(holding)));
    await tools(page, "#demon-recipes").getByLabel("安い順に1つの一覧で").uncheck();
  }
});

test("a large view is drawn in pieces under a sign, all of it, and a newer view stops an older one's drawing", async ({ page }) => {
  // What the page marks busy and what its sign says, as it happens.
  await page.addInitScript(() => {
    window.seenBusy = [];
    new MutationObserver((changes) => {
      for (const change of changes)
        if (change.type === "attributes" && change.target.getAttribute("aria-busy") === "true")
          window.seenBusy.push({ id: change.target.id, tag: change.target.tagName, sign: change.target.querySelector(".drawing")?.textContent });
        else for (const added of change.addedNodes) if (added.classList?.contains("drawing")) window.seenBusy.push({ sign: added.textContent });
    }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ["aria-busy"] });
  });
  const label = "LV44コスモゾンビ";
  await open(page, viewOf(label));
  await settled(page);
  const groups = cliGroups(label);
  await expect(page.locator("#demon-recipes summary")).toHaveCount(groups.length);
  const largest = groups.reduce((most, combination) => (combination.demons.length > most.demons.length ? combination : most));
  await page.evaluate((count) => {
    const summary = [...document.querySelectorAll("#demon-recipes summary")].find((shown) => shown.textContent.endsWith(`(${count})`));
    summary.parentElement.open = true;
  }, largest.demons.length);
  expect(await shownViewRows(page)).toEqual(largest.demons.map(joined));
  const seen = await page.evaluate(() => window.seenBusy);
  expect(seen.some((mark) => mark.id === "demon-view")).toBe(true);
  expect(seen.some((mark) => mark.tag === "DETAILS")).toBe(true);
  const signs = seen.filter((mark) => mark.sign !== undefined).map((mark) => mark.sign);
  expect(signs.length).toBeGreaterThan(1);
  expect(new Set(signs)).toEqual(new Set(["表示しています…"]));
  await expect(page.locator(".drawing")).toHaveCount(0);

  // Another view asked for while the large one is drawn shows only its own rows.
  await page.goto("about:blank");
  await open(page, viewOf(label));
  await page.getByLabel("悪魔を探す").fill("LV58トール");
  await searchButton(page).click();
  await settled(page);
  await tools(page, "#demon-recipes").getByRole("button", { name: "すべて展開" }).click();
  expect(await shownViewRows(page)).toEqual(cliRows("LV58トール"));
  await expect(page.locator("#demon-view-heading")).toContainText("LV58トール");

  // An address the view refuses, as soon as the large view is asked for:
  // what it refuses stays said, and nothing of the large view comes after.
  await page.evaluate((large) => {
    document.getElementById("demon-search-name").value = large;
    document.getElementById("demon-search").requestSubmit();
    location.hash = `${location.hash}&max=4e1`;
  }, label);
  await settled(page);
  await expect(page.locator("#demon-message")).toContainText("4e1");
  expect(await page.locator("#demon-recipes, #demon-partners, #demon-plans").evaluateAll((parts) => parts.map((part) => part.children.length))).toEqual([0, 0, 0]);
  await expect(page.locator("#demon-rows")).toHaveText("");
});

// Drawings of 5 ms steps run by the page's own pieces, each step logged by
// its drawing's name: those made behind (`behind`, as [name, steps]) begun
// first, the one the player asks for (`asked` steps, named "asked") 40 ms
// on. `shows` names one made behind whose view comes on show at the asked
// drawing's 21st step.
function drawingsLog(page, plan) {
  return page.evaluate(async ({ behind, asked, shows }) => {
    const log = [];
    const paces = Object.fromEntries(behind.map(([name]) => [name, { behind: true }]));
    function* work(name, count) {
      for (let step = 0; step < count; ++step) {
        for (const until = performance.now() + 5; performance.now() < until; );
        log.push(name);
        if (shows && name === "asked" && step === 20) {
          askFor(paces[shows]);
          log.push("on show");
        }
        yield;
      }
    }
    const part = () => document.createElement("div");
    const drawings = behind.map(([name, count]) => whileDrawing(part(), part(), "", inPieces(work(name, count), undefined, paces[name]), paces[name]));
    await new Promise((resumed) => setTimeout(resumed, 40));
    drawings.push(whileDrawing(part(), part(), "", inPieces(work("asked", asked))));
    await Promise.all(drawings);
    return log;
  }, plan);
}

test("a drawing made ready behind, for a view not on show, waits while one the player asked for is under way", async ({ page }) => {
  await open(page);
  const steps = await drawingsLog(page, { behind: [["behind", 30]], asked: 30 });
  const first = steps.indexOf("asked");
  const last = steps.lastIndexOf("asked");
  expect(steps.slice(0, first)).toContain("behind");
  expect(steps.slice(first, last + 1)).toEqual(Array(30).fill("asked"));
  expect(steps.filter((name) => name === "behind")).toHaveLength(30);
});

test("a drawing made ready behind goes on at once when its view comes on show, and is then waited for as the player's", async ({ page }) => {
  await open(page);
  const steps = await drawingsLog(page, { behind: [["shown", 60], ["other", 30]], asked: 30, shows: "shown" });
  const first = steps.indexOf("asked");
  const onShow = steps.indexOf("on show");
  expect(steps.slice(first, onShow)).toEqual(Array(21).fill("asked"));
  expect(steps.slice(onShow, steps.lastIndexOf("asked"))).toContain("shown");
  // The other, still behind, waits for the one now on show as for the player's.
  expect(steps.slice(onShow, steps.lastIndexOf("shown"))).not.toContain("other");
  expect(steps.filter((name) => name === "shown")).toHaveLength(60);
});

// A closed group far from the screen is not laid out; it stands as tall as
// it will once laid out, so that nothing below moves as groups come near
// (a tap aimed at a partner's row would land on another).
test("a closed group not yet laid out stands as tall as it does laid out, at 360 and 1280 px", async ({ browser }) => {
  for (const width of [360, 1280]) {
    const context = await browser.newContext({ viewport: { width, height: 800 } });
    const page = await context.newPage();
    await open(page, viewOf("トラルテクトリ"));
    await settled(page);
    const heights = await page.evaluate(() => {
      const groups = [...document.querySelectorAll("#demon-recipes details:not([open])")];
      const standing = groups.map((group) => group.getBoundingClientRect().height);
      for (const group of groups) group.style.contentVisibility = "visible";
      return groups.map((group, at) => [standing[at], group.getBoundingClientRect().height]);
    });
    expect(heights.length, `${width} px`).toBeGreaterThan(20);
    for (const [standing, laidOut] of heights) expect(standing, `${width} px`).toBeCloseTo(laidOut, 1);
    await context.close();
  }
});

test("at 360 px the one list and the group tools stay within the screen, at the default font and a 24 px one", async ({ page, context }) => {
  test.setTimeout(180_000);
  await page.setViewportSize({ width: 360, height: 800 });
  const browserSide = await context.newCDPSession(page);
  for (const fontSize of [16, 24]) {
    await browserSide.send("Page.setFontSizes", { fontSizes: { standard: fontSize } });
    for (const label of ["LV25ティング・カット", "LV35テング"]) {
      await open(page, viewOf(label));
      await settled(page);
      await tools(page, "#demon-recipes").getByLabel("この文字を含む行だけ").fill("LV");
      await tools(page, "#demon-recipes").getByLabel("安い順に1つの一覧で").check();
      await settled(page);
      expect(await page.locator("#demon-recipes .groups tbody tr").count()).toBeGreaterThan(0);
      const widths = await pageWidths(page);
      expect(widths.page, `${label}, ${fontSize} px`).toBeLessThanOrEqual(widths.screen);
    }
  }
});

test("at 360 px a link focused in a recipe's, a partner's or the demon list's row shows its focus ring on every side", async ({ page }) => {
  await page.setViewportSize({ width: 360, height: 800 });
  const shown = async (address) => {
    await open(page, address);
    await settled(page);
  };
  const demonView = async () => {
    await shown(viewOf("LV58トール"));
    await tools(page, "#demon-recipes").getByRole("button", { name: "すべて展開" }).click();
    await settled(page);
  };
  const cases = [
    ["#demon-recipes table.recipes tbody tr", demonView],
    ["#demon-partners table.partners tbody tr", async () => {}],
    ["#demon-list tbody tr:not(.group)", () => shown(`${pathToFileURL(pagePath).href}#section=list`)],
  ];
  for (const [rows, opened] of cases) {
    await opened();
    // The row's first link, at the row's own edge.
    const link = page.locator(`${rows} a`).first();
    await link.scrollIntoViewIfNeeded();
    await page.keyboard.press("Shift");
    await link.focus();
    const ring = await link.evaluate((shown) => {
      const style = getComputedStyle(shown);
      const box = shown.getBoundingClientRect();
      const out = parseFloat(style.outlineOffset) + parseFloat(style.outlineWidth) / 2;
      return {
        visible: shown.matches(":focus-visible"),
        color: style.outlineColor.match(/\d+/g).slice(0, 3).map(Number),
        sides: {
          left: [box.left - out, box.top + box.height / 2],
          right: [box.right + out, box.top + box.height / 2],
          top: [box.left + box.width / 2, box.top - out],
          bottom: [box.left + box.width / 2, box.bottom + out],
        },
      };
    });
    expect(ring.visible, rows).toBe(true);
    const shot = (await page.screenshot({ scale: "css" })).toString("base64");
    const colors = await page.evaluate(
      async ({ shot, sides }) => {
        const picture = await createImageBitmap(new Blob([Uint8Array.from(atob(shot), (each) => each.charCodeAt(0))], { type: "image/png" }));
        const canvas = document.createElement("canvas");
        canvas.width = picture.width;
        canvas.height = picture.height;
        const drawn = canvas.getContext("2d");
        drawn.drawImage(picture, 0, 0);
        return Object.fromEntries(Object.entries(sides).map(([side, [x, y]]) => [side, [...drawn.getImageData(Math.floor(x), Math.floor(y), 1, 1).data.slice(0, 3)]]));
      },
      { shot, sides: ring.sides },
    );
    for (const [side, color] of Object.entries(colors))
      expect(Math.max(...color.map((channel, at) => Math.abs(channel - ring.color[at]))), `${rows}, ${side}: ${color} against ${ring.color}`).toBeLessThan(40);
  }
});

test("axe-core finds no violation in the group tools and the one list, light and dark, at 360 and 1280 px", async ({ browser }) => {
  test.setTimeout(360_000);
  for (const colorScheme of ["light", "dark"])
    for (const width of [360, 1280]) {
      const context = await browser.newContext({ colorScheme, viewport: { width, height: 900 } });
      const page = await context.newPage();
      // Two-body and three-body rows in one list: a pair's row has a cell without a demon.
      await open(page, viewOf("LV7ボディコニアン"));
      await settled(page);
      await tools(page, "#demon-recipes").getByRole("button", { name: "すべて展開" }).click();
      await settled(page);
      const inGroups = await axeFindings(page);
      expect(inGroups.violations, `${colorScheme}, ${width} px, in groups`).toEqual([]);
      await tools(page, "#demon-recipes").getByLabel("安い順に1つの一覧で").check();
      await settled(page);
      const asOne = await axeFindings(page);
      expect(asOne.violations, `${colorScheme}, ${width} px, as one list`).toEqual([]);
      await context.close();
    }
});
