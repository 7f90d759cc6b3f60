// What the tests of the demon list, the chart and a race's view read of the
// page: demons by the label their links lead to, as the analysis names them.
import { pathToFileURL } from "node:url";
import { expect } from "@playwright/test";
import { axeFindings, open, pageWidths } from "./page_driver.mjs";

export const pageUrl = (fragment = "") => `${pathToFileURL(process.env.KETRIM_PAGE).href}${fragment}`;

// The label a link to a demon's view names, from its address.
export function linkedLabels(page, selector) {
  return page.locator(selector).evaluateAll((links) => links.map((link) => new URLSearchParams(new URL(link.href).hash.slice(1)).get("demon")));
}

// The list's groups as shown: each its heading (none as one list) and its
// demons; rows the page keeps but does not show are not read.
export function shownList(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll("#demon-list tbody")]
      .filter((body) => body.checkVisibility())
      .map((body) => ({
        race: body.querySelector("tr.group")?.textContent ?? null,
        demons: [...body.querySelectorAll("tr:not(.group)")]
          .filter((row) => row.checkVisibility())
          .map((row) => new URLSearchParams(new URL(row.querySelector("td:first-child a").href).hash.slice(1)).get("demon")),
      })),
  );
}

// axe-core on each state, light and dark, at phone and desktop width.
export async function expectAxeClean(browser, states) {
  for (const colorScheme of ["light", "dark"])
    for (const width of [360, 1280])
      for (const [state, { fragment, then }] of Object.entries(states)) {
        const context = await browser.newContext({ colorScheme, viewport: { width, height: 900 } });
        const page = await context.newPage();
        await open(page, pageUrl(fragment));
        if (then) await then(page);
        const found = await axeFindings(page);
        const violations = found.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).slice(0, 3).join(", ")}`);
        expect(violations, `${state}, ${colorScheme}, ${width} px`).toEqual([]);
        await context.close();
      }
}

// Nothing wider than a 360 px screen, at the browser's default font and a 24 px one.
export async function expectNoWiderThanPhone(page, context, fragments) {
  await page.setViewportSize({ width: 360, height: 800 });
  const browserSide = await context.newCDPSession(page);
  for (const fontSize of [16, 24]) {
    await browserSide.send("Page.setFontSizes", { fontSizes: { standard: fontSize } });
    for (const [name, fragment] of Object.entries(fragments)) {
      await open(page, pageUrl(fragment));
      const widths = await pageWidths(page);
      expect(widths.page, `${name}, ${fontSize} px`).toBeLessThanOrEqual(widths.screen);
    }
  }
}

// Each address opened in a page of its own shows what `read` read there.
export async function expectSameInNewTab(context, visited, read) {
  const other = await context.newPage();
  for (const { url, shown } of visited) {
    await other.goto("about:blank");
    await other.goto(url);
    await other.locator("body[data-ready=true]").waitFor();
    expect(await read(other), url).toEqual(shown);
  }
  await other.close();
}
