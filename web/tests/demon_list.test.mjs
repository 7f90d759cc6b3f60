// The demon list against ketrim-cli demons --json and a plain filter of the
// roster: its filters, orders and groups, its marks against ketrim-cli plan
// --all and each demon's verdicts, its button into the party, its address.
import { readFileSync } from "node:fs";
import { expect, test } from "@playwright/test";
import { cliJson, seeded } from "./native.mjs";
import { open, section, settled } from "./page_driver.mjs";
import { expectAxeClean, expectNoWiderThanPhone, expectSameInNewTab, pageUrl, shownList } from "./browse_driver.mjs";

const seed = Number(process.env.KETRIM_WEB_SEED || 20261220);

// Every demon as the command line lists them, with its race's number.
const roster = cliJson(["demons"]).flatMap((group, race) => group.demons.map((demon) => ({ ...demon, race, raceName: group.race })));
const raceNames = cliJson(["demons"]).map((group) => group.race);

// What the list should show: the roster filtered plainly, the name as ketrim-cli reads it.
function expectedList({ typed, race, from, to, sort, group }) {
  const named = typed ? new Set(cliJson(["demons", "--name", typed]).flatMap((each) => each.demons.map((demon) => demon.label))) : null;
  const kept = roster.filter(
    (demon) => (race === undefined || demon.race === race) && (!from || demon.level >= from) && (!to || demon.level <= to) && (!named || named.has(demon.label)),
  );
  const by = { race: () => 0, level: (a, b) => a.level - b.level, name: (a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0) }[sort];
  const ordered = [...kept].sort(by);
  if (group === "none") return ordered.length ? [{ race: null, demons: ordered.map((demon) => demon.label) }] : [];
  return raceNames
    .map((name, index) => ({ race: name, demons: ordered.filter((demon) => demon.race === index).map((demon) => demon.label) }))
    .filter((each) => each.demons.length > 0);
}

async function setFilters(page, { typed, race, from, to, sort, group }, typing) {
  const name = page.getByLabel("名前で絞り込む");
  if (typing) {
    await name.fill("");
    await name.pressSequentially(typed ?? "");
  } else await name.fill(typed ?? "");
  await page.getByLabel("種族で絞り込む").selectOption(race === undefined ? "" : String(race));
  await page.getByLabel("レベルの下限").fill(from ? String(from) : "");
  await page.getByLabel("レベルの上限").fill(to ? String(to) : "");
  await page.getByLabel("一覧の順序").selectOption(sort);
  await page.getByLabel("一覧のまとめ方").selectOption(group);
}

test("the list's filters, orders and groups are a plain filter of ketrim-cli's roster, the name read as ketrim-cli reads it", async ({ page, context }) => {
  test.setTimeout(240_000);
  await open(page);
  await section(page, "悪魔一覧");
  // Untouched: all 199, race by race.
  expect(await shownList(page)).toEqual(expectedList({ sort: "race", group: "race" }));
  expect((await shownList(page)).flatMap((each) => each.demons)).toHaveLength(199);

  const typedNames = JSON.parse(readFileSync(new URL("../../names/typed_names.json", import.meta.url), "utf8")).demons.map(([typed]) => typed);
  const pick = seeded(seed + 31);
  const level = () => [undefined, 1, 99, 1 + pick(99)][pick(4)];
  const cases = [
    { typed: "", sort: "race", group: "none" },
    { typed: "ぴ", sort: "name", group: "race" },
    { typed: "ｼﾞｬｯｸ", sort: "level", group: "none" },
    { typed: "LV5", from: 1, to: 99, sort: "level", group: "race" },
    { typed: "ゾゾゾ", sort: "race", group: "race" },
    { from: 60, to: 59, sort: "race", group: "race" },
    { race: 35, sort: "name", group: "none" },
  ];
  for (let k = 0; k < 14; ++k) {
    const whole = typedNames[pick(typedNames.length)];
    cases.push({
      typed: pick(3) === 0 ? undefined : [...whole].slice(0, 1 + pick([...whole].length)).join(""),
      race: pick(3) === 0 ? pick(raceNames.length) : undefined,
      from: level(),
      to: level(),
      sort: ["race", "level", "name"][pick(3)],
      group: ["race", "none"][pick(2)],
    });
  }
  const visited = [];
  for (const [index, filters] of cases.entries()) {
    await setFilters(page, filters, index % 3 === 0);
    const expected = expectedList(filters);
    expect(await shownList(page), JSON.stringify(filters)).toEqual(expected);
    const count = expected.flatMap((each) => each.demons).length;
    if (count > 0) await expect(page.locator("#list-message"), JSON.stringify(filters)).toContainText(String(count));
    else await expect(page.locator("#list-message")).not.toBeEmpty();
    if (index % 4 === 0) visited.push({ url: await page.evaluate(() => location.href), shown: expected });
  }
  // Each address in a tab of its own, and the last after a reload, show the same list.
  await expectSameInNewTab(context, visited, shownList);
  const last = await shownList(page);
  await page.reload();
  await page.locator("body[data-ready=true]").waitFor();
  expect(await shownList(page)).toEqual(last);
  // Back from another view returns to the list as it was.
  await section(page, "合体表");
  await page.goBack();
  await expect(page.getByRole("link", { name: "悪魔一覧" })).toHaveAttribute("aria-current", "true");
  expect(await shownList(page)).toEqual(last);
});

// A phone lays the rows out as lines of their own: the rows a filter leaves
// out must leave the screen there too, and come back as it is cleared.
test("on a phone the list shows only the demons its filters keep, and all of them again once cleared", async ({ browser }) => {
  const phone = await browser.newContext({ viewport: { width: 360, height: 800 }, isMobile: true, hasTouch: true });
  const page = await phone.newPage();
  await open(page, pageUrl("#section=list"));
  const cases = [
    { typed: "じゃっく", sort: "race", group: "race" },
    { typed: "ぴ", sort: "level", group: "none" },
    { race: 35, sort: "race", group: "race" },
    { typed: "", sort: "race", group: "race" },
  ];
  for (const filters of cases) {
    await setFilters(page, filters, false);
    expect(await shownList(page), JSON.stringify(filters)).toEqual(expectedList(filters));
  }
  await phone.close();
});

// A demon's link opens its view in a step of its own, and so does its
// address in a tab of its own; Back returns to the view the link was in.
test("a demon's link followed from another view is a step of its own; Back returns to that view as it was", async ({ page, context }) => {
  const { url } = await open(page);
  const shownDemon = async (tab) => {
    await expect(tab.getByRole("link", { name: "悪魔を調べる" })).toHaveAttribute("aria-current", "true");
    await expect(tab.locator("#demon-view-heading")).not.toBeEmpty();
    return tab.locator("#demon-view-heading").textContent();
  };
  const cases = [
    { address: "section=list&list-name=と", view: "悪魔一覧", links: "#demon-list tr:not(.group) a.demon:visible", shown: shownList },
    { address: "race=鬼神", view: "種族を調べる", links: "#race-view a.demon", shown: (tab) => tab.locator("#race-view").textContent() },
    { address: "fuse1=ヴィシュヌ&fuse2=ティング・カット", view: "合体結果", links: "#fuse-result a.demon", shown: (tab) => tab.locator("#fuse-result").textContent() },
  ];
  for (const { address, view, links, shown } of cases) {
    await page.goto("about:blank");
    await page.goto(`${url}#${address}`);
    await page.locator("body[data-ready=true]").waitFor();
    await settled(page);
    const before = { address: await page.evaluate(() => location.href), shown: await shown(page) };
    const link = page.locator(links).first();
    const label = await link.evaluate((shown) => new URLSearchParams(new URL(shown.href).hash.slice(1)).get("demon"));
    const href = await link.evaluate((shown) => shown.href);
    await link.click();
    const heading = await shownDemon(page);
    expect(heading, address).toContain(label.replace(/^LV\d+/, ""));
    await expectSameInNewTab(context, [{ url: href, shown: heading }], shownDemon);
    await page.goBack();
    await expect(page.getByRole("link", { name: view, exact: true })).toHaveAttribute("aria-current", "true");
    expect(await page.evaluate(() => location.href)).toBe(before.address);
    expect(await shown(page), address).toEqual(before.shown);
  }
});

test("the list's levels at their bounds and one beyond: in the field and in the address", async ({ page }) => {
  const cases = [
    { key: "list-from", value: "1", accepted: true },
    { key: "list-from", value: "99", accepted: true },
    { key: "list-from", value: "0", accepted: false },
    { key: "list-from", value: "100", accepted: false },
    { key: "list-to", value: "1", accepted: true },
    { key: "list-to", value: "99", accepted: true },
    { key: "list-to", value: "0", accepted: false },
    { key: "list-to", value: "100", accepted: false },
    { key: "list-to", value: "5x", accepted: false },
  ];
  // Each a page of its own: a field left out of range stays as typed.
  const openAnew = async (fragment) => {
    await page.goto("about:blank");
    await open(page, pageUrl(fragment));
  };
  for (const { key, value, accepted } of cases) {
    await openAnew(`#${key}=${value}`);
    const filters = { sort: "race", group: "race", [key === "list-from" ? "from" : "to"]: Number(value) };
    if (accepted) {
      expect(await shownList(page), `${key}=${value}`).toEqual(expectedList(filters));
      await expect(page.locator("#list-message")).not.toContainText(key);
    } else {
      await expect(page.locator("#list-message"), `${key}=${value}`).toContainText(key);
      await expect(page.locator("#list-message"), `${key}=${value}`).toContainText(value);
      await expect(page.locator("#demon-list")).toBeHidden();
    }
    // Typed into its field from a list of every demon: a level out of range changes nothing.
    await openAnew("#section=list");
    const field = page.getByLabel(key === "list-from" ? "レベルの下限" : "レベルの上限");
    if (value === "5x") continue;
    await field.fill(value);
    if (accepted) {
      expect(await page.evaluate(() => decodeURIComponent(location.hash)), value).toContain(`${key}=${value}`);
      expect(await shownList(page), `${key} typed ${value}`).toEqual(expectedList(filters));
    } else {
      expect(await page.evaluate(() => location.hash), value).not.toContain(key);
      expect((await shownList(page)).flatMap((each) => each.demons), `${key} typed ${value}`).toHaveLength(199);
    }
  }
});

test("the list's order and grouping in the address are read strictly: a value that is none says so and shows no list", async ({ page }) => {
  const cases = [
    { key: "list-sort", value: "level", filters: { sort: "level", group: "race" } },
    { key: "list-sort", value: "name", filters: { sort: "name", group: "race" } },
    { key: "list-group", value: "none", filters: { sort: "race", group: "none" } },
    { key: "list-sort", value: "bogus" },
    { key: "list-group", value: "bogus" },
    { key: "list-group", value: "" },
  ];
  await open(page, pageUrl("#section=list"));
  for (const { key, value, filters } of cases) {
    // In place, from a list on show: a value refused leaves none of it.
    await page.goto(pageUrl(`#section=list&${key}=${value}`));
    if (filters) {
      await expect(page.locator("#demon-list")).toBeVisible();
      expect(await shownList(page), `${key}=${value}`).toEqual(expectedList(filters));
    } else {
      await expect(page.locator("#list-message"), `${key}=${value}`).toContainText(key);
      await expect(page.locator("#demon-list"), `${key}=${value}`).toBeHidden();
    }
  }
});

// Each row's marks: kind and number, by label.
function shownMarks(page) {
  return page.evaluate(() => {
    const marks = {};
    for (const row of document.querySelectorAll("#demon-list tbody tr:not(.group)")) {
      const label = new URLSearchParams(new URL(row.querySelector("a").href).hash.slice(1)).get("demon");
      for (const mark of row.querySelectorAll(".mark")) {
        const kind = [...mark.classList].find((name) => name !== "mark");
        (marks[kind] ??= {})[label] = Number(mark.textContent.match(/\d+/)?.[0] ?? 0);
      }
    }
    return marks;
  });
}

// The party's counts, what ketrim-cli plan --all makes with its fewest fusions, and every demon neither kind makes.
function expectedMarks(party, unmade) {
  const held = {};
  for (const label of party) held[label] = (held[label] ?? 0) + 1;
  const made = {};
  for (const each of cliJson(["plan", "--all", ...party]).makes) made[each.demon] = each.plan.fusions.length;
  return { held, made, unmade };
}

test("the marks are the party's counts, ketrim-cli plan --all's fewest fusions and the demons no fusion makes; the button adds a row's demon to the party", async ({ page }) => {
  test.setTimeout(180_000);
  const unmade = {};
  for (const { label } of roster) {
    const verdicts = cliJson(["recipes", label, "--limit", "1"]);
    if (verdicts.two.verdict !== "made" && verdicts.three.verdict !== "made") unmade[label] = 0;
  }
  expect(Object.keys(unmade).length).toBeGreaterThan(0);
  await open(page);
  expect(await shownMarks(page)).toEqual({ unmade });

  const party = ["LV58オベロン", "LV58オベロン", "LV55ヤクシャ", "LV25ティング・カット"];
  await section(page, "手持ちの悪魔から作る");
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill(party.join("\n"));
  await section(page, "悪魔一覧");
  await expect.poll(() => shownMarks(page)).toEqual(expectedMarks(party, unmade));

  // Added twice from its row, a demon is two more lines of the party.
  for (const label of ["LV3ピクシー", "LV3ピクシー", "LV99ルシファー"]) {
    await page.locator("#demon-list tr", { has: page.locator(`a[href*="${encodeURIComponent(label)}"]`) }).getByRole("button", { name: `手持ちに加える ${label}` }).click();
    party.push(label);
    const lines = await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).inputValue();
    expect(lines.split("\n").filter((line) => line !== "")).toEqual(party);
    await expect.poll(() => shownMarks(page)).toEqual(expectedMarks(party, unmade));
  }
  // A line that names no demon: the list says why and marks no party.
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill("ゾゾゾ");
  await expect(page.locator("#list-party-message")).toContainText("ゾゾゾ");
  await expect.poll(() => shownMarks(page)).toEqual({ unmade });
});

test("axe-core finds no violation in the list, light and dark, at 360 and 1280 px, and nothing is wider than a phone", async ({ browser, page, context }) => {
  test.setTimeout(360_000);
  const withParty = async (shown) => {
    await shown.evaluate(() => {
      const party = document.getElementById("plan-party");
      party.value = "LV58オベロン\nLV55ヤクシャ\nLV25ティング・カット";
      party.dispatchEvent(new Event("input"));
    });
    await shown.locator("#demon-list .mark.made").first().waitFor();
  };
  await expectAxeClean(browser, {
    "every demon by race, with a party": { fragment: "#section=list", then: withParty },
    "one list by name, filtered": { fragment: "#section=list&list-name=%E3%81%A8&list-sort=name&list-group=none" },
    "a refused address": { fragment: "#section=list&list-from=0" },
  });
  await expectNoWiderThanPhone(page, context, {
    "every demon by race": "#section=list",
    "every demon in one list": "#section=list&list-group=none",
    "a long name typed": `#section=list&list-name=${"%E3%82%A2".repeat(2000)}`,
  });
});
