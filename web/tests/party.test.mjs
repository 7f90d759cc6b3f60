// The party as the player builds it: items the analysis reads, added with one
// tap or by name, removed one at a time, kept as it changes once the player
// says so, under names, across tabs; and a demon's recipes one demon short.
import { execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { expect, test } from "@playwright/test";
import { cliJson } from "./native.mjs";
import { axeFindings, open, pageWidths, searchButton, section, settled } from "./page_driver.mjs";

const pagePath = process.env.KETRIM_PAGE;
const partyText = (page) => page.getByRole("textbox", { name: "手持ちの悪魔", exact: true });
const shownItems = (page) => page.locator("#party-items li a").allTextContents();
// Each item by the label its link opens.
const labelsOf = (page) =>
  page.locator("#party-items li a").evaluateAll((links) => links.map((link) => new URLSearchParams(new URL(link.href).hash.slice(1)).get("demon")));
const kept = (page) => page.evaluate(() => localStorage.getItem("ketrim.party"));

// ketrim-cli's reading of a party text: the party it keeps, read from its file.
function cliParty(text) {
  const home = mkdtempSync(join(tmpdir(), "ketrim-party-"));
  try {
    mkdirSync(join(home, "ketrim"));
    writeFileSync(join(home, "ketrim", "party"), text);
    const out = execFileSync(process.env.KETRIM_CLI, ["party", "--json"], { encoding: "utf8", env: { ...process.env, XDG_CONFIG_HOME: home } });
    return JSON.parse(out).party;
  } finally {
    rmSync(home, { recursive: true });
  }
}

test("the party's items are the analysis' reading of its text, each removed as its own line", async ({ page }) => {
  const { seen } = await open(page);
  await section(page, "手持ちの悪魔から作る");
  // Comments, blank lines, a carriage return, hiragana and a demon twice.
  const text = "\uFEFFピクシー\n# 仲間\n\nぴくしー\n  LV8ハーピー  # 二体目\nオーディン\n";
  await partyText(page).fill(text);
  const reading = cliParty(text);
  expect(reading.length).toBe(4);
  expect(await labelsOf(page)).toEqual(reading);
  // Each removed by its own button: the second ピクシー, then the first; the
  // text keeps every other line as it was typed.
  await page.getByRole("button", { name: `外す ${(await shownItems(page))[1]}` }).nth(1).click();
  expect(await partyText(page).inputValue()).toBe("\uFEFFピクシー\n# 仲間\n\n  LV8ハーピー  # 二体目\nオーディン\n");
  expect(await labelsOf(page)).toEqual(cliParty(await partyText(page).inputValue()));
  await page.locator("#party-items li button").first().click();
  expect(await labelsOf(page)).toEqual(reading.slice(2));
  expect(await labelsOf(page)).toEqual(cliParty(await partyText(page).inputValue()));
  // The keyboard stays in the list: the next item's button has it.
  await expect(page.locator("#party-items li button").first()).toBeFocused();

  // A line the analysis refuses: the demons before it stay listed, and the
  // refusal is the one a plan says.
  await partyText(page).fill("ピクシー\nだれ\nオーディン");
  expect(await labelsOf(page)).toEqual(cliParty("ピクシー\n"));
  await page.getByLabel("合体先", { exact: true }).fill("トール");
  await page.getByRole("button", { name: "手順を探す" }).click();
  await expect(page.locator("#party-problem")).toHaveText(await page.locator("#plan-message").textContent());
  await expect(page.locator("#party-problem")).toContainText("2行目");
  expect(seen.errors).toEqual([]);
});

test("a demon is added by name as the search finds it, or with one tap, and everything that reads the party follows", async ({ page }) => {
  const { seen } = await open(page);
  await section(page, "手持ちの悪魔から作る");
  const addName = page.getByLabel("手持ちに加える悪魔");
  // The field takes what the search takes: hiragana, half-width, a label.
  for (const typed of ["ゔぃしゅぬ", "ﾃｨﾝｸﾞ・ｶｯﾄ", "LV65オーディン"]) {
    await addName.fill(typed);
    await page.getByRole("button", { name: "加える", exact: true }).click();
    await expect(addName).toHaveValue("");
  }
  const three = cliParty("ヴィシュヌ\nティング・カット\nオーディン\n");
  expect(await labelsOf(page)).toEqual(three);
  // A name that fits none is refused with links to what it suggests, and adds nothing.
  await addName.fill("ジャック");
  await page.getByRole("button", { name: "加える", exact: true }).click();
  await expect(page.locator("#party-problem a").first()).toBeVisible();
  expect(await labelsOf(page)).toEqual(three);

  // A plan on show, and what the party makes, are asked again at each change.
  await page.getByLabel("合体先", { exact: true }).fill("トール");
  await page.getByRole("button", { name: "手順を探す" }).click();
  await expect(page.locator("#plan-message")).toContainText("手持ち 3 体");
  await page.getByRole("button", { name: "作れる悪魔をすべて表示" }).click();
  const made = page.locator("#party-makes-list details").first();
  const madeLabel = await made.locator("p a").textContent();
  await made.locator("summary").click();
  await made.getByRole("button", { name: `手持ちに加える ${madeLabel}` }).click();
  expect((await shownItems(page)).at(-1)).toBe(madeLabel);
  await expect(page.locator("#plan-message")).toContainText("手持ち 4 体");
  // A plan's target, added from the plan.
  const planned = await page.locator("#party-makes-list details p a").nth(1).evaluate((link) => new URLSearchParams(new URL(link.href).hash.slice(1)).get("demon"));
  await page.getByLabel("合体先", { exact: true }).fill(planned);
  await page.getByRole("button", { name: "手順を探す" }).click();
  await expect(page.locator("#plans .plan").first()).toBeVisible();
  await page.locator("#plans").getByRole("button", { name: /^手持ちに加える / }).click();
  expect((await labelsOf(page)).at(-1)).toBe(planned);
  await expect(page.locator("#plan-message")).toContainText("手持ち 5 体");

  // From a demon's view: the demon itself, twice, shown twice.
  await page.getByLabel("悪魔を探す").fill("トラルテクトリ");
  await searchButton(page).click();
  await section(page, "悪魔を調べる");
  for (let times = 0; times < 2; ++times) await page.getByRole("button", { name: "手持ちに加える", exact: true }).click();
  // A partner, added from its row of the partners' table: the first, as ketrim-cli orders them.
  const partner = cliJson(["fuse", "トラルテクトリ"]).partners[0].partner;
  await settled(page);
  await page.locator("#demon-partners tbody tr").first().getByRole("button", { name: /^手持ちに加える / }).click();
  // Forward fusion's result, added from beside it; none where nothing is made.
  await section(page, "合体結果");
  const fused = cliJson(["fuse", "ピクシー", "トール"]).result;
  await page.getByLabel("素材1").fill("ピクシー");
  await page.getByLabel("素材2").fill("トール");
  await page.getByRole("button", { name: "合体", exact: true }).click();
  await page.locator("#fuse-add").getByRole("button", { name: /^手持ちに加える / }).click();
  await page.getByLabel("素材2").fill("ピクシーX");
  await page.getByRole("button", { name: "合体", exact: true }).click();
  await expect(page.locator("#fuse-result")).toContainText("ピクシーX");
  await expect(page.locator("#fuse-add button")).toHaveCount(0);
  const items = await labelsOf(page);
  expect(items.slice(-4)).toEqual(["LV46トラルテクトリ", "LV46トラルテクトリ", partner, fused]);
  // LV58トール's "only mine" follows the party as it changes, its count
  // ketrim-cli's; LV65オーディン taken out changes it.
  await page.getByLabel("悪魔を探す").fill("トール");
  await searchButton(page).click();
  await page.getByLabel("手持ちの悪魔だけ").check();
  const total = (have) => cliJson(["recipes", "トール", "--have", ...have]).total;
  const without = items.filter((label) => label !== "LV65オーディン");
  expect(total(without)).not.toBe(total(items));
  await expect(page.locator("#demon-rows")).toHaveText(new RegExp(`: .* ${total(items)}$`));
  await page.getByRole("button", { name: "外す LV65オーディン" }).click();
  await expect(page.locator("#demon-rows")).toHaveText(new RegExp(`: .* ${total(without)}$`));
  expect(seen.errors).toEqual([]);
});

test("each material of a recipe row is added to the party with one tap, wherever recipe rows are shown", async ({ page }) => {
  const { seen, url } = await open(page);
  // Each place that shows recipe rows, opened on LV58トール's, its first group opened.
  const places = [
    {
      rows: "#demon-recipes",
      opened: async () => {
        await page.getByLabel("悪魔を探す").fill("トール");
        await searchButton(page).click();
        await settled(page);
        await page.locator("#demon-recipes summary").first().click();
      },
    },
    {
      rows: "#recipes",
      opened: async () => {
        await section(page, "すべての作り方");
        await page.getByLabel("作り方を調べる悪魔").fill("トール");
        await page.getByRole("button", { name: "作り方を表示" }).click();
        await settled(page);
        await page.locator("#recipes summary").first().click();
      },
    },
    { rows: "#chart-pair-rows", opened: () => page.goto(`${url}#section=chart&pair1=%E9%AD%94%E7%A5%9E&pair2=%E5%9C%B0%E9%9C%8A&pair-demon=LV58%E3%83%88%E3%83%BC%E3%83%AB`) },
  ];
  for (const { rows, opened } of places) {
    await opened();
    await settled(page);
    const row = page.locator(`${rows} tbody tr`).first();
    const links = row.getByRole("link");
    await expect(links.first(), rows).toBeVisible();
    const materials = await links.evaluateAll((shown) => shown.map((link) => [link.textContent, new URLSearchParams(new URL(link.href).hash.slice(1)).get("demon")]));
    expect(materials.length, rows).toBeGreaterThanOrEqual(2);
    // The last material first, so that the party's order shows which button added which.
    for (const [shown, label] of materials.reverse()) {
      const before = await labelsOf(page);
      await row.getByRole("button", { name: `手持ちに加える ${shown}`, exact: true }).click();
      await expect.poll(() => labelsOf(page), rows).toEqual([...before, label]);
    }
  }
  expect(seen.errors).toEqual([]);
});

test("a demon added with a tap keeps the keyboard's place where a view draws its part anew for the party", async ({ page }) => {
  await page.setViewportSize({ width: 360, height: 800 });
  const { seen } = await open(page);
  await section(page, "手持ちの悪魔から作る");
  await partyText(page).fill("ヴィシュヌ\nティング・カット\nオーディン\nトラルテクトリ\n");
  const openDemon = async (name) => {
    await section(page, "悪魔を調べる");
    await page.getByLabel("悪魔を探す").fill(name);
    await searchButton(page).click();
    await settled(page);
  };
  const recipesTotal = (have) => cliJson(["recipes", "トール", "--have", ...have]).total;
  let partnerRow;
  const oneMoreButton = () => page.locator("#demon-one-more tbody tr").first().getByRole("button", { name: /^手持ちに加える / });
  // Each part, how it is opened, the button pressed in it, and where the
  // keyboard lands: on the same demon's button in the part drawn anew, on
  // the part's message where it has none, or on the button pressed, kept.
  const cases = [
    {
      part: "#party-makes-list",
      lands: "#plan-message",
      opened: async () => {
        await page.getByRole("button", { name: "作れる悪魔をすべて表示" }).click();
        await page.locator("#party-makes-list summary").first().click();
      },
      button: () => page.locator("#party-makes-list details").first().getByRole("button", { name: /^手持ちに加える / }),
    },
    {
      part: "#plans",
      lands: "button",
      opened: async () => {
        await page.getByLabel("合体先", { exact: true }).fill("トール");
        await page.getByRole("button", { name: "手順を探す" }).click();
      },
      button: () => page.locator("#plans").getByRole("button", { name: /^手持ちに加える / }).first(),
    },
    { part: "#demon-one-more", lands: "#demon-one-more-message", opened: () => openDemon("トール"), button: oneMoreButton },
    {
      part: "#demon-partners",
      lands: "kept",
      opened: async () => {
        await page.getByLabel("手持ちの悪魔だけ").check();
        await settled(page);
        // A partner that adds rows, its table's rows in ketrim-cli's order.
        const have = await labelsOf(page);
        partnerRow = cliJson(["fuse", "トール"]).partners.findIndex(({ partner }) => recipesTotal([...have, partner]) !== recipesTotal(have));
        expect(partnerRow).toBeGreaterThanOrEqual(0);
      },
      button: () => page.locator("#demon-partners tbody tr").nth(partnerRow).getByRole("button", { name: /^手持ちに加える / }),
    },
    // The same, 手持ちの悪魔だけ still ticked.
    { part: "#demon-one-more", lands: "#demon-one-more-message", opened: () => settled(page), button: oneMoreButton },
    // A recipe row's material: "only mine" draws the rows anew for the party grown.
    {
      part: "#demon-recipes",
      lands: "#demon-rows",
      opened: async () => {
        await settled(page);
        await page.locator("#demon-recipes summary").first().click();
        await settled(page);
      },
      button: () => page.locator("#demon-recipes tbody tr").first().getByRole("button", { name: /^手持ちに加える / }).first(),
    },
  ];
  for (const { part, lands, opened, button } of cases) {
    await opened();
    const pressed = button();
    await pressed.focus();
    const name = await pressed.evaluate((made) => made.getAttribute("aria-labelledby").split(" ").map((id) => document.getElementById(id).textContent).join(" "));
    const drawn = await page.locator(part).evaluateHandle((shown) => shown.firstElementChild);
    const placeOnScreen = () => pressed.evaluate((made) => Math.round(made.getBoundingClientRect().top));
    const onScreen = await placeOnScreen();
    await page.keyboard.press("Enter");
    await settled(page);
    const focused = page.locator(":focus");
    await expect(focused, part).toHaveCount(1);
    expect(await drawn.evaluate((shown) => shown.isConnected), part).toBe(lands === "kept");
    if (lands === "kept") {
      // Under "only mine" only what reads the party is drawn anew: the
      // partners' table, the button pressed and its place on screen stay;
      // the rows and the one-more rows are ketrim-cli's for the party grown.
      expect(await focused.evaluate((made, shown) => made === shown, await pressed.elementHandle()), part).toBe(true);
      expect(await placeOnScreen(), part).toBe(onScreen);
      const grown = await labelsOf(page);
      await expect(page.locator("#demon-rows")).toHaveText(new RegExp(`: .* ${recipesTotal(grown)}$`));
      expect(await shownOneMore(page)).toEqual(oneMoreRows("トール", grown));
    } else if (lands === "button") {
      await expect(focused, part).toHaveAccessibleName(name);
      expect(await focused.evaluate((made, shown) => shown.contains(made), await page.locator(part).elementHandle()), part).toBe(true);
    } else await expect(focused, part).toHaveId(lands.slice(1));
  }
  expect(seen.errors).toEqual([]);
});

test("under 手持ちの悪魔だけ a party the analysis refuses empties the view and says why, the keyboard kept in it", async ({ page }) => {
  const { seen } = await open(page);
  // The most demons a party holds, as the page reads a party too large,
  // set at once: typed, its thousands of lines take a minute.
  await partyText(page).evaluate((box) => {
    box.value = "ピクシー\n".repeat(5000);
    box.dispatchEvent(new Event("input", { bubbles: true }));
  });
  await expect(page.locator("#party-problem")).not.toBeEmpty();
  const most = await page.locator("#party-items li").count();
  expect(most).toBeGreaterThan(0);
  expect(most).toBeLessThan(5000);
  await partyText(page).evaluate((box, most) => {
    box.value = "ピクシー\n".repeat(most);
    box.dispatchEvent(new Event("input", { bubbles: true }));
  }, most);
  await expect(page.locator("#party-problem")).toBeEmpty();
  await page.getByLabel("悪魔を探す").fill("トール");
  await searchButton(page).click();
  await page.getByLabel("手持ちの悪魔だけ").check();
  await settled(page);
  await expect(page.locator("#demon-partners tbody tr").first()).toBeVisible();
  expect(await page.locator("#demon-message").textContent()).toBe("");
  // One more demon: refused.
  await page.locator("#demon-partners tbody tr").first().getByRole("button", { name: /^手持ちに加える / }).focus();
  await page.keyboard.press("Enter");
  await settled(page);
  await expect(page.locator("#demon-message")).not.toBeEmpty();
  await expect(page.locator("#demon-view-heading")).toBeFocused();
  for (const part of ["#demon-recipes", "#demon-partners", "#demon-one-more", "#demon-plans", "#demon-rows", "#demon-partners-heading", "#demon-one-more-message", "#demon-plan-message"])
    await expect(page.locator(part), part).toBeEmpty();
  // A bad line typed is refused the same way; taken out, the view is drawn again.
  await partyText(page).fill("ピクシー\nピクシ-\n");
  await expect(page.locator("#demon-message")).toContainText("ピクシ-");
  for (const part of ["#demon-recipes", "#demon-partners", "#demon-one-more"]) await expect(page.locator(part), part).toBeEmpty();
  await partyText(page).fill("ピクシー\n");
  await settled(page);
  await expect(page.locator("#demon-message")).toBeEmpty();
  await expect(page.locator("#demon-partners tbody tr").first()).toBeVisible();
  // What an add said goes with the next change of the party.
  await page.getByRole("button", { name: "手持ちに加える", exact: true }).click();
  await expect(page.locator("#demon-add-message")).not.toBeEmpty();
  await page.getByRole("button", { name: /^外す / }).last().click();
  await expect(page.locator("#demon-add-message")).toBeEmpty();
  expect(seen.errors).toEqual([]);
});

// The rows a party is one demon short of, against ketrim-cli recipes --missing 1.
function oneMoreRows(target, party) {
  const answer = cliJson(["recipes", target, "--have", ...party, "--missing", "1"]);
  return ["two", "three"].flatMap((kind) =>
    answer[kind].combinations.flatMap((combination) =>
      combination.demons.map((demons, at) => ({
        materials: demons,
        missing: combination.missing[at],
        fusions: combination.missing_fusions[at],
      })),
    ),
  );
}

async function shownOneMore(page) {
  return page.locator("#demon-one-more tbody tr").evaluateAll((rows) =>
    rows.map((row) => {
      const labelOf = (link) => new URLSearchParams(new URL(link.href).hash.slice(1)).get("demon");
      const [materials, , lacked] = row.cells;
      const line = lacked.querySelector(".lacked").textContent;
      const fusions = line.match(/合体 (\d+) 回で作れます/);
      return {
        materials: [...materials.querySelectorAll("a")].map(labelOf),
        missing: [...lacked.querySelectorAll("a")].map(labelOf),
        fusions: [fusions ? Number(fusions[1]) : null],
      };
    }),
  );
}

test("a demon's view shows the recipes one demon short of the party as ketrim-cli --missing 1 does, the missing one added with a tap", async ({ page }) => {
  const { seen } = await open(page);
  const cases = [
    ["ユキジョロウ", ["ルーグ", "ナハトコボルト", "ハーピー", "ヤカー", "ヘルハウンド", "ゴースト"]],
    ["トール", ["ヴィシュヌ", "ティング・カット", "オーディン", "トラルテクトリ", "ヤクシャ", "バルバトス"]],
  ];
  for (const [target, party] of cases) {
    await partyText(page).fill(party.join("\n"));
    await page.getByLabel("悪魔を探す").fill(target);
    await searchButton(page).click();
    const expected = oneMoreRows(target, party);
    expect(expected.some((row) => row.fusions[0] !== null), target).toBe(true);
    expect(expected.some((row) => row.fusions[0] === null), target).toBe(true);
    await expect(page.locator("#demon-one-more tbody tr")).toHaveCount(expected.length);
    expect(await shownOneMore(page)).toEqual(expected);
  }
  // The missing demon of the first row added: the rows follow, one fewer short.
  const [target, party] = cases[1];
  const first = oneMoreRows(target, party)[0];
  const row = page.locator("#demon-one-more tbody tr").first();
  await row.getByRole("button", { name: /^手持ちに加える / }).click();
  const grown = [...party, first.missing[0]];
  await expect(page.locator("#demon-one-more tbody tr")).toHaveCount(oneMoreRows(target, grown).length);
  expect(await shownOneMore(page)).toEqual(oneMoreRows(target, grown));
  // No party: the view says where to enter one.
  await partyText(page).fill("");
  await expect(page.locator("#demon-one-more tbody tr")).toHaveCount(0);
  await expect(page.locator("#demon-one-more-message")).not.toBeEmpty();
  expect(seen.errors).toEqual([]);
});

test("the party is kept as it changes once the player says so, and not at all when the player declines", async ({ page }) => {
  const { url } = await open(page);
  const question = page.locator("#party-keep-question");
  await expect(question).toBeHidden();
  await partyText(page).fill("ピクシー");
  // Asked at the first change; nothing kept before the answer.
  await expect(question).toBeVisible();
  expect(await kept(page)).toBeNull();
  await page.getByRole("button", { name: "保存する", exact: true }).click();
  await expect(question).toBeHidden();
  // The keyboard goes from the question, gone, to what is said of the answer.
  await expect(page.locator("#party-message")).toBeFocused();
  await expect(page.locator("#party-message")).not.toBeEmpty();
  expect(await kept(page)).toBe("ピクシー");
  // Each change kept: typed, added, removed.
  await partyText(page).fill("ピクシー\nハーピー");
  expect(await kept(page)).toBe("ピクシー\nハーピー");
  await page.getByLabel("手持ちに加える悪魔").fill("オーディン");
  await page.getByRole("button", { name: "加える", exact: true }).click();
  expect(await kept(page)).toBe(await partyText(page).inputValue());
  await page.locator("#party-items li button").first().click();
  expect(await kept(page)).toBe("ハーピー\nLV65オーディン\n");
  // Opened anew: the party is there, and the page does not ask again.
  await page.goto(url);
  await page.locator("body[data-ready=true]").waitFor();
  await expect(partyText(page)).toHaveValue("ハーピー\nLV65オーディン\n");
  await partyText(page).fill("ハーピー");
  await expect(question).toBeHidden();
  expect(await kept(page)).toBe("ハーピー");
  // Forgotten: nothing kept, and changes stay unkept.
  await page.getByRole("button", { name: "保存した手持ちを消去" }).click();
  await partyText(page).fill("ピクシー");
  expect(await page.evaluate(() => localStorage.length)).toBe(0);
  await expect(question).toBeHidden();

  // Declined, in a fresh page: never kept, asked no more.
  await page.evaluate(() => localStorage.clear());
  await page.goto(url);
  await page.locator("body[data-ready=true]").waitFor();
  await partyText(page).fill("ピクシー");
  await page.getByRole("button", { name: "保存しない", exact: true }).click();
  await expect(page.locator("#party-message")).toBeFocused();
  await partyText(page).fill("ピクシー\nハーピー");
  await expect(question).toBeHidden();
  expect(await page.evaluate(() => localStorage.length)).toBe(0);
  // The answer stands for the tab, a reload included; a new tab asks anew.
  await page.goto(url);
  await page.locator("body[data-ready=true]").waitFor();
  await partyText(page).fill("ハーピー");
  await expect(page.locator("#party-items li a")).toHaveText(["LV8ハーピー"]);
  await expect(question).toBeHidden();
  const other = await page.context().newPage();
  await open(other, url);
  await partyText(other).fill("ハーピー");
  await expect(other.locator("#party-keep-question")).toBeVisible();
  expect(await page.evaluate(() => localStorage.length)).toBe(0);
});

test("parties kept under names: kept, opened, replaced and removed, and there when the page opens again", async ({ page }) => {
  const { url } = await open(page);
  const name = page.getByLabel("手持ちの名前");
  const save = page.getByRole("button", { name: "名前を付けて保存" });
  const chosen = page.getByLabel("保存した手持ち");
  // A name is needed.
  await partyText(page).fill("ピクシー");
  await save.click();
  await expect(page.locator("#party-message")).not.toBeEmpty();
  await expect(chosen.locator("option")).toHaveCount(0);
  await name.fill("序盤");
  await save.click();
  await partyText(page).fill("オーディン\nトラルテクトリ");
  await name.fill("トール用");
  await save.click();
  await expect(chosen.locator("option")).toHaveText(["序盤", "トール用"]);
  await page.goto(url);
  await page.locator("body[data-ready=true]").waitFor();
  await expect(chosen.locator("option")).toHaveText(["序盤", "トール用"]);
  await chosen.selectOption("序盤");
  await page.getByRole("button", { name: "呼び出す" }).click();
  await expect(partyText(page)).toHaveValue("ピクシー");
  expect(await labelsOf(page)).toEqual(cliParty("ピクシー"));
  // The same name again replaces it.
  await partyText(page).fill("ハーピー");
  await name.fill("序盤");
  await save.click();
  await expect(chosen.locator("option")).toHaveText(["序盤", "トール用"]);
  await chosen.selectOption("トール用");
  await page.getByRole("button", { name: "呼び出す" }).click();
  await chosen.selectOption("序盤");
  await page.getByRole("button", { name: "呼び出す" }).click();
  await expect(partyText(page)).toHaveValue("ハーピー");
  await page.getByRole("button", { name: "削除" }).click();
  await expect(chosen.locator("option")).toHaveText(["トール用"]);
  // A name the script's objects know as their own is a name like any other.
  for (const given of ["__proto__", "constructor"]) {
    await partyText(page).fill(`ピクシー\n${given === "__proto__" ? "ハーピー" : "オーディン"}`);
    await name.fill(given);
    await save.click();
  }
  await page.goto(url);
  await page.locator("body[data-ready=true]").waitFor();
  await expect(chosen.locator("option")).toHaveText(["トール用", "__proto__", "constructor"]);
  await chosen.selectOption("__proto__");
  await page.getByRole("button", { name: "呼び出す" }).click();
  await expect(partyText(page)).toHaveValue("ピクシー\nハーピー");
});

test("two tabs see each other's changes to the kept party and the named ones", async ({ context }) => {
  const first = await context.newPage();
  const { url } = await open(first);
  await partyText(first).fill("ピクシー");
  await first.getByRole("button", { name: "保存する", exact: true }).click();
  const second = await context.newPage();
  await open(second, url);
  await expect(partyText(second)).toHaveValue("ピクシー");
  // A change in one tab is the other's at once, and said there.
  await second.getByLabel("手持ちに加える悪魔").fill("ハーピー");
  await second.getByRole("button", { name: "加える", exact: true }).click();
  await expect(partyText(first)).toHaveValue(await partyText(second).inputValue());
  expect(await labelsOf(first)).toEqual(await labelsOf(second));
  await expect(first.locator("#party-message")).not.toBeEmpty();
  await partyText(first).fill("オーディン");
  await expect(partyText(second)).toHaveValue("オーディン");
  // A party named in one tab is offered in the other, and one named there keeps both.
  await second.getByLabel("手持ちの名前").fill("一");
  await second.getByRole("button", { name: "名前を付けて保存" }).click();
  await expect(first.getByLabel("保存した手持ち").locator("option")).toHaveText(["一"]);
  await first.getByLabel("手持ちの名前").fill("二");
  await first.getByRole("button", { name: "名前を付けて保存" }).click();
  await expect(second.getByLabel("保存した手持ち").locator("option")).toHaveText(["一", "二"]);
});

// Without the browser's page cache, Back loads the page anew and the browser
// fills its form as it was left: that, not what another tab kept since, is shown.
test("a page restored by Back shows the party its form holds, not what was kept since", async ({ playwright }) => {
  const options = test.info().project.use.launchOptions;
  const browser = await playwright.chromium.launch({ ...options, args: [...options.args, "--disable-features=BackForwardCache"] });
  try {
    const page = await browser.newPage();
    const { url } = await open(page);
    await partyText(page).fill("ピクシー\nハーピー");
    await page.getByRole("button", { name: "保存する", exact: true }).click();
    await page.goto(`${url}?elsewhere`);
    await page.locator("body[data-ready=true]").waitFor();
    await page.evaluate(() => localStorage.setItem("ketrim.party", "オーディン"));
    await page.goBack();
    await page.locator("body[data-ready=true]").waitFor();
    await expect(partyText(page)).toHaveValue("ピクシー\nハーピー");
    expect(await labelsOf(page)).toEqual(cliParty("ピクシー\nハーピー"));
    // Nothing was kept over what the other page kept until the player changes the party.
    expect(await kept(page)).toBe("オーディン");
  } finally {
    await browser.close();
  }
});

test("where the browser refuses storage, keeping says so, and the party is still built", async ({ page }) => {
  await page.addInitScript(() => {
    Object.defineProperty(window, "localStorage", {
      get: () => {
        throw new DOMException("refused", "SecurityError");
      },
    });
  });
  const { seen } = await open(page);
  await partyText(page).fill("ピクシー");
  await page.getByRole("button", { name: "保存する", exact: true }).click();
  const refusal = page.locator("#party-message");
  await expect(refusal).toHaveText("このブラウザーでは手持ちの悪魔を保存できません");
  await page.getByLabel("手持ちの名前").fill("一");
  await page.getByRole("button", { name: "名前を付けて保存" }).click();
  await refusal.evaluate((line) => (line.textContent = ""));
  await page.getByRole("button", { name: "名前を付けて保存" }).click();
  await expect(refusal).toHaveText("このブラウザーでは手持ちの悪魔を保存できません");
  await page.getByLabel("手持ちに加える悪魔").fill("ハーピー");
  await page.getByRole("button", { name: "加える", exact: true }).click();
  expect(await labelsOf(page)).toEqual(cliParty("ピクシー\nハーピー"));
  expect(seen.errors).toEqual([]);
});

// What this file adds on screen: the party's items, the question, the named
// parties, a demon's one-more rows.
async function partyStates(page, fragment) {
  await open(page, `${pathToFileURL(pagePath).href}${fragment}`);
  await section(page, "手持ちの悪魔から作る");
  await partyText(page).fill(["ヴィシュヌ", "ティング・カット", "オーディン", "トラルテクトリ", "ヤクシャ", "バルバトス", "LV84ヴィシュヌ"].join("\n"));
  await expect(page.locator("#party-keep-question")).toBeVisible();
  await page.getByLabel("手持ちの名前").fill("トール用");
  await page.getByRole("button", { name: "名前を付けて保存" }).click();
  await section(page, "悪魔を調べる");
  await expect(page.locator("#demon-one-more tbody tr").first()).toBeVisible();
}

test("axe-core finds no violation in the party and the one-more rows, light and dark, at 360 and 1280 px", async ({ browser }) => {
  test.setTimeout(360_000);
  for (const colorScheme of ["light", "dark"])
    for (const width of [360, 1280]) {
      const context = await browser.newContext({ colorScheme, viewport: { width, height: 900 } });
      const page = await context.newPage();
      await partyStates(page, "#demon=LV58%E3%83%88%E3%83%BC%E3%83%AB");
      for (const name of ["悪魔を調べる", "手持ちの悪魔から作る"]) {
        await section(page, name);
        const found = await axeFindings(page);
        const violations = found.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).slice(0, 3).join(", ")}`);
        expect(violations, `${name}, ${colorScheme}, ${width} px`).toEqual([]);
      }
      await context.close();
    }
});

test("at 360 px the party and the one-more rows are no wider than the screen, with the default font or a 24 px one", async ({ page, context }) => {
  await page.setViewportSize({ width: 360, height: 800 });
  const browserSide = await context.newCDPSession(page);
  for (const fontSize of [16, 24]) {
    await browserSide.send("Page.setFontSizes", { fontSizes: { standard: fontSize } });
    await partyStates(page, "#demon=LV58%E3%83%88%E3%83%BC%E3%83%AB");
    for (const name of ["悪魔を調べる", "手持ちの悪魔から作る"]) {
      await section(page, name);
      const widths = await pageWidths(page);
      expect(widths.page, `${name}, ${fontSize} px`).toBeLessThanOrEqual(widths.screen);
    }
  }
});
