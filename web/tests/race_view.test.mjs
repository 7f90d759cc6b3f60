// A race's own view against ketrim-cli demons, the window's race
// combinations for the race, and each demon's recipes read the other way.
import { expect, test } from "@playwright/test";
import { cliJson, seeded, windowStates } from "./native.mjs";
import { open } from "./page_driver.mjs";
import { expectAxeClean, expectNoWiderThanPhone, expectSameInNewTab, linkedLabels, pageUrl } from "./browse_driver.mjs";

const seed = Number(process.env.KETRIM_WEB_SEED || 20261220);
const groups = cliJson(["demons"]);
const races = groups.map((group) => group.race);
const raceOf = Object.fromEntries(groups.flatMap((group) => group.demons.map((demon) => [demon.label, group.race])));
const targetRaces = 35;

function shownRace(page) {
  return page.evaluate(() => ({
    heading: document.getElementById("race-view-heading").textContent,
    demons: [...document.querySelectorAll("#race-demons tbody tr")].map((row) => [row.cells[0].textContent, row.cells[1].textContent]),
    recipes: [...document.querySelectorAll("#race-recipes ul, #race-recipes p")].map((part) =>
      part.tagName === "P" ? part.textContent : [...part.querySelectorAll("li")].map((item) => item.textContent),
    ),
    materialFor: [...document.querySelectorAll("#race-material-for a")].map((link) => new URLSearchParams(new URL(link.href).hash.slice(1)).get("demon")),
  }));
}

test("a race's view: its demons, the window's race combinations of each kind, and the demons whose recipes use it", async ({ page, context }) => {
  test.setTimeout(240_000);
  const pick = seeded(seed + 51);
  // Demons whose recipes, both kinds, are read for which races they use.
  const sample = [];
  for (let k = 0; k < 24; ++k) {
    const group = groups[pick(groups.length)];
    sample.push(group.demons[pick(group.demons.length)].label);
  }
  const usedRaces = Object.fromEntries(
    sample.map((label) => {
      const answer = cliJson(["recipes", label]);
      const used = new Set();
      for (const kind of [answer.two, answer.three]) for (const combination of kind.combinations) for (const row of combination.demons) for (const material of row) used.add(raceOf[material]);
      return [label, used];
    }),
  );
  await open(page);
  const visited = [];
  const chosen = [0, 34, 35, ...Array.from({ length: 4 }, () => pick(races.length))];
  for (const index of chosen) {
    const race = races[index];
    await page.getByLabel("調べる種族").selectOption({ label: race });
    await expect(page.locator("#race-view-heading")).toHaveText(race);
    const shown = await shownRace(page);
    expect(shown.heading).toBe(race);
    expect(shown.demons, race).toEqual(cliJson(["demons", race])[0].demons.map((demon) => [demon.label === "LV84ヴィシュヌ" ? "LV84ヴィシュヌ (85)" : demon.label, String(demon.level)]));
    // Each kind's rows as the window lists them for any demon of the race, or its notice.
    const kinds = [];
    for (const kind of ["two", "three"]) {
      if (index < targetRaces) {
        const rows = windowStates([`race ${index}`, kind]).at(-1).raceCombos.rows;
        kinds.push(rows.length === 1 && !rows[0].includes("＆") ? rows[0] : rows);
      } else kinds.push(kind === "two" ? "2身合体では作成不可" : "3身合体では作成不可");
    }
    expect(shown.recipes, race).toEqual(kinds);
    for (const label of sample) expect(shown.materialFor.includes(label), `${race} for ${label}`).toBe(usedRaces[label].has(race));
    visited.push({ url: await page.evaluate(() => location.href), shown });
  }
  await expectSameInNewTab(context, visited, shownRace);
  await page.goBack();
  expect(await shownRace(page)).toEqual(visited.at(-2).shown);
  await page.reload();
  await page.locator("body[data-ready=true]").waitFor();
  expect(await shownRace(page)).toEqual(visited.at(-2).shown);
});

test("the race list is stepped through by its arrow keys, the keyboard staying on it, each race a view", async ({ page }) => {
  await open(page, pageUrl("#section=race"));
  const list = page.getByLabel("調べる種族");
  await list.focus();
  for (let step = 0; step < 3; ++step) {
    await page.keyboard.press("ArrowDown");
    await expect(list).toBeFocused();
    const race = await list.evaluate((shown) => shown.selectedOptions[0].textContent);
    await expect(page.locator("#race-view-heading")).toContainText(race);
  }
});

test("a race's demons are added to the party with one tap each, a demon twice shown twice", async ({ page }) => {
  const { seen } = await open(page);
  const race = cliJson(["demons", "魔神"])[0];
  await page.getByLabel("調べる種族").selectOption({ label: race.race });
  const [first, second] = race.demons;
  // Each demon as the view shows it, the level fusion counts beside a label that shows another.
  await expect(page.locator("#race-demons tbody tr")).toHaveCount(race.demons.length);
  const [firstShown, secondShown] = await page.locator("#race-demons tbody tr td:first-child a").allTextContents();
  for (const shown of [secondShown, firstShown, secondShown])
    await page.locator("#race-demons").getByRole("button", { name: `手持ちに加える ${shown}`, exact: true }).click();
  await expect(page.locator("#party-items li a")).toHaveText([secondShown, firstShown, secondShown]);
  await expect(page.getByRole("textbox", { name: "手持ちの悪魔", exact: true })).toHaveValue(`${second.label}\n${first.label}\n${second.label}\n`);
  expect(seen.errors).toEqual([]);
});

test("a race's links lead on: a pair to its cell of the chart, a demon to its view, a race named to its view", async ({ page }) => {
  await open(page, pageUrl("#race=%E9%AC%BC%E7%A5%9E"));
  await page.locator("#race-recipes ul").first().getByRole("link").first().click();
  await expect(page.locator("#chart-pair-heading")).toBeFocused();
  await expect(page.locator("#chart-pair-heading")).toContainText("鬼神");
  await expect(page.getByRole("link", { name: "合体表" })).toHaveAttribute("aria-current", "true");
  await page.goBack();
  await expect(page.getByRole("link", { name: "種族を調べる" })).toHaveAttribute("aria-current", "true");
  const [first] = await linkedLabels(page, "#race-demons a");
  await page.locator("#race-demons a").first().click();
  await expect(page.locator("#demon-view-heading")).toBeFocused();
  await expect(page.locator("#demon-view-heading")).toContainText(first);
  // The list's race headings and the chart's row headings lead to the race.
  await open(page, pageUrl("#section=list"));
  await page.locator("#demon-list tr.group a").nth(3).click();
  await expect(page.locator("#race-view-heading")).toHaveText(races[3]);
  await page.locator("#chart-table tbody th a").nth(4).click();
  await expect(page.locator("#race-view-heading")).toHaveText(races[5]);
});

test("an address naming no race, or the race that ends the lists, says what is wrong", async ({ page }) => {
  for (const [fragment, echoed] of [["#race=ゾゾ", "ゾゾ"], ["#race=合体不能", "合体不能"], ["#race=", null]]) {
    await page.goto("about:blank");
    await open(page, pageUrl(fragment));
    await expect(page.locator("#race-view"), fragment).toBeHidden();
    if (echoed) await expect(page.locator("#race-message"), fragment).toContainText(echoed);
  }
  // A prefix that names one race opens it, as the command line reads it.
  await open(page, pageUrl("#race=%E7%B2%BE"));
  await expect(page.locator("#race-view-heading")).toHaveText("精霊");
});

test("axe-core finds no violation in a race's view, light and dark, at 360 and 1280 px, and nothing is wider than a phone", async ({ browser, page, context }) => {
  test.setTimeout(360_000);
  const states = { "魔王, whose lists are long": "#race=%E9%AD%94%E7%8E%8B", "精霊, made by no recipe": "#race=%E7%B2%BE%E9%9C%8A" };
  await expectAxeClean(browser, Object.fromEntries(Object.entries(states).map(([name, fragment]) => [name, { fragment }])));
  await expectNoWiderThanPhone(page, context, states);
});
