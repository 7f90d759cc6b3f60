// Every view's state at the address or in the store: the recipes form,
// forward fusion, the plan and what the party makes, the player's level and
// fusion limit, and a demon's view with its partners' table, each shown again
// by a reload, Back and Forward, each address read strictly, held to
// ketrim-cli's answers.
import { pathToFileURL } from "node:url";
import { expect, test } from "@playwright/test";
import { cliJson, cliText, lastParagraph } from "./native.mjs";
import { labelOf } from "./plan_replay.mjs";
import { addressOf, hashOf, open } from "./page_driver.mjs";

const pagePath = process.env.KETRIM_PAGE;
const roster = cliJson(["demons"]);
const levels = new Map(roster.flatMap((race) => race.demons.map((demon) => [demon.label, demon.level])));
const raceOf = new Map(roster.flatMap((race) => race.demons.map((demon) => [demon.label, race.race])));
const raceOrder = roster.map((race) => race.race);
const fragment = (values) => `#${Object.entries(values).map(([key, value]) => `${key}=${encodeURIComponent(value)}`).join("&")}`;
const go = (page, values) => page.evaluate((to) => (location.hash = to), typeof values === "string" ? values : fragment(values));
const partyBox = (page) => page.getByRole("textbox", { name: "手持ちの悪魔", exact: true });

// What every view shows, as text: its message and its rows.
async function shownViews(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    return {
      recipes: [text("recipes-message"), text("recipes")],
      fuse: text("fuse-result"),
      plan: [text("plan-message"), text("plans"), text("party-makes-list")],
      demon: [text("demon-message"), document.getElementById("demon-view").hidden, text("demon-view-heading"), text("demon-rows"), text("demon-partners"), text("demon-plan-message"), text("demon-plans")],
      // The fields of each request the address holds.
      fields: [...document.querySelectorAll("#recipes-form [id], #fuse-form input, #plan-level, #plan-max-fusions, #demon-view:not([hidden]) :is(input, select)")].map(
        (field) => (field.type === "checkbox" ? field.checked : field.value),
      ),
    };
  });
}

// The partners' table as shown: partner, result, race, counted level (not
// the party's button after them).
async function shownPartners(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll("#demon-partners tbody tr")].map((row) => [...row.cells].slice(0, 4).map((cell) => cell.textContent)),
  );
}

// ketrim-cli's partners, filtered and sorted as a plain search would.
function nativePartners(label, { order, race, cap }) {
  const rows = cliJson(["fuse", label])
    .partners.map(({ partner, result }) => ({ partner, result, race: raceOf.get(result), level: levels.get(result) }))
    .filter((row) => (race === undefined || row.race === race) && (cap === undefined || row.level <= cap));
  if (order === "race") rows.sort((a, b) => raceOrder.indexOf(a.race) - raceOrder.indexOf(b.race));
  if (order === "level") rows.sort((a, b) => a.level - b.level);
  return rows.map((row) => [row.partner, row.result, row.race, String(row.level)]);
}
// A plan's message as ketrim-cli says it: what was asked where a plan is
// found, else why there is none.
function planLine(args) {
  const text = cliText(["plan", ...args]);
  return cliJson(["plan", ...args]).plans.length > 0 ? text.split("\n")[0] : lastParagraph(text);
}
const withoutCounted = (rows) => rows.map(([partner, result, race, level]) => [labelOf(partner), labelOf(result), race, level]);

test("a demon's partners are ketrim-cli's, in every order, by each race and up to each level", async ({ page }) => {
  const { seen } = await open(page);
  const cases = [
    ["LV58トール", {}],
    ["LV58トール", { order: "race" }],
    ["LV58トール", { order: "level", cap: 1 }],
    ["LV58トール", { order: "level", cap: 99 }],
    ["LV3ピクシー", { order: "level", race: "妖精", cap: 40 }],
    ["LV84ヴィシュヌ", { race: "魔王" }],
    ["LV25ティング・カット", { order: "race", cap: 30 }],
  ];
  for (const [label, options] of cases) {
    const values = { demon: label };
    if (options.order) values["partner-sort"] = options.order;
    if (options.race) values["partner-race"] = options.race;
    if (options.cap) values["partner-max"] = options.cap;
    await go(page, values);
    await expect(page.locator("#demon-view-heading"), label).toContainText(label);
    const expected = nativePartners(label, options);
    const shown = await shownPartners(page);
    expect(withoutCounted(shown), `${label} ${JSON.stringify(options)}`).toEqual(expected);
    if (expected.length === 0) await expect(page.locator("#demon-partners")).toHaveText("なし");
  }
  // The filters as the player sets them, in the address as the same step.
  await go(page, { demon: "LV58トール" });
  const view = page.getByRole("article");
  await view.getByLabel("表の並び順").selectOption({ label: "レベルの低い順" });
  await view.getByLabel("できる悪魔の種族").selectOption({ label: "魔王" });
  const cap = view.getByLabel("できる悪魔のレベル上限");
  for (const [value, accepted] of [["1", true], ["99", true], ["0", false], ["100", false], ["70", true]]) {
    await cap.fill(value);
    await cap.blur();
    expect(await cap.evaluate((field) => field.checkValidity()), value).toBe(accepted);
    if (accepted) expect((await hashOf(page)).get("partner-max"), value).toBe(value);
  }
  expect((await hashOf(page)).get("partner-sort")).toBe("level");
  expect((await hashOf(page)).get("partner-race")).toBe("魔王");
  expect(withoutCounted(await shownPartners(page))).toEqual(nativePartners("LV58トール", { order: "level", race: "魔王", cap: 70 }));
  // Where a phone hides the table's headings, a row marks the demon it makes.
  const marked = () =>
    page.locator("#demon-partners tbody tr").evaluateAll((rows) => rows.map((row) => getComputedStyle(row.cells[1], "::before").content !== "none"));
  expect(new Set(await marked())).toEqual(new Set([false]));
  await page.setViewportSize({ width: 360, height: 800 });
  await expect(page.locator("#demon-partners thead")).not.toBeInViewport();
  expect(new Set(await marked())).toEqual(new Set([true]));
  await page.setViewportSize({ width: 1280, height: 720 });
  // A cap typed and left by Tab: the keyboard goes on into the table it redrew.
  await cap.fill("60");
  await page.keyboard.press("Tab");
  await expect(page.locator("#demon-partners a").first()).toBeFocused();
  expect(withoutCounted(await shownPartners(page))).toEqual(nativePartners("LV58トール", { order: "level", race: "魔王", cap: 60 }));
  expect(seen.errors).toEqual([]);
});

test("a material link keeps the view's order and filters, and a modified click is the browser's", async ({ page, context }) => {
  const { seen } = await open(page);
  const party = ["LV84ヴィシュヌ", "LV25ティング・カット", "LV65オーディン", "LV46トラルテクトリ"];
  await partyBox(page).fill(party.join("\n"));
  await go(page, { demon: "LV58トール", sort: "level", max: 90, have: 1, "partner-sort": "race", "partner-max": 60 });
  await page.locator("#demon-recipes summary").first().click();
  const material = page.locator("#demon-recipes table a").first();
  const label = labelOf(await material.textContent());
  // The link's own address, opened in a new tab, is the same view of the material.
  const opened = context.waitForEvent("page");
  await material.click({ modifiers: ["Control"] });
  const tab = await opened;
  await tab.locator("body[data-ready=true]").waitFor();
  await expect(tab.locator("#demon-view-heading")).toContainText(label);
  await expect(tab.getByRole("article").getByLabel("素材のレベル上限")).toHaveValue("90");
  await tab.close();
  // Every click with a key held is left to the browser; a plain one opens the view in place.
  await page.evaluate(() => {
    window.clicksLeft = [];
    document.addEventListener("click", (event) => {
      if (!event.target.closest("a.demon")) return;
      window.clicksLeft.push(!event.defaultPrevented);
      event.preventDefault();
    });
  });
  for (const modifier of ["Control", "Shift", "Meta", "Alt"]) await material.click({ modifiers: [modifier] });
  expect(await page.evaluate(() => window.clicksLeft)).toEqual([true, true, true, true]);
  await expect(page.locator("#demon-view-heading")).toContainText("LV58トール");
  await material.click();
  expect(await page.evaluate(() => window.clicksLeft.at(-1))).toBe(false);
  await expect(page.locator("#demon-view-heading")).toContainText(label);
  const hash = await hashOf(page);
  hash.delete("section");
  expect(Object.fromEntries(hash)).toEqual({ demon: label, sort: "level", max: "90", have: "1", "partner-sort": "race", "partner-max": "60" });
  const view = page.getByRole("article");
  await expect(view.getByLabel("並べ方")).toHaveValue("level");
  await expect(view.getByLabel("素材のレベル上限")).toHaveValue("90");
  await expect(view.getByLabel("手持ちの悪魔だけ")).toBeChecked();
  await expect(view.getByLabel("表の並び順")).toHaveValue("race");
  expect(withoutCounted(await shownPartners(page))).toEqual(nativePartners(label, { order: "race", cap: 60 }));
  const native = cliJson(["recipes", label, "--sort", "level", "--max-level", "90", "--have", ...party]);
  const count = [native.two, native.three].reduce((sum, kind) => sum + kind.combinations.reduce((n, c) => n + c.demons.length, 0), 0);
  await expect(page.locator("#demon-rows")).toHaveText(`${label}: 悪魔の組み合わせ ${count}`);
  expect(seen.errors).toEqual([]);
});

test("every view's request is at the address: a reload, Back and Forward show it again, results included", async ({ page }) => {
  const { seen } = await open(page);
  const party = ["ルーグ", "ナハトコボルト", "ハーピー", "ヤカー", "ヘルハウンド", "ゴースト"];
  // Kept, for a reload to read it back: the party is in the store, not the address.
  await partyBox(page).fill(party.join("\n"));
  await page.getByRole("button", { name: "手持ちを保存" }).click();
  const steps = [];
  const record = async () => steps.push({ url: await addressOf(page), shown: await shownViews(page) });
  // The setting changes the step it is made in, not one of its own.
  await page.getByLabel("主人公のレベル").fill("48");
  await page.getByLabel("合体の回数まで").selectOption("3");

  await page.getByLabel("合体先の種族").selectOption({ label: "鬼神" });
  await page.getByLabel("合体先の悪魔").selectOption({ label: "LV58トール" });
  await page.getByLabel("合体の種類").selectOption({ label: "3身合体" });
  await page.locator("#recipes-form").getByLabel("素材のレベル上限").fill("60");
  await page.getByLabel("使う悪魔", { exact: true }).fill("やくしゃ");
  await page.getByRole("button", { name: "作り方を表示" }).click();
  const recipes = cliJson(["recipes", "LV58トール", "--three", "--max-level", "60", "--with", "ヤクシャ"]);
  const count = recipes.three.combinations.reduce((n, c) => n + c.demons.length, 0);
  await expect(page.locator("#recipes-message")).toHaveText(`LV58トール: 悪魔の組み合わせ ${count}`);
  expect(Object.fromEntries(await hashOf(page))).toMatchObject({ recipes: "LV58トール", "recipes-kind": "3", "recipes-max": "60", with: "やくしゃ" });
  await record();

  await page.getByLabel("素材1").fill("ヴぃしゅぬ");
  await page.getByLabel("素材2").fill("ティング");
  await page.getByRole("button", { name: "合体", exact: true }).click();
  const [materials, outcome] = cliText(["fuse", "ヴィシュヌ", "ティング"]).trimEnd().split("\n");
  await expect(page.locator("#fuse-result")).toHaveText(`${materials} ${outcome.trim()}`);
  await record();

  await page.getByLabel("合体先", { exact: true }).fill("ゆきじょろう");
  await page.getByRole("button", { name: "手順を探す" }).click();
  const planText = cliText(["plan", "ユキジョロウ", ...party, "--level", "48", "--max-fusions", "3"]);
  await expect(page.locator("#plans .plan h3").first()).toHaveText(planText.split("\n\n")[1].split("\n")[0]);
  expect(Object.fromEntries(await hashOf(page))).toMatchObject({ plan: "ゆきじょろう", level: "48", fusions: "3" });
  await record();

  await page.getByRole("button", { name: "作れる悪魔をすべて表示" }).click();
  const made = cliJson(["plan", "--all", ...party, "--level", "48", "--max-fusions", "3"]).makes.map((each) => each.demon);
  expect((await page.locator("#party-makes-list details > p a").allTextContents()).map(labelOf)).toEqual(made);
  await record();

  await go(page, { ...Object.fromEntries(await hashOf(page)), demon: "LV58トール", "partner-race": "魔王" });
  await expect(page.locator("#demon-view-heading")).toContainText("LV58トール");
  await record();

  // Each step's answer stands again, a reload, Back and Forward alike.
  await page.reload();
  await page.locator("body[data-ready=true]").waitFor();
  expect(await shownViews(page)).toEqual(steps.at(-1).shown);
  for (let at = steps.length - 2; at >= 0; --at) {
    await page.goBack();
    expect(await addressOf(page)).toBe(steps[at].url);
    expect(await shownViews(page), steps[at].url).toEqual(steps[at].shown);
  }
  for (let at = 1; at < steps.length; ++at) {
    await page.goForward();
    expect(await shownViews(page), steps[at].url).toEqual(steps[at].shown);
  }
  expect(seen.errors).toEqual([]);
});

test("the player's level and fusion limit are one setting, for the plan form and a demon's view alike", async ({ page }) => {
  const { seen } = await open(page);
  const party = ["ヴィシュヌ", "ティング・カット"];
  await partyBox(page).fill(party.join("\n"));
  await page.getByLabel("合体先", { exact: true }).fill("トール");
  await page.getByRole("button", { name: "手順を探す" }).click();
  await go(page, { ...Object.fromEntries(await hashOf(page)), demon: "LV58トール" });
  const demonPlan = page.locator("#demon-plan-message");
  const planMessage = page.locator("#plan-message");
  const level = page.getByLabel("主人公のレベル");
  // The level at its least and greatest and one beyond: out of range, it stays
  // as typed, marked by the browser, and the setting keeps the last level.
  for (const [value, setting] of [["1", "1"], ["99", "99"], ["0", "99"], ["100", "99"], ["50", "50"]]) {
    await level.fill(value);
    await level.blur();
    expect((await hashOf(page)).get("level"), value).toBe(setting);
    const native = planLine(["トール", ...party, "--level", setting]);
    await expect(demonPlan, value).toHaveText(native);
    await expect(planMessage, value).toHaveText(native);
  }
  await level.fill("");
  await page.getByLabel("合体の回数まで").selectOption("1");
  await level.blur();
  expect((await hashOf(page)).get("level")).toBe(null);
  expect((await hashOf(page)).get("fusions")).toBe("1");
  await expect(page.locator("#demon-plans .plan h5")).toHaveText(cliText(["plan", "トール", ...party, "--max-fusions", "1"]).split("\n\n")[1].split("\n")[0]);
  expect(seen.errors).toEqual([]);
});

test("every view's address is read strictly: a value that is none empties the view and says why", async ({ page }) => {
  const { seen } = await open(page);
  await partyBox(page).fill("ヴィシュヌ\nティング・カット");
  const toraru = "LV58トール";
  const settings = await page.evaluate(() => ({ fusions: document.getElementById("plan-max-fusions").options.length }));
  const number = (key, value, least, most) => `アドレスの ${key}=「${value}」は ${least}〜${most} の整数ではありません`;
  // Each view's request, its message, its answer's rows, and an address it refuses with what it says.
  const views = {
    recipes: { request: { recipes: toraru }, message: "#recipes-message", rows: "#recipes details" },
    fuse: { request: { fuse1: "ヴィシュヌ", fuse2: "ティング・カット" }, message: "#fuse-result", rows: "#fuse-result a" },
    plan: { request: { plan: toraru }, message: "#plan-message", rows: "#plans .plan" },
    makes: { request: { makes: "1" }, message: "#plan-message", rows: "#party-makes-list details" },
    demon: { request: { demon: toraru }, message: "#demon-message", rows: "#demon-partners tr" },
  };
  const refused = (text) => ({ refused: text });
  const empty = { rows: false };
  const cases = [
    ["recipes", { "recipes-kind": "2" }, null],
    ["recipes", { "recipes-kind": "3" }, null],
    ["recipes", { "recipes-kind": "1" }, refused(number("recipes-kind", "1", 2, 3))],
    ["recipes", { "recipes-kind": "4" }, refused(number("recipes-kind", "4", 2, 3))],
    ["recipes", { "recipes-kind": "" }, refused(number("recipes-kind", "", 2, 3))],
    ["recipes", { "recipes-max": "1" }, empty],
    ["recipes", { "recipes-max": "99" }, null],
    ["recipes", { "recipes-max": "0" }, refused(number("recipes-max", "0", 1, 99))],
    ["recipes", { "recipes-max": "100" }, refused(number("recipes-max", "100", 1, 99))],
    ["recipes", { with: "だれ" }, refused("「だれ」という悪魔はいません")],
    ["recipes", { without: "" }, refused("悪魔の名前が入っていません")],
    ["fuse", { fuse3: "だれ" }, refused("「だれ」という悪魔はいません")],
    ["plan", { plan: "だれ" }, refused("「だれ」という悪魔はいません")],
    ["plan", { level: "1" }, empty],
    ["plan", { level: "99" }, null],
    ["plan", { level: "0" }, refused(number("level", "0", 1, 99))],
    ["plan", { level: "100" }, refused(number("level", "100", 1, 99))],
    ["plan", { fusions: "1" }, null],
    ["plan", { fusions: String(settings.fusions) }, null],
    ["plan", { fusions: "0" }, refused(number("fusions", "0", 1, settings.fusions))],
    ["plan", { fusions: String(settings.fusions + 1) }, refused(number("fusions", String(settings.fusions + 1), 1, settings.fusions))],
    ["makes", { makes: "2" }, refused("アドレスの makes=「2」は 1 のどれでもありません")],
    ["makes", { level: "4e1" }, refused(number("level", "4e1", 1, 99))],
    ["demon", { sort: "window" }, refused("アドレスの sort=「window」は level のどれでもありません")],
    ["demon", { have: "0" }, refused("アドレスの have=「0」は 1 のどれでもありません")],
    ["demon", { "partner-sort": "partner" }, refused("アドレスの partner-sort=「partner」は race、level のどれでもありません")],
    ["demon", { "partner-race": "だれ" }, refused("だれ")],
    ["demon", { "partner-race": "合体不能" }, refused("合体不能")],
    ["demon", { "partner-max": "1" }, empty],
    ["demon", { "partner-max": "99" }, null],
    ["demon", { "partner-max": "0" }, refused(number("partner-max", "0", 1, 99))],
    ["demon", { "partner-max": "100" }, refused(number("partner-max", "100", 1, 99))],
  ];
  for (const [name, extra, expected] of cases) {
    const { request, message, rows } = views[name];
    const label = `${name} ${JSON.stringify(extra)}`;
    // The request as it stands first, so that a refusal has an answer to empty.
    await go(page, request);
    await expect(page.locator(rows).first(), label).toBeAttached();
    await go(page, { ...request, ...extra });
    if (expected?.refused) {
      await expect(page.locator(message), label).toContainText(expected.refused);
      await expect(page.locator(rows), label).toHaveCount(0);
      continue;
    }
    // Accepted: said nothing of the address, with rows or, at a cap no demon is under, without.
    await expect(page.locator(message), label).not.toContainText("アドレス");
    if (expected === empty) await expect(page.locator(rows), label).toHaveCount(0);
    else await expect(page.locator(rows).first(), label).toBeAttached();
  }
  // A refused demon's view stays hidden; the plan view's refusal shows in the demon's plan too.
  await go(page, { demon: toraru, "partner-max": "0" });
  await expect(page.locator("#demon-view")).toBeHidden();
  await go(page, { demon: toraru, level: "0" });
  await expect(page.locator("#demon-plan-message")).toHaveText(number("level", "0", 1, 99));
  await expect(page.locator("#demon-plans .plan")).toHaveCount(0);
  expect(seen.errors).toEqual([]);
});

test("a page opened at an address with every view's request shows each view's answer", async ({ page }) => {
  const values = { recipes: "LV58トール", "recipes-kind": "2", fuse1: "ピクシー", fuse2: "ゴースト", plan: "LV58トール", level: "70", demon: "LV3ピクシー", "partner-sort": "level" };
  const { seen } = await open(page, `${pathToFileURL(pagePath).href}${fragment(values)}`);
  const two = cliJson(["recipes", "LV58トール", "--two"]).two.combinations.reduce((n, c) => n + c.demons.length, 0);
  await expect(page.locator("#recipes-message")).toHaveText(`LV58トール: 悪魔の組み合わせ ${two}`);
  const [materials, outcome] = cliText(["fuse", "ピクシー", "ゴースト"]).trimEnd().split("\n");
  await expect(page.locator("#fuse-result")).toHaveText(`${materials} ${outcome.trim()}`);
  // No party yet: the plan says so, and a party typed and asked again is planned with the addressed level.
  await expect(page.locator("#plan-message")).toHaveText("手持ちの悪魔に悪魔が入っていません");
  await expect(page.getByLabel("主人公のレベル")).toHaveValue("70");
  await partyBox(page).fill("ヴィシュヌ\nティング・カット");
  await page.getByRole("button", { name: "手順を探す" }).click();
  await expect(page.locator("#plan-message")).toHaveText(planLine(["トール", "ヴィシュヌ", "ティング・カット", "--level", "70"]));
  expect(withoutCounted(await shownPartners(page))).toEqual(nativePartners("LV3ピクシー", { order: "level" }));
  expect(seen.errors).toEqual([]);
});

test("at 360 px an address holding one view's request brings that view on screen", async ({ page }) => {
  await page.setViewportSize({ width: 360, height: 800 });
  const cases = [
    [{ recipes: "LV58トール" }, "すべての作り方"],
    [{ fuse1: "ピクシー", fuse2: "ゴースト" }, "合体結果"],
    [{ plan: "LV58トール" }, "手持ちの悪魔から作る"],
    [{ makes: "1" }, "手持ちの悪魔から作る"],
    [{ target: "LV58トール", kind: "2" }, "合体先から探す"],
    [{ recipes: "LV58トール", demon: "LV3ピクシー" }, "悪魔を調べる"],
    [{}, "悪魔を調べる"],
  ];
  for (const [values, name] of cases) {
    await open(page, `${pathToFileURL(pagePath).href}${fragment(values)}`);
    await expect(page.getByRole("link", { name, exact: true }), JSON.stringify(values)).toHaveAttribute("aria-current", "true");
    await expect(page.getByRole("heading", { level: 2, name }), JSON.stringify(values)).toBeVisible();
  }
});

test("on a wide screen an address naming a view further down opens with that view in sight", async ({ page }) => {
  const cases = [
    [{ section: "chart" }, "合体表"],
    [{ "list-name": "じゃ" }, "悪魔一覧"],
    [{ race: "魔神" }, "種族を調べる"],
    [{ fuse1: "ピクシー", fuse2: "ゴースト" }, "合体結果"],
    [{ demon: "LV3ピクシー" }, "悪魔を調べる"],
    [{}, "悪魔を調べる"],
  ];
  for (const [values, name] of cases) {
    // Opened afresh, not moved to within the same page.
    await page.goto("about:blank");
    await open(page, `${pathToFileURL(pagePath).href}${fragment(values)}`);
    await expect(page.getByRole("heading", { level: 2, name }), JSON.stringify(values)).toBeInViewport();
  }
  // The first view is where the page starts: nothing is scrolled past.
  expect(await page.evaluate(() => scrollY)).toBe(0);
});
