// The page in a real Chromium, operated by its accessible names as a player
// would, held to the native analysis' answers.
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { expect, test } from "@playwright/test";
import { cliJson, cliText, kindLines, lastParagraph, seeded, windowStates } from "./native.mjs";
import { labelNamed, labelOf, planFaults } from "./plan_replay.mjs";
import { addressOf, axeFindings, demonList, expectedWindow, hashOf, open, pageWidths, perform, raceList, searchButton, section, settled, shownWindow } from "./page_driver.mjs";

const pagePath = process.env.KETRIM_PAGE;
const seed = Number(process.env.KETRIM_WEB_SEED || 20261220);

test("the typical request, as the window answers it", async ({ page }) => {
  const { seen } = await open(page);
  await page.getByLabel("合体先の種族").selectOption({ label: "鬼神" });
  await page.getByLabel("合体先の悪魔").selectOption({ label: "LV58トール" });
  await page.getByRole("button", { name: "2身解析" }).click();
  const rows = await raceList(page).getByRole("option").allTextContents();
  expect(rows).toHaveLength(14);
  expect(rows[0]).toBe("魔神＆地霊");
  expect(rows[13]).toBe("魔神＆神樹");
  await expect(page.getByLabel("素材悪魔レベル合計の上限")).toHaveText("111");
  await expect(page.getByLabel("素材悪魔レベル合計の下限")).toHaveText("110");
  await raceList(page).getByRole("option", { name: "魔神＆地霊" }).click();
  await expect(demonList(page).getByRole("option")).toHaveText(["LV84ヴィシュヌ＆LV25ティング・カット", "LV65オーディン＆LV46トラルテクトリ"]);
  expect(seen.errors).toEqual([]);
});

test("every target race's two-body and three-body lists and bounds are the native ones", async ({ page }) => {
  await open(page);
  const actions = [];
  for (let race = 0; race < 35; ++race) actions.push(`race ${race}`, "two", "three");
  const states = windowStates(actions);
  for (let k = 0; k < actions.length; ++k) {
    await perform(page, actions[k]);
    if (actions[k].startsWith("race")) continue;
    expect(await shownWindow(page), `${actions.slice(0, k + 1).slice(-3).join(", ")}`).toEqual(expectedWindow(states[k]));
  }
});

test("a seeded sample of analyses and expansions gives the native rows", async ({ page }) => {
  await open(page);
  const pick = seeded(seed);
  const roster = cliJson(["demons"]);
  const actions = [];
  for (let sample = 0; sample < 40; ++sample) {
    const race = pick(35);
    actions.push(`race ${race}`, `demon ${pick(roster[race].demons.length)}`, pick(2) ? "two" : "three");
    const rows = windowStates(actions).at(-1).raceCombos.rows.length;
    actions.push(`pick ${pick(rows)}`);
  }
  const states = windowStates(actions);
  for (let k = 0; k < actions.length; ++k) {
    await perform(page, actions[k]);
    expect(await shownWindow(page), `seed ${seed}, action ${k}: ${actions[k]}`).toEqual(expectedWindow(states[k]));
  }
});

// The window's actions that make the analysis an address names, as the
// window oracle takes them.
function addressedWindowActions(url, roster) {
  const address = new URLSearchParams(new URL(url).hash.slice(1));
  if (!address.has("target")) return [];
  const race = roster.findIndex((entry) => entry.demons.some((demon) => demon.label === address.get("target")));
  const slot = roster[race].demons.findIndex((demon) => demon.label === address.get("target"));
  const actions = [`race ${race}`, `demon ${slot}`, address.get("kind") === "2" ? "two" : "three"];
  if (address.has("row")) actions.push(`pick ${address.get("row")}`);
  return actions;
}

// The page's other forms between the window's actions: none of them may
// change what the window shows or what its next action does.
async function otherForm(page, pick, roster) {
  const anyDemon = () => {
    const race = roster[pick(roster.length)];
    return race.demons[pick(race.demons.length)].label;
  };
  switch (pick(7)) {
    case 5:
      await page.getByLabel("悪魔を探す").fill(anyDemon());
      await searchButton(page).click();
      if (pick(2)) {
        const links = page.locator("#demon-partners a");
        if ((await links.count()) > 0) await links.nth(pick(await links.count())).click();
      }
      return "a demon's view";
    case 0:
      await page.getByLabel("合体の種類").selectOption({ index: pick(3) });
      await page.getByRole("button", { name: "作り方を表示" }).click();
      return "recipes";
    case 1:
      await page.getByLabel("素材1").fill(anyDemon());
      await page.getByLabel("素材2").fill(anyDemon());
      await page.getByLabel("素材3", { exact: false }).fill(pick(2) ? anyDemon() : "");
      await page.getByRole("button", { name: "合体", exact: true }).click();
      return "fuse";
    case 2:
      await page.getByLabel("合体先", { exact: true }).fill(anyDemon());
      await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill([anyDemon(), anyDemon(), anyDemon(), anyDemon()].join("\n"));
      await page.getByLabel("合体の回数まで").selectOption({ index: pick(3) });
      await page.getByRole("button", { name: "手順を探す" }).click();
      return "plan";
    case 3:
      await page.getByRole("button", { name: "手持ちを保存" }).click();
      return "keep the party";
    case 4:
      await page.getByRole("button", { name: "保存した手持ちを消去" }).click();
      return "forget the party";
    default:
      await page.reload();
      await page.locator("body[data-ready=true]").waitFor();
      return "reload";
  }
}

test("a seeded random session of every form's actions and reloads follows the native window", async ({ page }) => {
  await open(page);
  const pick = seeded(seed + 1);
  const roster = cliJson(["demons"]);
  const done = [];
  let windowActions = [];
  let race = 0;
  let raceRows = 0;
  for (let step = 0; step < 150; ++step) {
    let action;
    switch (pick(7)) {
      case 0: race = pick(35); action = `race ${race}`; break;
      case 1: action = `demon ${pick(roster[race].demons.length)}`; break;
      case 2: action = "two"; break;
      case 3: action = "three"; break;
      case 4: action = raceRows > 0 ? `pick ${pick(raceRows)}` : "two"; break;
      default: action = null;
    }
    if (action === null) {
      const form = await otherForm(page, pick, roster);
      done.push(form);
      // A reload starts the window anew, from the analysis its address names.
      if (form === "reload") {
        windowActions = addressedWindowActions(await addressOf(page), roster);
        race = windowActions.length > 0 ? Number(windowActions[0].split(" ")[1]) : 0;
      }
    } else {
      done.push(action);
      windowActions.push(action);
      await perform(page, action);
    }
    const expected = windowActions.length > 0 ? windowStates(windowActions).at(-1) : windowStates(["race 0"]).at(-1);
    raceRows = expected.raceCombos.rows.length;
    expect(await shownWindow(page), `seed ${seed + 1}, actions: ${done.join(", ")}`).toEqual(expectedWindow(expected));
  }
});

test("every demon's verdict for each kind is ketrim-cli's", async ({ page }) => {
  // 199 demons, each asked in the page and of ketrim-cli in turn.
  test.setTimeout(300_000);
  await open(page);
  const roster = cliJson(["demons"]);
  await page.getByLabel("合体の種類").selectOption({ label: "2身合体と3身合体" });
  for (let race = 0; race < 35; ++race) {
    await page.getByLabel("合体先の種族").selectOption({ index: race });
    for (let slot = 0; slot < roster[race].demons.length; ++slot) {
      const label = roster[race].demons[slot].label;
      await page.getByLabel("合体先の悪魔").selectOption({ index: slot });
      await page.getByRole("button", { name: "作り方を表示" }).click();
      await expect(page.locator("#recipes-message")).toContainText(label);
      const lines = kindLines(cliText(["recipes", label]));
      expect(await page.locator("#recipes h3").allTextContents(), label).toEqual(lines);
    }
  }
});

test("every recipe at once, filtered, is ketrim-cli's answer", async ({ page }) => {
  await open(page);
  await page.getByLabel("合体先の種族").selectOption({ label: "屍鬼" });
  await page.getByLabel("合体先の悪魔").selectOption({ label: "LV44コスモゾンビ" });
  const started = Date.now();
  await page.getByRole("button", { name: "作り方を表示" }).click();
  const whole = cliJson(["recipes", "LV44コスモゾンビ"]);
  const rows = (kind) => kind.combinations.reduce((sum, combination) => sum + combination.demons.length, 0);
  await expect(page.getByRole("status").filter({ hasText: "コスモゾンビ" })).toHaveText(
    `LV44コスモゾンビ: 悪魔の組み合わせ ${rows(whole.two) + rows(whole.three)}`,
  );
  // The whole answer, near 25,000 rows, is grouped: a group is drawn when opened.
  const groups = page.locator("#recipes summary");
  const withDemons = [...whole.two.combinations, ...whole.three.combinations].filter((c) => c.demons.length > 0);
  await expect(groups).toHaveCount(withDemons.length);
  await groups.nth(withDemons.length - 1).click();
  const last = withDemons.at(-1);
  // Each row's materials as links to their views, by their labels.
  const openedRows = page.locator("#recipes details[open] tbody tr");
  await expect(openedRows).toHaveCount(last.demons.length);
  expect(await openedRows.evaluateAll((rows) => rows.map((row) => [...row.querySelectorAll("a")].map((link) => new URLSearchParams(new URL(link.href).hash.slice(1)).get("demon"))))).toEqual(last.demons);
  test.info().annotations.push({ type: "took", description: `${Date.now() - started} ms` });

  await page.locator("#recipes-form").getByLabel("素材のレベル上限").fill("15");
  await page.getByLabel("使わない悪魔").fill("ぐーる");
  await page.getByRole("button", { name: "作り方を表示" }).click();
  const filtered = cliJson(["recipes", "LV44コスモゾンビ", "--max-level", "15", "--without", "グール"]);
  await expect(page.getByRole("status").filter({ hasText: "コスモゾンビ" })).toHaveText(
    `LV44コスモゾンビ: 悪魔の組み合わせ ${rows(filtered.two) + rows(filtered.three)}`,
  );
});

// On a phone the window is another view: the recipes form names its own
// demon, which follows the window's target and the address.
test("the recipes form asks about the demon named in it, which follows the window's target; a name that is none says so", async ({ browser }) => {
  const phone = await browser.newContext({ viewport: { width: 360, height: 800 }, isMobile: true, hasTouch: true });
  const page = await phone.newPage();
  const url = pathToFileURL(pagePath).href;
  await open(page, `${url}#section=recipes`);
  const named = page.getByLabel("作り方を調べる悪魔");
  const roster = cliJson(["demons"]);
  await expect(named).toBeInViewport();
  await expect(named).toHaveValue(roster[0].demons[0].label);
  const ask = () => page.getByRole("button", { name: "作り方を表示" }).click();

  await named.fill("とーる");
  await ask();
  const thor = kindLines(cliText(["recipes", "トール"]));
  await expect(page.locator("#recipes h3")).toHaveText(thor);
  await expect(named).toHaveValue("LV58トール");
  await page.reload();
  await page.locator("body[data-ready=true]").waitFor();
  await expect(page.locator("#recipes h3")).toHaveText(thor);
  await expect(named).toHaveValue("LV58トール");

  // A name that is none is asked as typed, and refused; no name asks nothing.
  // Neither leaves an answer, and each says why.
  const refused = async (typed) => {
    await named.fill(typed);
    await ask();
    await expect(page.locator("#recipes"), typed).toBeEmpty();
    await expect(page.locator("#recipes-message"), typed).not.toBeEmpty();
    return addressOf(page);
  };
  const askedNone = await refused("ぞぞぞ");
  expect(decodeURIComponent(askedNone)).toContain("recipes=ぞぞぞ");
  expect(await refused(" ")).toBe(askedNone);

  // The window's new target is the form's, until the address names another.
  await page.goto(`${url}#section=window`);
  await page.getByLabel("合体先の種族").selectOption({ label: "屍鬼" });
  await page.getByLabel("合体先の悪魔").selectOption({ label: "LV44コスモゾンビ" });
  await expect(named).toHaveValue("LV44コスモゾンビ");
  await page.getByLabel("合体先の種族").selectOption({ label: "鬼神" });
  await expect(named).toHaveValue(roster.find((group) => group.race === "鬼神").demons[0].label);
  await page.goBack();
  await expect(named).toHaveValue("ぞぞぞ");
  await page.goBack();
  await expect(named).toHaveValue("LV58トール");
  await phone.close();
});

test("forward fusion of demons named as typed is ketrim-cli's", async ({ page }) => {
  await open(page);
  const cases = [
    [["ヴぃしゅぬ", "ティング"], ["ヴィシュヌ", "ティング"]],
    [["LV65オーディン", "とらるて"], ["LV65オーディン", "トラルテ"]],
    [["ピクシー", "ゴースト", "ジャックランタン"], ["ピクシー", "ゴースト", "ジャックランタン"]],
    [["ピクシー", "ゴースト"], ["ピクシー", "ゴースト"]],
  ];
  for (const [typed, forCli] of cases) {
    for (let k = 0; k < 3; ++k) await page.getByLabel(`素材${k + 1}`, { exact: false }).fill(typed[k] ?? "");
    await page.getByRole("button", { name: "合体", exact: true }).click();
    const [materials, outcome] = cliText(["fuse", ...forCli]).trimEnd().split("\n");
    await expect(page.locator("#fuse-result")).toHaveText(`${materials} ${outcome.trim()}`);
  }
  await page.getByLabel("素材1").fill("だれ");
  await page.getByRole("button", { name: "合体", exact: true }).click();
  await expect(page.locator("#fuse-result")).toHaveText("「だれ」という悪魔はいません");
});

test("a plan from the party is the analysis' plan, and the party is kept only when asked", async ({ page }) => {
  const { url } = await open(page);
  const party = ["ルーグ", "ナハトコボルト", "ハーピー", "ヤカー", "ヘルハウンド", "ゴースト"];
  await page.getByLabel("合体先", { exact: true }).fill("ゆきじょろう");
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill(party.join("\n"));
  await page.getByLabel("主人公のレベル").fill("48");
  await page.getByRole("button", { name: "手順を探す" }).click();
  // A step's totals stand below it where its line would be too long.
  const steps = (text) =>
    text
      .replace(/\n {5}→/g, " →")
      .replace(/\n {5}\(/g, "  (")
      .split("\n")
      .filter((line) => /^  \d+\. /.test(line))
      .map((line) => line.replace(/^  \d+\. /, ""));
  const planText = cliText(["plan", "ユキジョロウ", ...party, "--level", "48"]);
  const firstPlan = planText.split("\n\n")[1];
  expect(await page.locator(".plan").first().locator("li").allTextContents()).toEqual(steps(firstPlan));
  await expect(page.locator(".plan").first().locator("h3")).toHaveText(firstPlan.split("\n")[0]);
  // Every plan shown holds when carried out step by step.
  const plans = page.locator(".plan");
  expect(await plans.count()).toBeGreaterThan(1);
  for (const plan of await plans.all()) {
    const [uses, leaves] = await plan.locator("p").allTextContents();
    const shown = { steps: await plan.locator("li").allTextContents(), uses, leaves };
    expect(planFaults({ ...shown, party: party.map(labelNamed), target: labelNamed("ユキジョロウ"), level: 48 })).toEqual([]);
  }

  // No plan: said with what a search shows of the reason, as ketrim-cli says it.
  await page.getByLabel("主人公のレベル").fill("30");
  await page.getByRole("button", { name: "手順を探す" }).click();
  const noPlan = lastParagraph(cliText(["plan", "ユキジョロウ", ...party, "--level", "30"]));
  expect(noPlan).toContain("自体がレベル 30 を超えています");
  await expect(page.locator("#plan-message")).toHaveText(noPlan);

  // A party line that names no demon is said with its line; comments are skipped.
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill(["# 手持ち", ...party, "だれ"].join("\n"));
  await page.getByRole("button", { name: "手順を探す" }).click();
  await expect(page.locator("#plan-message")).toHaveText("手持ちの悪魔の8行目: 「だれ」という悪魔はいません");
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill(party.join("\n"));

  expect(await page.evaluate(() => localStorage.length)).toBe(0);
  // Kept: said below the buttons, the plan's own line left as it stands.
  const planLine = await page.locator("#plan-message").textContent();
  await page.getByRole("button", { name: "手持ちを保存" }).click();
  await expect(page.locator("#party-save-message")).not.toBeEmpty();
  await expect(page.locator("#plan-message")).toHaveText(planLine);
  await page.goto(url);
  await page.locator("body[data-ready=true]").waitFor();
  await expect(page.getByRole("textbox", { name: "手持ちの悪魔", exact: true })).toHaveValue(party.join("\n"));
  await page.getByRole("button", { name: "保存した手持ちを消去" }).click();
  expect(await page.evaluate(() => localStorage.length)).toBe(0);
});

for (const width of [360, 1280]) {
  test(`at ${width} px nothing is cut or overflows the page`, async ({ page }) => {
    await page.setViewportSize({ width, height: 800 });
    await open(page);
    await section(page, "合体先から探す");
    await page.getByLabel("合体先の種族").selectOption({ label: "魔神" });
    await page.getByLabel("合体先の悪魔").selectOption({ index: 3 });
    await page.getByRole("button", { name: "3身解析" }).click();
    // Row 56 holds the longest demon combination of all.
    await raceList(page).getByRole("option").nth(56).click();
    await section(page, "すべての作り方");
    await page.getByRole("button", { name: "作り方を表示" }).click();
    await page.locator("#recipes summary").first().click();
    const faults = await page.evaluate(() => {
      const found = [];
      const width = document.documentElement.clientWidth;
      if (document.documentElement.scrollWidth > width) found.push(`the page scrolls sideways: ${document.documentElement.scrollWidth} > ${width}`);
      const shown = document.querySelectorAll("select, input, textarea, button, output, [role=option], summary, li, h1, h2, h3, label, p");
      for (const control of shown) {
        const box = control.getBoundingClientRect();
        if (box.width === 0 && box.height === 0) continue;
        // The bar on a phone is one line that scrolls sideways: its links stand within it.
        const scroller = control.closest("#sections ul");
        if (scroller && getComputedStyle(scroller).overflowX === "auto") {
          const within = scroller.getBoundingClientRect();
          if (within.left < -0.5 || within.right > width + 0.5) found.push(`the bar outside the page: ${within.left}..${within.right}`);
          continue;
        }
        const name = `${control.tagName} ${control.id || control.textContent.slice(0, 24)}`;
        if (box.left < -0.5 || box.right > width + 0.5) found.push(`${name} outside the page: ${box.left}..${box.right}`);
        if (control.scrollWidth > control.clientWidth + 1 && !["SELECT", "TEXTAREA", "INPUT"].includes(control.tagName))
          found.push(`${name} cut: ${control.scrollWidth} > ${control.clientWidth}`);
      }
      return found;
    });
    expect(faults).toEqual([]);
  });
}

test("the keyboard alone reaches and operates every control", async ({ page }) => {
  // A demon's view open, so that its controls stand too.
  await open(page, `${pathToFileURL(pagePath).href}#demon=LV1%E3%82%B9%E3%83%A9%E3%82%A4%E3%83%A0`);
  // Every control on show: a notice the page has not raised holds none.
  const controls = await page.evaluate(() =>
    [...document.querySelectorAll("select, input, textarea, button, [role=listbox]")]
      .filter((c) => c.checkVisibility())
      .map((c) => c.getAttribute("aria-label") || c.id || c.textContent),
  );
  const links = await page.locator("a").count();
  const reached = new Set();
  for (let press = 0; press < controls.length + links + 5; ++press) {
    await page.keyboard.press("Tab");
    reached.add(await page.evaluate(() => {
      const c = document.activeElement;
      return c.getAttribute("aria-label") || c.id || c.textContent;
    }));
  }
  for (const control of controls) expect(reached, control).toContain(control);

  // 鬼神 by keys, LV58トール, 2身解析 with Enter, then the rows by arrow keys.
  await page.getByLabel("合体先の種族").focus();
  for (let k = 0; k < 4; ++k) await page.keyboard.press("ArrowDown");
  await page.getByLabel("合体先の悪魔").focus();
  for (let k = 0; k < 2; ++k) await page.keyboard.press("ArrowDown");
  await page.getByRole("button", { name: "2身解析" }).focus();
  await page.keyboard.press("Enter");
  await raceList(page).focus();
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  const expected = windowStates(["race 4", "demon 2", "two", "pick 1", "pick 2", "pick 3"]).at(-1);
  expect(await shownWindow(page)).toEqual(expectedWindow(expected));
});

test("opened from disk and from a local server alike, the page makes no request and logs no error", async ({ page }) => {
  const server = createServer((request, response) => {
    response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
    response.end(readFileSync(pagePath));
  });
  await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
  try {
    for (const url of [pathToFileURL(pagePath).href, `http://127.0.0.1:${server.address().port}/ketrim.html`]) {
      const { seen } = await open(page, url);
      await perform(page, "race 4");
      await perform(page, "demon 2");
      await perform(page, "two");
      await perform(page, "pick 0");
      await expect(demonList(page).getByRole("option")).toHaveCount(2);
      expect(seen.requests.filter((requested) => requested !== url), url).toEqual([]);
      expect(seen.errors, url).toEqual([]);
      page.removeAllListeners("request");
      page.removeAllListeners("console");
      page.removeAllListeners("pageerror");
    }
  } finally {
    server.close();
  }
});

test("every control's accessible name is its visible label", async ({ page }) => {
  await open(page, `${pathToFileURL(pagePath).href}#demon=LV1%E3%82%B9%E3%83%A9%E3%82%A4%E3%83%A0`);
  const controls = page.locator("select:visible, input:visible, textarea:visible, button:visible, [role=listbox]:visible");
  const count = await controls.count();
  expect(count).toBeGreaterThan(15);
  for (let k = 0; k < count; ++k) {
    const control = controls.nth(k);
    const visible = await control.evaluate((c) => {
      const labelledBy = c.getAttribute("aria-labelledby");
      // A button named by itself and what it stands beside, as the add-to-party buttons are.
      if (labelledBy) return labelledBy.split(" ").map((id) => document.getElementById(id).textContent.trim()).join(" ");
      if (c.tagName === "BUTTON") return c.textContent.trim();
      const label = c.closest("label");
      return label ? [...label.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent).join("").trim() : null;
    });
    expect(visible, await control.evaluate((c) => c.outerHTML.slice(0, 80))).toBeTruthy();
    await expect(control).toHaveAccessibleName(visible);
  }
});

test("names typed every way find the demon ketrim-cli finds", async ({ page }) => {
  await open(page);
  const typedNames = JSON.parse(readFileSync(new URL("../../names/typed_names.json", import.meta.url), "utf8"));
  for (const [typed, label] of typedNames.demons) {
    await page.getByLabel("素材1").fill(typed);
    await page.getByLabel("素材2").fill("ピクシー");
    await page.getByRole("button", { name: "合体", exact: true }).click();
    const [materials, outcome] = cliText(["fuse", label, "LV3ピクシー"]).trimEnd().split("\n");
    await expect(page.locator("#fuse-result"), typed).toHaveText(`${materials} ${outcome.trim()}`);
  }
});

test("every value of every choice and every number at its bounds reach the answer", async ({ page }) => {
  await open(page);
  await page.getByLabel("合体先の種族").selectOption({ label: "鬼神" });
  await page.getByLabel("合体先の悪魔").selectOption({ label: "LV58トール" });
  const kinds = { "2身合体と3身合体": ["2身合体", "3身合体"], "2身合体": ["2身合体"], "3身合体": ["3身合体"] };
  for (const [choice, shown] of Object.entries(kinds)) {
    await page.getByLabel("合体の種類").selectOption({ label: choice });
    await page.getByRole("button", { name: "作り方を表示" }).click();
    expect((await page.locator("#recipes h3").allTextContents()).map((line) => line.slice(0, 4)), choice).toEqual(shown);
  }

  const maxLevel = page.locator("#recipes-form").getByLabel("素材のレベル上限");
  await page.getByLabel("合体の種類").selectOption({ label: "2身合体" });
  for (const [level, accepted] of [[1, true], [99, true], [0, false], [100, false]]) {
    await maxLevel.fill(String(level));
    expect(await maxLevel.evaluate((input) => input.checkValidity()), `max level ${level}`).toBe(accepted);
    if (!accepted) continue;
    await page.getByRole("button", { name: "作り方を表示" }).click();
    const [kind] = kindLines(cliText(["recipes", "トール", "--two", "--max-level", String(level)]));
    await expect(page.locator("#recipes h3")).toHaveText([kind]);
  }
  await maxLevel.fill("");

  const party = ["ルーグ", "ナハトコボルト", "ハーピー", "ヤカー", "ヘルハウンド", "ゴースト"];
  await page.getByLabel("合体先", { exact: true }).fill("ユキジョロウ");
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill(party.join("\n"));
  const level = page.getByLabel("主人公のレベル");
  for (let fusions = 1; fusions <= 6; ++fusions) {
    for (const [value, accepted] of [[1, true], [99, true], [0, false], [100, false]]) {
      await level.fill(String(value));
      expect(await level.evaluate((input) => input.checkValidity()), `level ${value}`).toBe(accepted);
      if (!accepted || (fusions > 2 && value === 1)) continue;
      await page.getByLabel("合体の回数まで").selectOption(String(fusions));
      await page.getByRole("button", { name: "手順を探す" }).click();
      const text = cliText(["plan", "ユキジョロウ", ...party, "--level", String(value), "--max-fusions", String(fusions)]);
      const shown = text.includes("\n手順 1") ? text.split("\n")[0] : lastParagraph(text);
      await expect(page.locator("#plan-message"), `${fusions} fusions, level ${value}`).toHaveText(shown);
    }
  }
});

test("the keyboard stops at the first and the last row of a list; Enter or Space picks the row it stands on", async ({ page }) => {
  await open(page);
  await perform(page, "race 4");
  await perform(page, "demon 2");
  await perform(page, "two");
  await raceList(page).focus();
  // The row an analysis leaves selected, picked from the keyboard; then
  // the next row's, left in the window by the analysis made again.
  const picked = windowStates(["race 4", "demon 2", "two"]).at(-1).raceCombos.selected;
  expect(picked).toBeGreaterThanOrEqual(0);
  const rowsOf = (row) => windowStates(["race 4", "demon 2", "two", `pick ${row}`]).at(-1).demonCombos.rows;
  expect(rowsOf(picked + 1)).not.toEqual(rowsOf(picked));
  for (const key of ["Enter", " "]) {
    await raceList(page).focus();
    await page.keyboard.press(key);
    await expect(demonList(page).getByRole("option"), key).toHaveText(rowsOf(picked));
    await page.keyboard.press("ArrowDown");
    await expect(demonList(page).getByRole("option"), key).toHaveText(rowsOf(picked + 1));
    await perform(page, "two");
  }
  await raceList(page).focus();
  const selected = () => raceList(page).locator("[aria-selected=true]").textContent();
  await page.keyboard.press("End");
  const last = windowStates(["race 4", "demon 2", "two"]).at(-1).raceCombos.rows.at(-1);
  expect(await selected()).toBe(last);
  for (const key of ["ArrowDown", "PageDown", "End"]) {
    await page.keyboard.press(key);
    expect(await selected(), key).toBe(last);
  }
  await expect(demonList(page).getByRole("option")).toHaveText(windowStates(["race 4", "demon 2", "two", "pick 13"]).at(-1).demonCombos.rows);
  await page.keyboard.press("Home");
  for (const key of ["ArrowUp", "PageUp", "Home"]) {
    await page.keyboard.press(key);
    expect(await selected(), key).toBe("魔神＆地霊");
  }
  await expect(demonList(page).getByRole("option")).toHaveText(["LV84ヴィシュヌ＆LV25ティング・カット", "LV65オーディン＆LV46トラルテクトリ"]);
});

test("what the party makes is ketrim-cli plan --all, row for row", async ({ page }) => {
  await open(page);
  const party = ["ルーグ", "ナハトコボルト", "ハーピー", "ヤカー", "ヘルハウンド", "ゴースト"];
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill(party.join("\n"));
  await page.getByLabel("主人公のレベル").fill("48");
  await page.getByLabel("合体の回数まで").selectOption("2");
  await page.getByRole("button", { name: "作れる悪魔をすべて表示" }).click();
  const blocks = cliText(["plan", "--all", ...party, "--level", "48", "--max-fusions", "2"]).trimEnd().split("\n\n");
  const rows = blocks.slice(1, -1).map((block) => {
    const [line, summary] = block.split("\n");
    return `${line} — ${summary.trim()}`;
  });
  await expect(page.locator("#party-makes-list summary")).toHaveText(rows);
  await expect(page.locator("#plan-message")).toHaveText(blocks[0]);
  await expect(page.locator("#party-makes-list > p")).toHaveText(blocks.at(-1));
  // Every row's plan holds when carried out step by step.
  for (const row of await page.locator("#party-makes-list details").all()) {
    const target = (await row.locator("summary").textContent()).split(/\s/)[0];
    const shown = await row.locator("li").allTextContents();
    expect(planFaults({ steps: shown, party: party.map(labelNamed), target: labelOf(target), level: 48 }), target).toEqual([]);
  }
  // A row opens its plan.
  await page.locator("#party-makes-list summary").first().click();
  await expect(page.locator("#party-makes-list details[open] li").first()).toBeVisible();
  // And leads to the demon's own view.
  const strongest = rows[0].split(/\s/)[0];
  await page.locator("#party-makes-list details[open] > p a").click();
  await expect(page.getByRole("heading", { level: 3 }).filter({ hasText: strongest }).first()).toBeFocused();
  expect(decodeURIComponent(await addressOf(page))).toContain(`demon=${strongest}`);
});

test("where the browser refuses storage, the page says so and goes on", async ({ page }) => {
  await page.addInitScript(() => {
    const refuse = () => {
      throw new DOMException("refused", "SecurityError");
    };
    Object.defineProperty(window, "localStorage", { get: refuse });
  });
  const { seen } = await open(page);
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill("トール");
  await page.getByRole("button", { name: "手持ちを保存" }).click();
  await expect(page.locator("#party-save-message")).toHaveText("このブラウザーでは手持ちの悪魔を保存できません");
  await page.getByRole("button", { name: "保存した手持ちを消去" }).click();
  await expect(page.locator("#party-save-message")).toHaveText("このブラウザーでは手持ちの悪魔を保存できません");
  await perform(page, "race 4");
  await perform(page, "demon 2");
  await perform(page, "two");
  await perform(page, "pick 0");
  await expect(demonList(page).getByRole("option")).toHaveCount(2);
  expect(seen.errors).toEqual([]);
});

test("typed text is refused with its control characters shown, not cut or dropped", async ({ page }) => {
  const { seen } = await open(page);
  for (const action of ["race 4", "demon 2", "two", "pick 0"]) await perform(page, action);
  // The window's part of the address: the forms' requests have parts of their own.
  const windowAddress = async () => {
    const hash = await hashOf(page);
    return ["target", "kind", "row"].map((key) => hash.get(key));
  };
  const before = { window: await shownWindow(page), address: await windowAddress() };
  await page.getByLabel("悪魔を探す").fill("\u202e\u0007".repeat(50));
  await searchButton(page).click();
  await expect(page.locator("#demon-message bdi")).toHaveText(`${"\\u202e\\x07".repeat(32)}…`);
  await expect(page.locator("#demon-view")).toBeHidden();
  await page.getByLabel("素材1").fill("トール\u0000x");
  await page.getByLabel("素材2").fill("ピクシー");
  await page.getByRole("button", { name: "合体", exact: true }).click();
  await expect(page.locator("#fuse-result")).toHaveText(/^「トール\\x00x」という悪魔はいません/);
  await page.getByLabel("素材1").fill("\u202Eトール");
  await page.getByRole("button", { name: "合体", exact: true }).click();
  await expect(page.locator("#fuse-result")).toHaveText(/^「\\u202eトール」という悪魔はいません/);
  // The echo is isolated in an element of its own, so the sentence around it
  // keeps its order; a long paste is cut.
  await expect(page.locator("#fuse-result bdi")).toHaveText("\\u202eトール");
  await page.getByLabel("素材1").fill("\u05d0".repeat(200));
  await page.getByRole("button", { name: "合体", exact: true }).click();
  await expect(page.locator("#fuse-result bdi")).toHaveText(`${"\u05d0".repeat(64)}…`);
  await expect(page.locator("#fuse-result")).toHaveText(/^「[^」]+」という悪魔はいません$/);

  // A party far larger than any stops with a message, and the page goes on.
  await page.getByLabel("合体先", { exact: true }).fill("トール");
  // Pasted whole: 1,000 lines of 1,120 bytes, each a demon and a long
  // comment, told as a paste is. In lines of a few bytes Chromium takes
  // seconds (minutes on a busy machine) to draw the whole text selected,
  // as filling it again selects it.
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).evaluate((box) => {
    box.value = `ヴィシュヌ  # ${"x".repeat(1100)}\n`.repeat(1000);
    box.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertFromPaste" }));
  });
  await page.getByRole("button", { name: "手順を探す" }).click();
  await expect(page.locator("#plan-message")).toHaveText("手持ちの悪魔が長すぎます (1048576 バイトまで)");
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill("ヴィシュヌ\nティング・カット");
  await page.getByRole("button", { name: "手順を探す" }).click();
  await expect(page.locator("#plan-message")).toHaveText("LV58トール: 手持ち 2 体から、合体 4 回まで");
  // Nothing else changed: the window's analysis and its address stand.
  expect({ window: await shownWindow(page), address: await windowAddress() }).toEqual(before);
  expect(seen.errors).toEqual([]);
});

// What a demon's view shows: its heading, and each kind's race combinations
// with their rows, every material by its link.
async function shownDemonView(page) {
  // Every group opened at once; each draws its rows when it is opened.
  await settled(page);
  await page.evaluate(() => {
    for (const group of document.querySelectorAll("#demon-recipes details")) group.open = true;
  });
  await settled(page);
  return page.evaluate(() => {
    const view = document.getElementById("demon-view");
    if (view.hidden) return { hidden: true };
    const kinds = [];
    for (const part of document.querySelector("#demon-recipes .groups")?.children ?? []) {
      if (part.tagName === "H4") kinds.push({ line: part.textContent, combinations: [] });
      else
        kinds.at(-1).combinations.push(
          [...part.querySelectorAll("tbody tr")].map((row) => ({
            // A link shows the level fusion counts beside a label that shows another.
            materials: [...row.querySelectorAll("a")].map((link) => link.textContent.replace(/ \(\d+\)$/, "")),
            total: Number(row.lastElementChild.textContent),
          })),
        );
    }
    const partners = [...document.querySelectorAll("#demon-partners tbody tr")].map((row) =>
      [...row.querySelectorAll("a")].map((link) => link.textContent.replace(/ \(\d+\)$/, "")),
    );
    return { hidden: view.hidden, heading: document.getElementById("demon-view-heading").textContent, kinds, partners };
  });
}

test("a demon's view is ketrim-cli's recipes and partners, and its materials' links lead on, three deep", async ({ page }) => {
  // The largest views hold 20,000 rows, each read back.
  test.setTimeout(300_000);
  const { seen } = await open(page);
  const pick = seeded(seed + 7);
  const roster = cliJson(["demons"]);
  const levels = new Map(roster.flatMap((race) => race.demons.map((demon) => [demon.label, demon.level])));
  const targets = roster.slice(0, 34).flatMap((race) => race.demons);
  for (let sample = 0; sample < 3; ++sample) {
    let label = targets[pick(targets.length)].label;
    await page.getByLabel("悪魔を探す").fill(label);
    await searchButton(page).click();
    for (let depth = 0; depth < 3; ++depth) {
      const shown = await shownDemonView(page);
      const native = cliJson(["recipes", label]);
      expect(shown.heading.startsWith(label), shown.heading).toBe(true);
      expect(decodeURIComponent(await addressOf(page))).toContain(`demon=${label}`);
      const kinds = [native.two, native.three].filter((kind) => kind.verdict === "made");
      expect(shown.kinds.map((kind) => kind.combinations.map((rows) => rows.map((row) => row.materials))), label).toEqual(
        kinds.map((kind) => kind.combinations.filter((c) => c.demons.length > 0).map((c) => c.demons)),
      );
      for (const kind of shown.kinds)
        for (const rows of kind.combinations)
          for (const row of rows) expect(row.total).toBe(row.materials.reduce((sum, m) => sum + levels.get(m), 0));
      expect(shown.partners).toEqual(cliJson(["fuse", label]).partners.map((p) => [p.partner, p.result]));
      // On to one of its materials, as a player explores: the link itself
      // clicked, for Playwright's locators crawl through views of 20,000 links.
      const count = await page.locator("#demon-recipes a").count();
      if (count === 0) break;
      label = await page.evaluate((at) => {
        const link = document.querySelectorAll("#demon-recipes a")[at];
        link.scrollIntoView();
        link.click();
        return link.textContent.replace(/ \(\d+\)$/, "");
      }, pick(count));
      await expect(page.locator("#demon-view-heading")).toBeFocused();
    }
  }
  expect(seen.errors).toEqual([]);
});

test("a demon's view is filtered and sorted as ketrim-cli filters and sorts", async ({ page }) => {
  await open(page);
  const party = ["LV55ブラックマリア", "LV55ヤクシャ", "LV56イルルヤンカシュ", "LV56バルバトス", "LV53アーマーン", "LV55タイホウ", "LV84ヴィシュヌ"];
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill(party.join("\n"));
  await page.getByLabel("悪魔を探す").fill("トール");
  await searchButton(page).click();
  const rowsOf = (native) =>
    [native.two, native.three].filter((kind) => kind.verdict === "made")
      .map((kind) => kind.combinations.filter((c) => c.demons.length > 0).map((c) => c.demons));
  const shownRows = async () => (await shownDemonView(page)).kinds.map((kind) => kind.combinations.map((rows) => rows.map((row) => row.materials)));

  await page.getByLabel("並べ方").selectOption("level");
  expect(await shownRows()).toEqual(rowsOf(cliJson(["recipes", "トール", "--sort", "level"])));
  const view = page.getByRole("article");
  await view.getByLabel("素材のレベル上限").fill("60");
  await view.getByLabel("素材のレベル上限").blur();
  expect(await shownRows()).toEqual(rowsOf(cliJson(["recipes", "トール", "--sort", "level", "--max-level", "60"])));
  await page.getByLabel("手持ちの悪魔だけ").check();
  expect(await shownRows()).toEqual(rowsOf(cliJson(["recipes", "トール", "--sort", "level", "--max-level", "60", "--have", ...party])));
  expect(decodeURIComponent(await addressOf(page))).toContain("demon=LV58トール&sort=level&max=60&have=1");
});

// Views by their addresses: the window's analysis and a demon's view, each
// part set by the player's own actions.
async function shownViews(page) {
  return { window: await shownWindow(page), view: await shownDemonView(page) };
}

test("an address opened anew, Back, Forward and a reload show the same views", async ({ page, context }) => {
  await open(page);
  const pick = seeded(seed + 11);
  const roster = cliJson(["demons"]);
  const targets = roster.slice(0, 34);
  const visited = [];
  for (let step = 0; step < 6; ++step) {
    if (step % 2 === 0) {
      const race = pick(targets.length);
      await perform(page, `race ${race}`);
      await perform(page, `demon ${pick(targets[race].demons.length)}`);
      await perform(page, pick(2) ? "two" : "three");
      const rows = await raceList(page).getByRole("option").count();
      if (rows > 0 && pick(2)) await perform(page, `pick ${pick(rows)}`);
    } else {
      const race = targets[pick(targets.length)];
      await page.getByLabel("悪魔を探す").fill(race.demons[pick(race.demons.length)].label);
      await searchButton(page).click();
      if (pick(2)) await page.getByLabel("並べ方").selectOption("level");
    }
    visited.push({ url: await addressOf(page), shown: await shownViews(page) });
  }
  // Each address in a page of its own.
  const other = await context.newPage();
  for (const { url, shown } of visited) {
    await other.goto("about:blank");
    await other.goto(url);
    await other.locator("body[data-ready=true]").waitFor();
    const anew = await shownViews(other);
    expect(anew.view, url).toEqual(shown.view);
    // A window's rows picked before an analysis stay in the window until a
    // row is picked: only a picked row's are in the address.
    if (new URL(url).hash.includes("row=")) expect(anew.window, url).toEqual(shown.window);
    else expect({ ...anew.window, demonCombos: [] }, url).toEqual({ ...shown.window, demonCombos: [] });
  }
  // Back through every step, then Forward again.
  for (let at = visited.length - 2; at >= 0; --at) {
    await page.goBack();
    expect(await addressOf(page)).toBe(visited[at].url);
    expect((await shownViews(page)).view).toEqual(visited[at].shown.view);
  }
  for (let at = 1; at < visited.length; ++at) {
    await page.goForward();
    expect(await addressOf(page)).toBe(visited[at].url);
    expect((await shownViews(page)).view).toEqual(visited[at].shown.view);
  }
  await page.reload();
  await page.locator("body[data-ready=true]").waitFor();
  expect((await shownViews(page)).view).toEqual(visited.at(-1).shown.view);
});

test("Back and Forward show the window as its address opened anew shows it", async ({ page, context }) => {
  const { url } = await open(page);
  const steps = [await addressOf(page)];
  await page.goto(`${url}#target=LV58トール&kind=2`);
  steps.push(await addressOf(page));
  // Another analysis, a row of it picked: rows before the analysis are gone.
  await perform(page, "three");
  await perform(page, "pick 1");
  steps.push(await addressOf(page));
  const other = await context.newPage();
  const anew = [];
  for (const step of steps) {
    await other.goto("about:blank");
    await other.goto(step);
    await other.locator("body[data-ready=true]").waitFor();
    anew.push(await shownWindow(other));
  }
  expect(anew[1].demonCombos).toEqual([]);
  for (const at of [1, 0]) {
    await page.goBack();
    expect(await addressOf(page)).toBe(steps[at]);
    expect(await shownWindow(page), steps[at]).toEqual(anew[at]);
  }
  for (const at of [1, 2]) {
    await page.goForward();
    expect(await shownWindow(page), steps[at]).toEqual(anew[at]);
  }
});

// Without the browser's page cache, Back loads the page anew and the browser
// fills its form as it was left.
test("a page restored by Back shows what its address and its form say", async ({ playwright }) => {
  const options = test.info().project.use.launchOptions;
  const browser = await playwright.chromium.launch({ ...options, args: [...options.args, "--disable-features=BackForwardCache"] });
  try {
    const page = await browser.newPage();
    const { url } = await open(page);
    await page.getByLabel("合体先の種族").selectOption({ label: "鬼神" });
    await page.getByLabel("合体先の悪魔").selectOption({ label: "LV58トール" });
    await page.getByRole("button", { name: "2身解析" }).click();
    await page.getByLabel("悪魔を探す").fill("LV58オベロン");
    await searchButton(page).click();
    // The recipes form set but not asked: only the form holds it.
    await page.locator("#recipes-kind").selectOption({ label: "3身合体" });
    await page.locator("#recipes-max-level").fill("40");
    const before = await shownViews(page);
    const address = await addressOf(page);
    await page.goto(`${url}?elsewhere`);
    await page.locator("body[data-ready=true]").waitFor();
    await page.goBack();
    await page.locator("body[data-ready=true]").waitFor();
    expect(await addressOf(page)).toBe(address);
    const after = await shownViews(page);
    expect(after.view).toEqual(before.view);
    expect({ ...after.window, demonCombos: [] }).toEqual({ ...before.window, demonCombos: [] });
    // The form agrees with what is shown: the selected race's demons are listed.
    const race = await page.getByLabel("合体先の種族").evaluate((select) => select.selectedOptions[0].textContent);
    expect(race).toBe("鬼神");
    await expect(page.getByLabel("合体先の悪魔")).toHaveValue(String(before.window.targetDemons.selected));
    await expect(page.locator("#recipes-kind")).toHaveValue("3");
    await expect(page.locator("#recipes-max-level")).toHaveValue("40");
  } finally {
    await browser.close();
  }
});

// axe-core on the page's main states, light and dark, at phone and desktop width.
test("axe-core finds no violation in the main states, light and dark, at 360 and 1280 px", async ({ browser }) => {
  test.setTimeout(300_000);
  const states = {
    "the page as opened": "",
    "an analysis with a row picked and a demon's view": "#target=LV58%E3%83%88%E3%83%BC%E3%83%AB&kind=2&row=2&demon=LV58%E3%82%AA%E3%83%99%E3%83%AD%E3%83%B3",
  };
  for (const colorScheme of ["light", "dark"])
    for (const width of [360, 1280])
      for (const [state, fragment] of Object.entries(states)) {
        const context = await browser.newContext({ colorScheme, viewport: { width, height: 900 } });
        const page = await context.newPage();
        await open(page, `${pathToFileURL(pagePath).href}${fragment}`);
        if (fragment) {
          await page.locator("#demon-recipes summary").first().click();
          await section(page, "手持ちの悪魔から作る");
          await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill("LV58オベロン\nLV55ヤクシャ\nLV25ティング・カット");
          await page.getByRole("button", { name: "作れる悪魔をすべて表示" }).click();
          await page.locator("#party-makes-list summary").first().click();
        }
        const found = await axeFindings(page);
        const violations = found.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).slice(0, 3).join(", ")}`);
        expect(violations, `${state}, ${colorScheme}, ${width} px`).toEqual([]);
        await context.close();
      }
});

test("an empty target, an empty party and a demon no fusion makes each have their own message", async ({ page }) => {
  const { seen } = await open(page);
  const partyBox = page.getByRole("textbox", { name: "手持ちの悪魔", exact: true });
  const message = page.locator("#plan-message");
  await partyBox.fill("LV3ピクシー\nLV8ハーピー");
  await page.getByLabel("合体先", { exact: true }).fill("");
  await page.getByRole("button", { name: "手順を探す" }).click();
  await expect(message).toHaveText("悪魔の名前が入っていません");
  await page.getByLabel("合体先", { exact: true }).fill("ゴースト");
  await page.getByRole("button", { name: "手順を探す" }).click();
  await expect(message).toHaveText(lastParagraph(cliText(["plan", "ゴースト", "ピクシー", "ハーピー"])));
  await expect(message).toContainText("どの合体でも作れません");
  await partyBox.fill("\n  \n# 何もいない\n");
  for (const button of ["手順を探す", "作れる悪魔をすべて表示"]) {
    await page.getByRole("button", { name: button }).click();
    await expect(message, button).toHaveText("手持ちの悪魔に悪魔が入っていません");
  }
  await page.getByLabel("悪魔を探す").fill("");
  await searchButton(page).click();
  await expect(page.locator("#demon-message")).toHaveText("悪魔の名前が入っていません");
  expect(seen.errors).toEqual([]);
});

test("a refused request empties the view it was for and says why", async ({ page }) => {
  const { seen } = await open(page);
  const partyBox = page.getByRole("textbox", { name: "手持ちの悪魔", exact: true });
  const heading = page.locator("#demon-view-heading");
  const rowsOf = (view) => page.locator(`#demon-${view} a`);
  await partyBox.fill(["ヴィシュヌ", "ティング・カット", "オーディン", "トラルテクトリ"].join("\n"));
  await page.getByLabel("悪魔を探す").fill("トール");
  await searchButton(page).click();
  await page.getByLabel("手持ちの悪魔だけ").check();
  await expect(heading).toContainText("LV58トール");
  await page.locator("#demon-recipes summary").first().click();
  await page.locator("#demon-recipes a", { hasText: "LV84ヴィシュヌ" }).first().click();
  await expect(heading).toContainText("LV84ヴィシュヌ");
  // A party line that names no one: Back to LV58トール's view, "only mine" ticked, is refused.
  await partyBox.fill(["ヴィシュヌ", "ティング・カット", "オーディン", "トラルテクトリ", "ピクシ-"].join("\n"));
  await page.goBack();
  await expect(heading).toContainText("LV58トール");
  await expect(page.locator("#demon-message")).toContainText("手持ちの悪魔の5行目");
  for (const view of ["recipes", "partners", "plans"]) await expect(rowsOf(view), view).toHaveCount(0);
  await expect(page.locator("#demon-rows")).toHaveText("");

  // The same for an address opened with the bad party in place.
  await page.evaluate(() => (location.hash = "#demon=LV11%E3%82%B9%E3%83%88%E3%83%A9%E3%82%B9&have=1"));
  await expect(heading).toContainText("LV11ストラス");
  for (const view of ["recipes", "partners", "plans"]) await expect(rowsOf(view), view).toHaveCount(0);
  await expect(page.locator("#demon-message")).toContainText("手持ちの悪魔の5行目");

  // A target the plan form cannot read empties its plans.
  await partyBox.fill(["ヴィシュヌ", "ティング・カット"].join("\n"));
  await page.getByLabel("合体先", { exact: true }).fill("トール");
  await page.getByRole("button", { name: "手順を探す" }).click();
  await expect(page.locator("#plans .plan")).toHaveCount(1);
  await page.getByLabel("合体先", { exact: true }).fill("だれ");
  await page.getByRole("button", { name: "手順を探す" }).click();
  await expect(page.locator("#plans .plan")).toHaveCount(0);
  await expect(page.locator("#plan-message")).toHaveText("「だれ」という悪魔はいません");
  expect(seen.errors).toEqual([]);
});

test("an address is read strictly: a number that is none, a window it cannot show, or a key without the one it needs, says what is wrong", async ({ page }) => {
  const { seen } = await open(page);
  const go = (hash) => page.evaluate((to) => (location.hash = to), hash);
  const toraru = "LV58%E3%83%88%E3%83%BC%E3%83%AB";
  const view = page.locator("#demon-view");
  const viewMessage = page.locator("#demon-message");
  // The material level cap at its least and greatest and one beyond, and
  // numbers written as no player writes them.
  for (const [value, accepted] of [["1", true], ["99", true], ["099", true], ["0", false], ["100", false], ["4e1", false],
    ["0x28", false], ["40.5", false], ["", false], ["%E3%80%80", false]]) {
    await go(`#demon=${toraru}&max=${value}&sort=level`);
    if (accepted) {
      await expect(view, value).toBeVisible();
      await expect(page.getByLabel("素材のレベル上限").first(), value).toHaveValue(String(Number(value)));
      await expect(viewMessage, value).toHaveText("");
    } else {
      await expect(view, value).toBeHidden();
      await expect(viewMessage, value).toContainText(`アドレスの max=`);
      await expect(viewMessage, value).toContainText("1〜99 の整数ではありません");
    }
  }
  // A "+" in a name is a plus, not a space.
  await go(`#demon=${toraru}+`);
  await expect(viewMessage).toContainText("「LV58トール+」");

  const windowMessage = page.locator("#window-message");
  for (const [hash, says] of [
    [`#target=${toraru}&kind=4`, "アドレスの kind=「4」は 2〜3 の整数ではありません"],
    [`#target=${toraru}&kind=`, "アドレスの kind=「」は 2〜3 の整数ではありません"],
    [`#target=${toraru}&kind=2&row=1e1`, "アドレスの row=「1e1」は 0〜13 の整数ではありません"],
    [`#target=${toraru}&kind=2&row=14`, "アドレスの row=「14」は 0〜13 の整数ではありません"],
    [`#target=${toraru}&kind=2&row=`, "アドレスの row=「」は 0〜13 の整数ではありません"],
    ["#target=LV20%E3%82%B5%E3%83%A9%E3%83%9E%E3%83%B3%E3%83%80%E3%83%BC&kind=2", "合体先にできません"],
    ["#kind=2", "アドレスの kind には target も要ります"],
    ["#row=3", "アドレスの row には target も要ります"],
  ]) {
    await go(hash);
    await expect(windowMessage, hash).toContainText(says);
  }
  // A chart cell is its two races, its demon one of what they make: a key
  // without the one it needs empties the cell on show and says so.
  const cell = page.locator("#chart-pair");
  for (const [hash, says] of [
    ["#pair1=魔神", "アドレスの pair1 には pair2 も要ります"],
    ["#pair2=地霊", "アドレスの pair2 には pair1 も要ります"],
    ["#pair-demon=LV58トール&pair1=魔神", "アドレスの pair1 には pair2 も要ります"],
    ["#pair-demon=LV58トール", "アドレスの pair-demon には pair1 も要ります"],
  ]) {
    await go("#pair1=魔神&pair2=地霊");
    await expect(cell).toBeVisible();
    await go(hash);
    await expect(page.locator("#chart-message"), hash).toHaveText(says);
    await expect(cell, hash).toBeHidden();
  }
  await go(`#target=${toraru}&kind=2&row=13`);
  await expect(windowMessage).toHaveText("");
  await expect(raceList(page).getByRole("option", { selected: true })).toHaveText("魔神＆神樹");
  expect(seen.errors).toEqual([]);
});

test("every demon named in an answer is a link to its view, with the level fusion counts where the label shows another", async ({ page }) => {
  const { seen } = await open(page);
  // A plan's steps.
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill("ヴィシュヌ\nティング・カット");
  await page.getByLabel("合体先", { exact: true }).fill("トール");
  await page.getByRole("button", { name: "手順を探す" }).click();
  const step = page.locator("#plans li").first();
  await expect(step.locator("a")).toHaveText(["LV84ヴィシュヌ (85)", "LV25ティング・カット", "LV58トール"]);
  // What it uses, each demon a link, and what it leaves: nothing, no link.
  const [uses, leaves] = await page.locator("#plans .plan").first().locator(":scope > p").all();
  await expect(uses.locator("a")).toHaveText(["LV84ヴィシュヌ (85)", "LV25ティング・カット"]);
  await expect(leaves.locator("a")).toHaveCount(0);
  await expect(leaves).not.toBeEmpty();
  await step.locator("a").last().click();
  await expect(page.locator("#demon-view-heading")).toBeFocused();
  await expect(page.locator("#demon-view-heading")).toContainText("LV58トール");
  // Forward fusion's materials and the demon made.
  await page.getByLabel("素材1").fill("ヴィシュヌ");
  await page.getByLabel("素材2").fill("ティング・カット");
  await page.getByRole("button", { name: "合体", exact: true }).click();
  await expect(page.locator("#fuse-result a")).toHaveText(["LV84ヴィシュヌ (85)", "LV25ティング・カット", "LV58トール"]);
  await expect(page.locator("#fuse-result")).toHaveText(lastParagraph(cliText(["fuse", "ヴィシュヌ", "ティング・カット"])).replace("  → ", " → "));
  // A demon's view's tables.
  await page.getByLabel("悪魔を探す").fill("トール");
  await searchButton(page).click();
  await page.locator("#demon-recipes summary").first().click();
  await expect(page.locator("#demon-recipes table a").first()).toHaveText("LV84ヴィシュヌ (85)");
  // The window's rows name demons in text: at 360 px a row may wrap, but no
  // name in it breaks across two lines.
  await page.setViewportSize({ width: 360, height: 800 });
  await open(page, `${pathToFileURL(process.env.KETRIM_PAGE).href}#target=LV58トール&kind=3&row=2`);
  const broken = await demonList(page).getByRole("option").evaluateAll((rows) => {
    // The lines a run of a row's characters lies on.
    const linesOf = (row, from, to) => {
      const walker = document.createTreeWalker(row, NodeFilter.SHOW_TEXT);
      const range = document.createRange();
      let seen = 0;
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const length = node.data.length;
        if (from >= seen && from < seen + length) range.setStart(node, from - seen);
        if (to > seen && to <= seen + length) range.setEnd(node, to - seen);
        seen += length;
      }
      return new Set([...range.getClientRects()].filter((box) => box.width > 0).map((box) => Math.round(box.top))).size;
    };
    const found = [];
    let wrapped = 0;
    for (const row of rows) {
      let at = 0;
      for (const name of row.textContent.split("＆")) {
        if (linesOf(row, at, at + name.length) > 1) found.push(name);
        at += name.length + 1;
      }
      if (linesOf(row, 0, row.textContent.length) > 1) ++wrapped;
    }
    return { found, wrapped, rows: rows.length };
  });
  expect(broken.wrapped, "rows long enough to wrap").toBeGreaterThan(0);
  expect(broken.found).toEqual([]);
  expect(seen.errors).toEqual([]);
});

test("the bar moves between the views: at 360 px one on screen at a time, each in the address, Back and a new tab alike", async ({ page, context }) => {
  await page.setViewportSize({ width: 360, height: 800 });
  const { seen } = await open(page);
  const views = { 悪魔を調べる: "悪魔を探す", 合体先から探す: "合体先の種族", すべての作り方: "合体の種類", 合体結果: "素材1", 手持ちの悪魔から作る: "合体先" };
  const onScreen = async () => {
    const shown = [];
    for (const [name, control] of Object.entries(views)) if (await page.getByLabel(control, { exact: true }).first().isVisible()) shown.push(name);
    return shown;
  };
  expect(await onScreen()).toEqual(["悪魔を調べる"]);
  for (const name of Object.keys(views)) {
    await section(page, name);
    expect(await onScreen(), name).toEqual([name]);
    await expect(page.getByRole("link", { name })).toHaveAttribute("aria-current", "true");
    await expect(page.getByRole("heading", { level: 2, name })).toBeFocused();
  }
  await page.goBack();
  expect(await onScreen()).toEqual(["合体結果"]);
  // A link to a demon brings its view on screen.
  await section(page, "手持ちの悪魔から作る");
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill("ヴィシュヌ\nティング・カット");
  await page.getByLabel("合体先", { exact: true }).fill("トール");
  await page.getByRole("button", { name: "手順を探す" }).click();
  await page.locator("#plans li a").last().click();
  expect(await onScreen()).toEqual(["悪魔を調べる"]);
  // Far down a long view the bar stays in sight; its link brings the view's
  // heading into sight below it.
  await settled(page);
  const bar = page.getByRole("navigation", { name: "表示の切り替え" });
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight / 2));
  const barBox = await bar.boundingBox();
  expect(barBox.y).toBe(0);
  await bar.getByRole("link", { name: "悪魔を調べる" }).click();
  const heading = page.getByRole("heading", { name: "悪魔を調べる", level: 2 });
  await expect(heading).toBeFocused();
  expect((await heading.boundingBox()).y).toBeGreaterThanOrEqual(barBox.y + barBox.height);
  // The bar's links hold the whole address: one opened in a new tab shows the same demon there.
  const opened = context.waitForEvent("page");
  await page.getByRole("link", { name: "すべての作り方" }).click({ modifiers: ["Control"] });
  const tab = await opened;
  await tab.locator("body[data-ready=true]").waitFor();
  expect(decodeURIComponent(await addressOf(tab))).toContain("demon=LV58トール");
  expect(decodeURIComponent(await addressOf(tab))).toContain("section=recipes");
  await expect(page.getByLabel("悪魔を探す")).toBeVisible();
  // A view opened by its address has its link in sight in the bar, once the
  // page is first laid out; so does the view Back returns to.
  const linkInSight = (name) => () =>
    bar.getByRole("link", { name }).evaluate((link) => {
      const box = link.getBoundingClientRect();
      const within = link.closest("ul").getBoundingClientRect();
      return box.left >= within.left - 0.5 && box.right <= within.right + 0.5;
    });
  for (const [name, fragment] of [["種族を調べる", "#section=race"], ["悪魔を調べる", "#section=demon"]]) {
    await page.goto(`${pathToFileURL(process.env.KETRIM_PAGE).href}${fragment}`);
    await expect.poll(linkInSight(name), name).toBe(true);
  }
  await page.goBack();
  await expect.poll(linkInSight("種族を調べる"), "Back").toBe(true);
  // The player's own scrolling of the bar stays as they left it.
  const scrolled = await bar.locator("ul").evaluate(async (list) => {
    list.scrollLeft = 0;
    const frame = () => new Promise((next) => requestAnimationFrame(next));
    for (let at = 0; at < 5; ++at) await frame();
    return list.scrollLeft;
  });
  expect(scrolled).toBe(0);
  // On a page opened anew, the keyboard's first stop skips to the views.
  await page.reload();
  await page.locator("body[data-ready=true]").waitFor();
  await page.keyboard.press("Tab");
  await expect(page.getByRole("link", { name: "本文へ移動" })).toBeFocused();
  await page.keyboard.press("Enter");
  await expect(page.locator("main")).toBeFocused();
  expect(seen.errors).toEqual([]);
});

// At 360 px nothing is wider than the screen: the widest tables, a long
// address echoed, and the same with a 24 px default font.
test("at 360 px no view is wider than the screen, with the default font or a 24 px one", async ({ page, context }) => {
  test.setTimeout(180_000);
  await page.setViewportSize({ width: 360, height: 800 });
  const browserSide = await context.newCDPSession(page);
  const cases = {
    "LV58トール's view, every group open": "#demon=LV58%E3%83%88%E3%83%BC%E3%83%AB",
    "LV25ティング・カット's view, every group open": "#demon=LV25%E3%83%86%E3%82%A3%E3%83%B3%E3%82%B0%E3%83%BB%E3%82%AB%E3%83%83%E3%83%88",
    "LV44コスモゾンビ's view, its largest group open": "#demon=LV44%E3%82%B3%E3%82%B9%E3%83%A2%E3%82%BE%E3%83%B3%E3%83%93",
    "an address of 10,000 characters": `#demon=${"%E3%82%A2".repeat(10000)}`,
    "forward fusion's result, its button beside it": `#section=fuse&fuse1=${encodeURIComponent("ピクシー")}&fuse2=${encodeURIComponent("トール")}`,
  };
  for (const fontSize of [16, 24]) {
    await browserSide.send("Page.setFontSizes", { fontSizes: { standard: fontSize } });
    for (const [name, fragment] of Object.entries(cases)) {
      await open(page, `${pathToFileURL(pagePath).href}${fragment}`);
      await settled(page);
      const opened = await page.evaluate((largestOnly) => {
        const groups = [...document.querySelectorAll("#demon-recipes details")];
        const count = (group) => Number(group.querySelector("summary").textContent.match(/\((\d+)\)$/)[1]);
        const chosen = largestOnly ? groups.sort((a, b) => count(b) - count(a)).slice(0, 1) : groups;
        for (const group of chosen) group.open = true;
        return chosen.length;
      }, name.includes("largest"));
      await settled(page);
      if (name.includes("view")) expect(opened, name).toBeGreaterThan(0);
      if (name.includes("fusion")) await expect(page.locator("#fuse-add button"), name).toBeVisible();
      const widths = await pageWidths(page);
      expect(widths.page, `${name}, ${fontSize} px`).toBeLessThanOrEqual(widths.screen);
    }
  }
});

test("a view's own controls: its level cap at its bounds, and a modified click the browser's", async ({ page, context }) => {
  const { seen } = await open(page);
  await page.getByLabel("悪魔を探す").fill("トール");
  await searchButton(page).click();
  const cap = page.getByRole("article").getByLabel("素材のレベル上限");
  // A value out of range stays as typed, marked invalid on screen too, and
  // the view keeps the last cap.
  const border = () => cap.evaluate((field) => getComputedStyle(field).borderTopColor);
  const unmarked = await border();
  for (const [value, accepted] of [["1", true], ["99", true], ["0", false], ["100", false]]) {
    await cap.fill(value);
    await cap.blur();
    expect(await cap.evaluate((field) => field.checkValidity()), value).toBe(accepted);
    expect((await border()) === unmarked, value).toBe(accepted);
    await expect(cap, value).toHaveValue(value);
    const addressed = (await hashOf(page)).get("max");
    expect(addressed, value).toBe(accepted ? value : "99");
  }
  await cap.fill("");
  await cap.blur();

  // A click with Ctrl or Shift held opens the link elsewhere; the tab stays on its view.
  await page.locator("#demon-recipes summary").first().click();
  const material = page.locator("#demon-recipes table a").first();
  for (const modifier of ["Control", "Shift"]) {
    const opened = context.waitForEvent("page");
    await material.click({ modifiers: [modifier] });
    const elsewhere = await opened;
    await elsewhere.locator("body[data-ready=true]").waitFor();
    await expect(elsewhere.locator("#demon-view-heading"), modifier).toContainText("LV84ヴィシュヌ");
    await elsewhere.close();
    await expect(page.locator("#demon-view-heading"), modifier).toContainText("LV58トール");
  }

  expect(seen.errors).toEqual([]);
});

test("a name's suggestions are links to the demons they name", async ({ page }) => {
  const { seen } = await open(page);
  for (const [typed, suggested] of [["ビシュヌ", ["LV84ヴィシュヌ (85)"]], ["ジャック", ["LV9ジャックランタン", "LV8ジャックフロスト"]]]) {
    await page.getByLabel("悪魔を探す").fill(typed);
    await searchButton(page).click();
    const message = page.locator("#demon-message");
    await expect(message, typed).toContainText(typed);
    await expect(message.locator("a"), typed).toHaveText(suggested);
  }
  await page.locator("#demon-message a").first().click();
  await expect(page.locator("#demon-view-heading")).toContainText("LV9ジャックランタン");
  expect(seen.errors).toEqual([]);
});
