// Each view's state where it belongs: the player's level and fusion limit
// change the setting alone, not what the player typed; the recipe groups'
// tools stand in their view's address; a demon's name the search refuses
// leaves nothing of the demon before on screen. Held to ketrim-cli's answers
// and to the page's own answer at the same address.
import { pathToFileURL } from "node:url";
import { expect, test } from "@playwright/test";
import { cliJson, cliText, lastParagraph } from "./native.mjs";
import { addressOf, hashOf, open, searchButton, settled } from "./page_driver.mjs";

const pageUrl = pathToFileURL(process.env.KETRIM_PAGE).href;
const fragment = (values) => `#${Object.entries(values).map(([key, value]) => `${key}=${encodeURIComponent(value)}`).join("&")}`;
const go = (page, values) => page.evaluate((to) => (location.hash = to), fragment(values));
const hashValues = async (page) => Object.fromEntries(await hashOf(page));
const partyBox = (page) => page.getByRole("textbox", { name: "手持ちの悪魔", exact: true });

// A plan's message as ketrim-cli says it: what was asked where a plan is found, else why there is none.
function planLine(args) {
  const text = cliText(["plan", ...args]);
  return cliJson(["plan", ...args]).plans.length > 0 ? text.split("\n")[0] : lastParagraph(text);
}

test("the player's level and fusion limit ask the plan on show again for its own target, the typed target kept", async ({ page }) => {
  const { seen } = await open(page);
  const party = ["ヴィシュヌ", "ティング・カット", "オーディン", "トラルテクトリ"];
  await partyBox(page).fill(party.join("\n"));
  const target = page.getByLabel("合体先", { exact: true });
  const message = page.locator("#plan-message");
  const level = page.getByLabel("主人公のレベル");
  const fusions = page.getByLabel("合体の回数まで");
  // Each change of the setting, and the options it gives the command line.
  const changes = [
    ["level 60", () => level.fill("60").then(() => level.blur()), ["--level", "60"]],
    ["fusions 1", () => fusions.selectOption("1"), ["--level", "60", "--max-fusions", "1"]],
    ["no level", () => level.fill("").then(() => level.blur()), ["--max-fusions", "1"]],
  ];
  await target.fill("トール");
  await page.getByRole("button", { name: "手順を探す" }).click();
  await expect(message).toHaveText(planLine(["トール", ...party]));
  for (const [name, change, options] of changes) {
    // Typed, not asked.
    await target.fill("ソロ");
    await change();
    await expect(message, name).toHaveText(planLine(["トール", ...party, ...options]));
    await expect(target, name).toHaveValue("ソロ");
    expect((await hashValues(page)).plan, name).toBe("トール");
  }
  // Enter in the level's field asks what is typed, with the level typed.
  await target.fill("ソロネ");
  await level.fill("70");
  await level.press("Enter");
  await expect(message).toHaveText(planLine(["ソロネ", ...party, "--level", "70", "--max-fusions", "1"]));
  expect(await hashValues(page)).toMatchObject({ plan: "ソロネ", level: "70" });
  expect(seen.errors).toEqual([]);
});

// What a view's recipe groups show: their tools and every row drawn, each
// group's summary and whether it is open.
async function shownGroups(page, where) {
  await settled(page);
  return page.evaluate((at) => {
    const holder = document.querySelector(`${at} .recipe-groups`);
    if (!holder) return null;
    const tools = holder.querySelector(".group-tools");
    return {
      cheapest: tools.querySelector("input[type=checkbox]").checked,
      contains: tools.querySelector("input[type=search]").value,
      openAll: tools.querySelector("button").hidden ? null : tools.querySelector("button").textContent,
      groups: [...holder.querySelectorAll(".groups > details")].map((group) => [group.querySelector("summary").textContent, group.open]),
      rows: [...holder.querySelectorAll(".groups :is(tbody tr, li)")].map((row) => row.textContent),
    };
  }, where);
}

// The demon view and the recipes form, each with the keys of its groups and
// how its rows are read from ketrim-cli.
const groupViews = [
  { name: "demon", where: "#demon-recipes", request: { demon: "LV35テング" }, prefix: "" },
  { name: "recipes", where: "#recipes", request: { recipes: "LV35テング" }, prefix: "recipes-" },
];
const tools = (page, where) => page.locator(`${where} .group-tools`);

for (const view of groupViews) {
  test(`the ${view.name} view's one list, typed text and open groups are in its address: a reload, Back and a new tab show them`, async ({ page, context }) => {
    const { seen } = await open(page, `${pageUrl}${fragment(view.request)}`);
    const key = (name) => `${view.prefix}${name}`;
    const filter = tools(page, view.where).getByLabel("この文字を含む行だけ");
    const oneList = tools(page, view.where).getByLabel("安い順に1つの一覧で");
    await settled(page);
    // At their defaults the groups add nothing to the address.
    expect(await hashValues(page)).toEqual(view.request);
    await filter.fill(" ピクシー");
    await tools(page, view.where).getByRole("button", { name: "すべて展開" }).click();
    expect(await hashValues(page)).toEqual({ ...view.request, [key("contains")]: "ピクシー", [key("open-all")]: "1" });
    const grouped = await shownGroups(page, view.where);
    // Every row ketrim-cli gives that holds the text, each group open.
    const holding = [cliJson(["recipes", "LV35テング"])]
      .flatMap((answer) => [answer.two, answer.three])
      .flatMap((kind) => kind.combinations ?? [])
      .flatMap((combination) => combination.demons)
      .filter((demons) => demons.some((demon) => demon.includes("ピクシー")));
    expect(grouped.rows.length).toBe(holding.length);
    expect(grouped.groups.length).toBeGreaterThan(1);
    expect(grouped.groups.every(([, opened]) => opened)).toBe(true);
    const groupedUrl = await addressOf(page);

    await page.reload();
    await page.locator("body[data-ready=true]").waitFor();
    expect(await shownGroups(page, view.where), "reloaded").toEqual({ ...grouped, contains: "ピクシー" });
    // Closed at once, the groups leave the address; opened again, they are back in it.
    await tools(page, view.where).getByRole("button", { name: "すべて折りたたむ" }).click();
    expect(await hashValues(page)).toEqual({ ...view.request, [key("contains")]: "ピクシー" });
    await tools(page, view.where).getByRole("button", { name: "すべて展開" }).click();
    expect(await addressOf(page)).toBe(groupedUrl);

    // A step of its own (the same request asked anew), as one list.
    await go(page, { ...(await hashValues(page)), [key("cheapest")]: "1" });
    const listed = await shownGroups(page, view.where);
    expect(listed.cheapest).toBe(true);
    expect([...listed.rows].sort()).toEqual([...grouped.rows].sort());
    // Groups drawn anew for another list or text stand closed.
    await oneList.uncheck();
    await filter.fill("");
    expect(await hashValues(page), "back at the defaults").toEqual(view.request);
    await page.goBack();
    expect(await addressOf(page)).toBe(groupedUrl);
    expect(await shownGroups(page, view.where), "Back").toEqual({ ...grouped, contains: "ピクシー" });

    const other = await context.newPage();
    await open(other, groupedUrl);
    expect(await shownGroups(other, view.where), "a new tab").toEqual({ ...grouped, contains: "ピクシー" });
    expect(seen.errors).toEqual([]);
  });
}

test("the groups' keys are read strictly: a value that is none empties the view and says why", async ({ page }) => {
  const { seen } = await open(page);
  const views = {
    demon: { message: "#demon-message", rows: "#demon-recipes details" },
    recipes: { message: "#recipes-message", rows: "#recipes details" },
  };
  const refusedText = (key, value) => `アドレスの ${key}=「${value}」は探す文字ではありません`;
  const refusedChoice = (key, value) => `アドレスの ${key}=「${value}」は 1 のどれでもありません`;
  for (const view of groupViews) {
    const key = (name) => `${view.prefix}${name}`;
    const { message, rows } = views[view.name];
    // Each value with what the view then says it refuses, or how its groups stand.
    for (const [name, value, expected] of [
      ["cheapest", "1", { shows: { cheapest: true, openAll: null } }],
      ["cheapest", "0", { refused: refusedChoice(key("cheapest"), "0") }],
      ["cheapest", "", { refused: refusedChoice(key("cheapest"), "") }],
      ["open-all", "1", { shows: { cheapest: false, openAll: "すべて折りたたむ" } }],
      ["open-all", "true", { refused: refusedChoice(key("open-all"), "true") }],
      ["contains", "ピクシー ", { refused: refusedText(key("contains"), "ピクシー ") }],
      ["contains", "\u3000ピクシー", { refused: refusedText(key("contains"), "\u3000ピクシー") }],
      ["contains", "", { refused: refusedText(key("contains"), "") }],
      ["contains", "LV1\nピクシー", { refused: refusedText(key("contains"), "LV1\\x0aピクシー") }],
      ["contains", "LV1 ピクシー", { shows: { contains: "LV1 ピクシー", openAll: "すべて展開" } }],
    ]) {
      const label = `${view.name} ${key(name)}=${JSON.stringify(value)}`;
      await go(page, view.request);
      await expect(page.locator(rows).first(), label).toBeAttached();
      await go(page, { ...view.request, [key(name)]: value });
      if (expected.refused) {
        await expect(page.locator(message), label).toHaveText(expected.refused);
        await expect(page.locator(rows), label).toHaveCount(0);
      } else {
        await expect(page.locator(message), label).not.toContainText("アドレス");
        expect(await shownGroups(page, view.where), label).toMatchObject(expected.shows);
      }
    }
  }
  expect(seen.errors).toEqual([]);
});

test("a name the search refuses empties the demon's view and says why, as the same address does; Back shows the demon before", async ({ page }) => {
  const { seen } = await open(page);
  const search = page.getByLabel("悪魔を探す");
  const heading = page.locator("#demon-view-heading");
  const message = page.locator("#demon-message");
  // What the view holds of a demon's answer.
  const answerParts = page.locator("#demon-recipes details, #demon-partners tr, #demon-rows:not(:empty)");
  for (const typed of ["だれ", "ビシュヌ", "LV"]) {
    await search.fill("トール");
    await searchButton(page).click();
    await expect(heading, typed).toContainText("LV58トール");
    const before = await addressOf(page);
    await search.fill(` ${typed} `);
    await searchButton(page).click();
    await expect(page.locator("#demon-view"), typed).toBeHidden();
    await expect(heading, typed).toHaveText("");
    await expect(answerParts, typed).toHaveCount(0);
    expect((await hashValues(page)).demon, typed).toBe(typed);
    const said = await message.textContent();
    // The same address opened anew says the same.
    await page.reload();
    await page.locator("body[data-ready=true]").waitFor();
    await expect(message, typed).toHaveText(said);
    await expect(page.locator("#demon-view"), typed).toBeHidden();
    await page.goBack();
    expect(await addressOf(page), typed).toBe(before);
    await expect(heading, typed).toContainText("LV58トール");
    await expect(message, typed).toHaveText("");
  }
  // Nothing typed: the demon leaves the address, and the view says so.
  await search.fill("");
  await searchButton(page).click();
  await expect(message).toHaveText("悪魔の名前が入っていません");
  await expect(answerParts).toHaveCount(0);
  expect((await hashValues(page)).demon).toBe(undefined);
  expect(seen.errors).toEqual([]);
});
