// A seeded random session over every view, as a player moves between them:
// requests accepted and refused, links followed, Back, Forward and reloads.
// After each step every view on screen shows only its current answer, the
// one its address names, held to ketrim-cli's. A view added later is one
// more entry in `actions` and one in `views`.
// KETRIM_SESSION_SEED repeats a session; KETRIM_SESSION_STEPS lengthens it.
import { expect, test } from "@playwright/test";
import { cliJson, cliText, lastParagraph, seeded } from "./native.mjs";
import { labelOf } from "./plan_replay.mjs";
import { addressOf, open, perform, raceList, searchButton, settled } from "./page_driver.mjs";

const seed = Number(process.env.KETRIM_SESSION_SEED || 20261221);
const steps = Number(process.env.KETRIM_SESSION_STEPS || 100);

const roster = cliJson(["demons"]);
const everyDemon = roster.flatMap((race) => race.demons.map((demon) => demon.label));
const levels = new Map(roster.flatMap((race) => race.demons.map((demon) => [demon.label, demon.level])));
const raceOf = new Map(roster.flatMap((race) => race.demons.map((demon) => [demon.label, race.race])));
const raceOrder = roster.map((race) => race.race);
const targetRaces = 34;

// ketrim-cli's answers, each asked once; a refusal is null.
const asked = new Map();
function native(args, text = false) {
  const key = JSON.stringify([args, text]);
  if (!asked.has(key)) {
    try {
      asked.set(key, text ? cliText(args) : cliJson(args));
    } catch {
      asked.set(key, null);
    }
  }
  return asked.get(key);
}
const rowCount = (answer) => [answer.two, answer.three].filter(Boolean).reduce((sum, kind) => sum + kind.combinations.reduce((n, c) => n + c.demons.length, 0), 0);

// Names as a player types them, now and then one that names no demon.
const badNames = ["だれ", "ピクシ-", "トール\u0000"];
const someName = (pick) => (pick(6) === 0 ? badNames[pick(badNames.length)] : everyDemon[pick(everyDemon.length)]);
// A level as a player types it: at its bounds, between them, or beyond.
const someLevel = (pick) => ["1", "99", String(1 + pick(99)), String(1 + pick(99)), "0", "100", ""][pick(7)];

// What the player does, each a step of the session.
const actions = {
  async analyse(page, pick) {
    const race = pick(targetRaces);
    await perform(page, `race ${race}`);
    await perform(page, `demon ${pick(roster[race].demons.length)}`);
    await perform(page, pick(2) ? "two" : "three");
    const rows = await raceList(page).getByRole("option").count();
    if (rows > 0 && pick(2)) await perform(page, `pick ${pick(rows)}`);
  },
  async openDemon(page, pick) {
    await page.getByLabel("悪魔を探す").fill(someName(pick));
    await searchButton(page).click();
  },
  async followLink(page, pick) {
    const links = page.locator("main section a.demon:visible");
    const groups = page.locator("#demon-recipes summary");
    if ((await groups.count()) > 0 && pick(2)) await groups.nth(pick(await groups.count())).click();
    const count = await links.count();
    if (count === 0) return;
    // The link itself clicked: views hold thousands of links.
    await links.nth(pick(count)).evaluate((link) => {
      link.scrollIntoView();
      link.click();
    });
  },
  async demonFilters(page, pick) {
    const view = page.getByRole("article");
    if (!(await view.isVisible())) return;
    await view.getByLabel("並べ方").selectOption(pick(2) ? "level" : "window");
    const cap = view.getByLabel("素材のレベル上限");
    await cap.fill(someLevel(pick));
    await cap.blur();
    await view.getByLabel("手持ちの悪魔だけ").setChecked(pick(3) === 0);
  },
  async partnerFilters(page, pick) {
    const view = page.getByRole("article");
    if (!(await view.isVisible())) return;
    await view.getByLabel("表の並び順").selectOption(["partner", "race", "level"][pick(3)]);
    await view.getByLabel("できる悪魔の種族").selectOption({ index: pick(2) ? 0 : pick(raceOrder.length + 1) });
    const cap = view.getByLabel("できる悪魔のレベル上限");
    await cap.fill(someLevel(pick));
    await cap.blur();
  },
  async recipes(page, pick) {
    await page.getByLabel("合体の種類").selectOption({ index: pick(3) });
    const form = page.locator("#recipes-form");
    const cap = form.getByLabel("素材のレベル上限");
    await cap.fill(someLevel(pick));
    if (!(await cap.evaluate((field) => field.checkValidity()))) await cap.fill("");
    await page.getByLabel("使う悪魔", { exact: true }).fill(pick(3) === 0 ? someName(pick) : "");
    await page.getByLabel("使わない悪魔").fill(pick(3) === 0 ? someName(pick) : "");
    await page.getByRole("button", { name: "作り方を表示" }).click();
  },
  async fuse(page, pick) {
    const count = 2 + pick(2);
    for (let k = 0; k < 3; ++k) await page.getByLabel(`素材${k + 1}`).fill(k < count ? someName(pick) : "");
    await page.getByRole("button", { name: "合体", exact: true }).click();
  },
  async party(page, pick) {
    const party = Array.from({ length: 2 + pick(3) }, () => everyDemon[pick(everyDemon.length)]);
    if (pick(6) === 0) party.push(badNames[0]);
    const box = page.getByRole("textbox", { name: "手持ちの悪魔", exact: true });
    await box.fill(party.join("\n"));
    await box.blur();
  },
  async plan(page, pick) {
    const level = page.getByLabel("主人公のレベル");
    await level.fill(someLevel(pick));
    if (!(await level.evaluate((field) => field.checkValidity()))) await level.fill("");
    await page.getByLabel("合体の回数まで").selectOption({ index: pick(3) });
    await level.blur();
    if (pick(3) === 0) return page.getByRole("button", { name: "作れる悪魔をすべて表示" }).click();
    await page.getByLabel("合体先", { exact: true }).fill(someName(pick));
    await page.getByRole("button", { name: "手順を探す" }).click();
  },
  // An address typed or followed: a view's request with a value that is none.
  async badAddress(page, pick) {
    const values = [["max", "0"], ["partner-max", "100"], ["partner-sort", "x"], ["kind", "4"], ["recipes-kind", "1"], ["level", "0"], ["fusions", "99"], ["fuse1", "だれ"], ["plan", "だれ"]];
    const [key, value] = values[pick(values.length)];
    await page.evaluate(([k, v]) => {
      const hash = new URLSearchParams(location.hash.slice(1));
      hash.set(k, v);
      location.hash = hash.toString().replaceAll("+", "%20");
    }, [key, value]);
  },
  // Not back beyond the page's first step.
  async back(page) {
    const before = await addressOf(page);
    await page.goBack();
    if (new URL(await addressOf(page)).pathname !== new URL(before).pathname) {
      await page.goForward();
      await page.locator("body[data-ready=true]").waitFor();
    }
  },
  async forward(page) {
    await page.goForward();
  },
  async reload(page) {
    await page.reload();
    await page.locator("body[data-ready=true]").waitFor();
  },
};

// What the page shows and its address, read at once.
async function shown(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const links = (selector) => [...document.querySelectorAll(selector)].map((link) => link.textContent);
    const options = (id) => [...document.getElementById(id).querySelectorAll("[role=option]")].map((option) => option.textContent);
    return {
      hash: [...new URLSearchParams(location.hash.slice(1))],
      onScreen: [...document.querySelectorAll("main > section")].filter((s) => s.checkVisibility()).map((s) => s.dataset.section),
      party: document.getElementById("plan-party").value,
      window: { message: text("window-message"), raceCombos: options("race-combos"), demonCombos: options("demon-combos") },
      demon: {
        message: text("demon-message"),
        hidden: document.getElementById("demon-view").hidden,
        heading: text("demon-view-heading"),
        rows: text("demon-rows"),
        groups: document.querySelectorAll("#demon-recipes details").length,
        partners: [...document.querySelectorAll("#demon-partners tbody tr")].map((row) => [...row.cells].map((cell) => cell.textContent)),
        partnersText: text("demon-partners"),
        planEnds: [...document.querySelectorAll("#demon-plans .plan")].map((plan) => [...plan.querySelectorAll("li:last-child a")].at(-1)?.textContent),
      },
      recipes: { message: text("recipes-message"), groups: document.querySelectorAll("#recipes details").length },
      fuse: { text: text("fuse-result") },
      plan: {
        message: text("plan-message"),
        titles: [...document.querySelectorAll("#plans .plan h3")].map((title) => title.textContent),
        planEnds: [...document.querySelectorAll("#plans .plan")].map((plan) => [...plan.querySelectorAll("li:last-child a")].at(-1)?.textContent),
        made: links("#party-makes-list details > p a"),
      },
    };
  });
}

const refusal = /アドレスの|悪魔はいません|悪魔の名前が入っていません|行目|合体先にできません/;
const levelIn = (value) => /^\d+$/.test(value) && Number(value) >= 1 && Number(value) <= 99;
// Whether the address's value for a key of a demon's view is one the view takes.
const viewValues = {
  sort: (value) => value === "level",
  have: (value) => value === "1",
  "partner-sort": (value) => ["race", "level"].includes(value),
  "partner-race": (value) => raceOrder.includes(value),
  "partner-max": levelIn,
};
const emptied = (view) => [view.rows, view.groups, view.partners.length];

// Each view's check: what it shows is the answer its address names, or,
// where that is refused, nothing but why.
const views = {
  window(state, address) {
    if (!address.has("target") || state.window.message !== "") return;
    const kind = native(["recipes", address.get("target")])[address.get("kind") === "3" ? "three" : "two"];
    // A kind that makes nothing lists the window's one line saying so.
    if (kind.combinations.length === 0) return expect(state.window.raceCombos.filter((row) => row.includes("＆"))).toEqual([]);
    expect(state.window.raceCombos).toEqual(kind.combinations.map((c) => c.races.join("＆")));
    // A row picked before an analysis stays in the window until a row is
    // picked, as in the program: only a picked row's are the address's.
    if (!address.has("row")) return;
    const rows = kind.combinations[Number(address.get("row"))].demons;
    expect(state.window.demonCombos).toEqual(rows.map((demons) => demons.join("＆")));
  },
  demon(state, address, party) {
    const view = state.demon;
    if (!address.has("demon")) return expect(view.hidden).toBe(true);
    const args = ["recipes", address.get("demon")];
    if (address.has("max")) args.push("--max-level", address.get("max"));
    // Only what the party holds: nothing, where it holds no one.
    const onlyHave = address.get("have") === "1";
    if (onlyHave && party.length > 0) args.push("--have", ...party);
    const answer = Object.entries(viewValues).every(([key, takes]) => !address.has(key) || takes(address.get(key))) ? native(args) : null;
    if (answer === null) {
      expect(view.message).toMatch(refusal);
      return expect(emptied(view)).toEqual(["", 0, 0]);
    }
    expect(view.hidden).toBe(false);
    expect(view.heading.startsWith(answer.target.label), view.heading).toBe(true);
    expect(view.rows).toBe(`${answer.target.label}: 悪魔の組み合わせ ${onlyHave && party.length === 0 ? 0 : rowCount(answer)}`);
    let partners = native(["fuse", answer.target.label]).partners.map(({ partner, result }) => [partner, result, raceOf.get(result), levels.get(result)]);
    if (address.has("partner-race")) partners = partners.filter((row) => row[2] === address.get("partner-race"));
    if (address.has("partner-max")) partners = partners.filter((row) => row[3] <= Number(address.get("partner-max")));
    if (address.get("partner-sort") === "race") partners.sort((a, b) => raceOrder.indexOf(a[2]) - raceOrder.indexOf(b[2]));
    if (address.get("partner-sort") === "level") partners.sort((a, b) => a[3] - b[3]);
    expect(view.partners.map(([partner, result, race, level]) => [labelOf(partner), labelOf(result), race, Number(level)])).toEqual(partners);
    for (const end of view.planEnds) expect(labelOf(end ?? answer.target.label)).toBe(answer.target.label);
  },
  recipes(state, address) {
    const view = state.recipes;
    if (!address.has("recipes")) return expect([view.message, view.groups]).toEqual(["", 0]);
    const args = ["recipes", address.get("recipes")];
    const kind = { 2: "--two", 3: "--three" }[address.get("recipes-kind")];
    if (kind) args.push(kind);
    if (address.has("recipes-max")) args.push("--max-level", address.get("recipes-max"));
    for (const key of ["with", "without"]) if (address.has(key)) args.push(`--${key}`, address.get(key));
    const answer = address.has("recipes-kind") && !kind ? null : native(args);
    if (answer === null) {
      expect(view.message).toMatch(refusal);
      return expect(view.groups).toBe(0);
    }
    expect(view.message).toBe(`${answer.target.label}: 悪魔の組み合わせ ${rowCount(answer)}`);
  },
  fuse(state, address) {
    const named = ["fuse1", "fuse2", "fuse3"].filter((key) => address.has(key)).map((key) => address.get(key));
    if (named.length === 0) return;
    const answer = named.length < 2 ? null : native(["fuse", ...named], true);
    // Refused: why, the demons a name suggests as links, and no outcome.
    if (answer === null) return expect(state.fuse.text).toMatch(named.length < 2 ? /^[^→]+$/ : refusal);
    const [materials, outcome] = answer.trimEnd().split("\n");
    expect(state.fuse.text).toBe(`${materials} ${outcome.trim()}`);
  },
  plan(state, address, party) {
    const view = state.plan;
    const limits = [];
    if (address.has("level")) limits.push("--level", address.get("level"));
    if (address.has("fusions")) limits.push("--max-fusions", address.get("fusions"));
    if (native(["plan", "--all", "ピクシー", ...limits]) === null) {
      expect(view.message).toMatch(/アドレスの/);
      return expect([view.titles, view.made]).toEqual([[], []]);
    }
    if (address.has("plan")) {
      const answer = party.length === 0 ? null : native(["plan", address.get("plan"), ...party, ...limits]);
      expect(view.made).toEqual([]);
      if (answer === null) {
        expect(view.message).not.toBe("");
        return expect(view.titles).toEqual([]);
      }
      expect(view.titles.length).toBe(answer.plans.length);
      if (answer.plans.length === 0) expect(view.message).toBe(lastParagraph(native(["plan", address.get("plan"), ...party, ...limits], true)));
      for (const end of view.planEnds) expect(labelOf(end ?? answer.target)).toBe(answer.target);
    } else if (address.has("makes")) {
      const answer = party.length === 0 ? null : native(["plan", "--all", ...party, ...limits]);
      expect(view.titles).toEqual([]);
      expect(view.made.map(labelOf)).toEqual(answer?.makes.map((made) => made.demon) ?? []);
    } else {
      expect([view.titles, view.made]).toEqual([[], []]);
    }
  },
};

test("a seeded random session over every view shows in each only its current answer", async ({ page }) => {
  test.setTimeout(240_000);
  console.log(`random session: KETRIM_SESSION_SEED=${seed}`);
  test.info().annotations.push({ type: "seed", description: String(seed) });
  const { seen } = await open(page);
  const pick = seeded(seed);
  const names = Object.keys(actions);
  const done = [];
  for (let step = 0; step < steps; ++step) {
    const name = names[pick(names.length)];
    done.push(name);
    await actions[name](page, pick);
    // A large answer is drawn in pieces: read it once all of it is drawn.
    await settled(page);
    const state = await shown(page);
    const address = new Map(state.hash);
    const party = state.party.split("\n").map((line) => line.trim()).filter((line) => line !== "");
    // The demon list, the chart and a race's view take no part in the session: their own files test them.
    for (const view of state.onScreen.filter((shownView) => shownView in views)) {
      await test.step(`step ${step} (${done.slice(-3).join(", ")}): ${view}`, () => views[view](state, address, party));
    }
  }
  expect(seen.errors).toEqual([]);
});
