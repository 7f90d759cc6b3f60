// The page's start in steps: the window's lists and the view on show first,
// marked (ketrim-ready, the moment `make bench` measures), the other views
// after. What stands at the mark is what the page shows once it is ready.
import { test, expect } from "@playwright/test";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

import { windowStates } from "./native.mjs";
import { expectedWindow, open, settled, shownWindow } from "./page_driver.mjs";

const pagePath = process.env.KETRIM_PAGE;

// The window's lists and the view on show as the page shows them, read
// also as the mark is set.
const readAtMark = () => {
  window.ketrimShownStart = () => {
    const select = (label) => document.querySelector(`[aria-label='${label}']`);
    const options = (id) => [...document.getElementById(id).querySelectorAll("[role=option]")].map((o) => o.textContent);
    return {
      races: [...select("合体先の種族").options].map((o) => o.textContent),
      demons: [...select("合体先の悪魔").options].map((o) => o.textContent),
      demon: select("合体先の悪魔").selectedIndex,
      raceCombos: options("race-combos"),
      demonCombos: options("demon-combos"),
      onShow: document.querySelector("main > section.current")?.dataset.section ?? null,
    };
  };
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    // The first, as `make bench` reads it.
    if (name === "ketrim-ready") window.atKetrimReady ??= window.ketrimShownStart();
    return mark(name, ...rest);
  };
};

test("at the start's mark the window's lists and the view on show already stand as the ready page shows them", async ({ browser }) => {
  const addresses = {
    "no request": ["", "demon"],
    "an analysis with a row picked": ["#target=LV58%E3%83%88%E3%83%BC%E3%83%AB&kind=2&row=2", "window"],
    "a demon's view": [`#demon=${encodeURIComponent("コスモゾンビ")}`, "demon"],
    "a plan, another view on show": [`#plan=${encodeURIComponent("コスモゾンビ")}&section=fuse`, "fuse"],
  };
  for (const width of [360, 1280])
    for (const [name, [fragment, onShow]] of Object.entries(addresses)) {
      const context = await browser.newContext({ viewport: { width, height: 900 } });
      const page = await context.newPage();
      await page.addInitScript(readAtMark);
      const { seen } = await open(page, `${pathToFileURL(pagePath).href}${fragment}`);
      await settled(page);
      const atMark = await page.evaluate(() => window.atKetrimReady);
      const ready = await page.evaluate(() => window.ketrimShownStart());
      expect(atMark, `${name}, ${width} px`).toEqual(ready);
      expect(ready.onShow, `${name}, ${width} px`).toBe(onShow);
      expect(ready.demons.length, `${name}, ${width} px`).toBeGreaterThan(0);
      expect(seen.errors, `${name}, ${width} px`).toEqual([]);
      await context.close();
    }
});

test("the lists at the start's mark, with no request, are the native window's first", async ({ page }) => {
  await page.addInitScript(readAtMark);
  await open(page);
  const atMark = await page.evaluate(() => window.atKetrimReady);
  const [first] = windowStates(["race 0"]);
  const expected = expectedWindow(first);
  expect({ demons: atMark.demons, demon: atMark.demon, raceCombos: atMark.raceCombos, demonCombos: atMark.demonCombos }).toEqual({
    demons: expected.targetDemons.rows,
    demon: expected.targetDemons.selected,
    raceCombos: expected.raceCombos.rows,
    demonCombos: expected.demonCombos,
  });
  expect(await shownWindow(page)).toEqual(expected);
});

// A browser decodes and parses ASCII bytes on its fast path: the page and the
// site hold no other, and their Japanese reaches the player as written.
test("the page's bytes are ASCII, and its Japanese text is shown as written", async ({ page }) => {
  for (const file of [pagePath, `${process.env.KETRIM_SITE}/index.html`])
    expect(readFileSync(file).findIndex((byte) => byte > 0x7f), file).toBe(-1);
  const template = readFileSync(new URL("../ketrim.html", import.meta.url), "utf8");
  await open(page, pathToFileURL(pagePath).href);
  expect(await page.title()).toBe(template.match(/<title>(.*)<\/title>/)[1]);
  await expect(page.locator("#window-heading")).toHaveText(template.match(/<h2 id="window-heading"[^>]*>(.*)<\/h2>/)[1]);
  await expect(page.locator("#demon-search-name")).toHaveAttribute("aria-label", "悪魔を探す");
});
