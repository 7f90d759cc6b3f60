// The race chart against fuse() as ketrim-cli gives it, a demon of each race
// drawn from a seeded sample, and each cell's demon combinations against the
// window's answer for that row; on a phone one race's row at a time.
import { expect, test } from "@playwright/test";
import { cliJson, seeded, windowStates } from "./native.mjs";
import { open, searchButton, section, watch } from "./page_driver.mjs";
import { expectAxeClean, expectNoWiderThanPhone, expectSameInNewTab, linkedLabels, pageUrl } from "./browse_driver.mjs";

const seed = Number(process.env.KETRIM_WEB_SEED || 20261220);
const groups = cliJson(["demons"]);
const races = groups.map((group) => group.race);
const levelOf = Object.fromEntries(groups.flatMap((group) => group.demons.map((demon) => [demon.label, demon.level])));

// What a demon of each race, drawn, fuses into: its race, or null.
function fusedRaces(pick) {
  const made = new Map();
  for (let first = 0; first < races.length; ++first)
    for (let second = 0; second < first; ++second) {
      const demonOf = (race) => groups[race].demons[pick(groups[race].demons.length)].label;
      made.set(`${races[first]}:${races[second]}`, cliJson(["fuse", demonOf(first), demonOf(second)]).race);
    }
  return (first, second) => (made.has(`${first}:${second}`) ? made.get(`${first}:${second}`) : made.get(`${second}:${first}`));
}

// The triangle as shown: each row's race and its cells, a result or null.
function shownTriangle(page) {
  return page.evaluate(() => {
    const table = document.getElementById("chart-table");
    const columns = [...table.tHead.rows[0].cells].slice(1).map((cell) => cell.textContent);
    const rows = [...table.tBodies[0].rows].map((row) => ({
      race: row.cells[0].textContent,
      cells: [...row.cells].slice(1).map((cell) => cell.querySelector("a")?.textContent ?? null),
    }));
    return { columns, rows };
  });
}

function shownPhoneRow(page) {
  return page.locator("#chart-row tbody tr").evaluateAll((rows) => rows.map((row) => [row.cells[0].textContent, row.cells[1].querySelector("a")?.textContent ?? null]));
}

test("every cell of the chart, wide and by race on a phone, is what fuse makes of a demon of each race", async ({ page }) => {
  test.setTimeout(180_000);
  const made = fusedRaces(seeded(seed + 41));
  await open(page);
  const triangle = await shownTriangle(page);
  expect(triangle.columns).toEqual(races.slice(0, -1));
  expect(triangle.rows.map((row) => row.race)).toEqual(races.slice(1));
  for (const [index, { race, cells }] of triangle.rows.entries())
    expect(cells, race).toEqual(races.slice(0, index + 1).map((partner) => made(race, partner)));
  // Some cells make a race and some make none: both are told apart.
  expect(triangle.rows.flatMap((row) => row.cells)).toContain(null);

  await page.setViewportSize({ width: 360, height: 800 });
  await section(page, "合体表");
  await expect(page.locator("#chart-table")).toBeHidden();
  for (const race of races) {
    await page.getByLabel("表の種族").selectOption({ label: race });
    expect(await shownPhoneRow(page), race).toEqual(races.filter((partner) => partner !== race).map((partner) => [partner, made(race, partner)]));
  }
});

// The pair's combinations for a target, as the window lists them for the row of that pair.
function windowRows(target, first, second) {
  const race = races.indexOf(target.race);
  const slot = groups[race].demons.findIndex((demon) => demon.label === target.label);
  const analysed = windowStates([`race ${race}`, `demon ${slot}`, "two"]).at(-1);
  const row = analysed.raceCombos.rows.findIndex((shown) => shown === `${first}＆${second}` || shown === `${second}＆${first}`);
  expect(row, `${first}＆${second}`).toBeGreaterThanOrEqual(0);
  return windowStates([`race ${race}`, `demon ${slot}`, "two", `pick ${row}`]).at(-1).demonCombos.rows.map((shown) => shown.split("＆"));
}

test("a cell opens its result race's demons, and for a picked demon the window's rows for that pair; its address opens anew, Back and a reload", async ({ page, context }) => {
  test.setTimeout(180_000);
  await open(page);
  const pick = seeded(seed + 43);
  const cells = page.locator("#chart-table td a");
  const count = await cells.count();
  const visited = [];
  const shownPair = async (shown) => ({
    heading: await shown.locator("#chart-pair-heading").textContent(),
    demons: await linkedLabels(shown, "#chart-pair-demons a"),
    rows: await shown.locator("#chart-pair-rows tbody tr").evaluateAll((rows) =>
      rows.map((row) => [...row.querySelectorAll("a")].map((link) => new URLSearchParams(new URL(link.href).hash.slice(1)).get("demon")).concat(row.cells[2].textContent)),
    ),
  });
  for (let step = 0; step < 6; ++step) {
    const cell = cells.nth(pick(count));
    const result = await cell.textContent();
    const [first, second] = await cell.evaluate((link) => {
      const row = link.closest("tr");
      return [row.cells[0].textContent, link.closest("table").tHead.rows[0].cells[link.closest("td").cellIndex].textContent];
    });
    await cell.click();
    await expect(page.locator("#chart-pair-heading")).toBeFocused();
    await expect(page.locator("#chart-pair-heading")).toContainText(first);
    await expect(page.locator("#chart-pair-heading")).toContainText(result);
    const resultDemons = groups[races.indexOf(result)].demons;
    expect(await linkedLabels(page, "#chart-pair-demons a")).toEqual(resultDemons.map((demon) => demon.label));
    const target = { race: result, label: resultDemons[pick(resultDemons.length)].label };
    await page.getByLabel("組み合わせを見る悪魔").selectOption({ label: target.label });
    const expected = windowRows(target, first, second).map((pair) => [...pair, String(levelOf[pair[0]] + levelOf[pair[1]])]);
    expect((await shownPair(page)).rows, `${first}＆${second} → ${target.label}`).toEqual(expected);
    visited.push({ url: await page.evaluate(() => location.href), shown: await shownPair(page) });
  }
  await expectSameInNewTab(context, visited, shownPair);
  const backTo = Math.max(0, visited.length - 4);
  for (let at = visited.length - 2; at >= backTo; --at) {
    // Back goes by cells: the demon picked in a cell is the same step as the cell.
    await page.goBack();
    expect(await shownPair(page), visited[at].url).toEqual(visited[at].shown);
  }
  await page.reload();
  await page.locator("body[data-ready=true]").waitFor();
  expect(await shownPair(page)).toEqual(visited[backTo].shown);
});

test("the triangle's cells are one stop for the keyboard, each arrow going to the next cell that way that opens a pair", async ({ page }) => {
  await open(page);
  await page.locator("#chart-table td a").first().focus();
  // Where focus is, and whether the arrow went as far as the next cell with a link that way, or stayed at the edge.
  const focused = () => page.evaluate(() => {
    const cell = document.activeElement.closest("td");
    return [cell.parentElement.sectionRowIndex, cell.cellIndex];
  });
  const nextWithLink = (from, [down, across]) =>
    page.evaluate(([[row, column], [down, across]]) => {
      const body = document.getElementById("chart-table").tBodies[0];
      for (let r = row + down, c = column + across; body.rows[r]?.cells[c]?.tagName === "TD"; r += down, c += across)
        if (body.rows[r].cells[c].querySelector("a")) return [r, c];
      return [row, column];
    }, [from, [down, across]]);
  const moves = { ArrowDown: [1, 0], ArrowRight: [0, 1], ArrowUp: [-1, 0], ArrowLeft: [0, -1] };
  const keys = ["ArrowDown", "ArrowDown", "ArrowRight", "ArrowUp", "ArrowLeft", "ArrowLeft", "ArrowUp", "ArrowDown", "ArrowRight", "ArrowRight"];
  let moved = 0;
  for (const key of keys) {
    const from = await focused();
    const expected = await nextWithLink(from, moves[key]);
    await page.keyboard.press(key);
    expect(await focused(), `${key} from ${from}`).toEqual(expected);
    if (String(expected) !== String(from)) ++moved;
  }
  expect(moved).toBeGreaterThan(3);
  expect(await page.locator("#chart-table a[tabindex='0']").count()).toBe(1);
  const [row, column] = await focused();
  const [first, second] = await page.evaluate(([row, column]) => {
    const table = document.getElementById("chart-table");
    return [table.tBodies[0].rows[row].cells[0].textContent, table.tHead.rows[0].cells[column].textContent];
  }, [row, column]);
  await page.keyboard.press("Enter");
  await expect(page.locator("#chart-pair-heading")).toBeFocused();
  await expect(page.locator("#chart-pair-heading")).toContainText(first);
  await expect(page.locator("#chart-pair-heading")).toContainText(second);
  // Tab from a cell leaves the cells: the next stop is a race's heading or beyond.
  await page.locator("#chart-table a[tabindex='0']").focus();
  await page.keyboard.press("Tab");
  expect(await page.evaluate(() => Boolean(document.activeElement.closest("#chart-table td")))).toBe(false);
});

test("an address naming no race, a race twice, or a demon of another race says what is wrong", async ({ page }) => {
  const cases = [
    ["#pair1=ゾゾ&pair2=魔神", "ゾゾ"],
    ["#pair1=魔神&pair2=魔神", "魔神＆魔神"],
    ["#pair1=魔神&pair2=地霊&pair-demon=LV3ピクシー", "LV3ピクシー"],
    ["#chart-race=合体不能", "合体不能"],
  ];
  // Each in place, from a race's row on show: nothing of it stays.
  const row = pageUrl("#chart-race=%E9%AD%94%E7%8E%8B");
  await open(page, row);
  for (const [fragment, echoed] of cases) {
    await page.goto(row);
    await expect(page.locator("#chart-row tbody tr").first()).toBeAttached();
    await page.goto(pageUrl(fragment));
    await expect(page.getByRole("link", { name: "合体表" })).toHaveAttribute("aria-current", "true");
    await expect(page.locator("section[data-section=chart]"), fragment).toContainText(echoed);
    await expect(page.locator("#chart-pair-rows tr"), fragment).toHaveCount(0);
    // A phone's row is the first race's where the address names none, or none.
    const rowRace = await page.locator("#chart-race").evaluate((list) => list.selectedOptions[0]?.textContent ?? null);
    expect(rowRace, fragment).not.toBe("魔王");
    if (rowRace === null) await expect(page.locator("#chart-row tbody tr"), fragment).toHaveCount(0);
  }
});

test("axe-core finds no violation in the chart, light and dark, at 360 and 1280 px, and nothing is wider than a phone", async ({ browser, page, context }) => {
  test.setTimeout(360_000);
  const tor = "#section=chart&pair1=%E9%AD%94%E7%A5%9E&pair2=%E5%9C%B0%E9%9C%8A&pair-demon=LV58%E3%83%88%E3%83%BC%E3%83%AB";
  await expectAxeClean(browser, {
    "the chart as opened": { fragment: "#section=chart" },
    "a cell with a demon picked": { fragment: tor },
    "a race's row": { fragment: "#section=chart&chart-race=%E5%A6%96%E7%B2%BE" },
  });
  await expectNoWiderThanPhone(page, context, { "the chart as opened": "#section=chart", "a cell with a demon picked": tor });
});

test("a cell's demons are added to the party with one tap each", async ({ page }) => {
  const { seen } = await open(page, pageUrl("#section=chart"));
  const cell = page.locator("#chart-table td a").first();
  const result = await cell.textContent();
  await cell.click();
  await expect(page.locator("#chart-pair-heading")).toBeFocused();
  const demons = await linkedLabels(page, "#chart-pair-demons a");
  expect(demons).toEqual(groups[races.indexOf(result)].demons.map((demon) => demon.label));
  const [first, second] = await page.locator("#chart-pair-demons a").allTextContents();
  for (const shown of [second, first]) await page.locator("#chart-pair-demons").getByRole("button", { name: `手持ちに加える ${shown}`, exact: true }).click();
  await expect(page.getByRole("textbox", { name: "手持ちの悪魔", exact: true })).toHaveValue(`${demons[1]}\n${demons[0]}\n`);
  expect(seen.errors).toEqual([]);
});

test("a race's link tapped while the page is still making its views is followed, and the page shows that race once whole", async ({ page }) => {
  // The page's turns drawn out, so that the chart stands well before the race's view is made.
  await page.addInitScript(() => {
    Object.defineProperty(globalThis, "scheduler", { value: { yield: () => new Promise((resumed) => setTimeout(resumed, 400)) } });
  });
  const seen = watch(page);
  await page.goto(pageUrl("#section=chart"));
  await page.locator("#chart-table tbody th a").nth(4).click();
  await page.locator("body[data-ready=true]").waitFor();
  await expect(page.locator("#race-view-heading")).toHaveText(races[5]);
  await expect(page.getByRole("link", { name: "種族を調べる", exact: true })).toHaveAttribute("aria-current", "true");
  expect(seen.errors).toEqual([]);
});

test("a link drawn before the address changed takes the address as it stands when the pointer or the focus reaches it", async ({ page }) => {
  await open(page, pageUrl("#section=chart"));
  const cells = page.locator("#chart-table td a");
  expect(decodeURIComponent(await cells.nth(0).getAttribute("href"))).not.toContain("demon=");
  // Another view's request joins the address after the chart was drawn.
  await page.getByLabel("悪魔を探す").fill("トール");
  await searchButton(page).click();
  await expect(page.locator("#demon-view-heading")).toContainText("LV58トール");
  await cells.nth(0).hover();
  expect(decodeURIComponent(await cells.nth(0).getAttribute("href"))).toContain("demon=LV58トール");
  await cells.nth(1).focus();
  expect(decodeURIComponent(await cells.nth(1).getAttribute("href"))).toContain("demon=LV58トール");
  // A race's link in the triangle's margin alike.
  const raceLink = page.locator("#chart-table tbody th a").first();
  await raceLink.focus();
  expect(decodeURIComponent(await raceLink.getAttribute("href"))).toContain("demon=LV58トール");
});
