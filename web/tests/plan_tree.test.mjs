// Plans drawn as trees, in the plan form, the party's table and a demon's
// view: each tree replayed as fusions through ketrim-cli, knowing nothing of
// how it was drawn, and held to the plan's own steps beside it.
import { test, expect } from "@playwright/test";
import { pathToFileURL } from "node:url";

import { labelNamed, labelOf, planFaults } from "./plan_replay.mjs";
import { axeFindings, open, pageWidths, searchButton, section, settled } from "./page_driver.mjs";

const pagePath = process.env.KETRIM_PAGE;

// Plans of one to four fusions, a three-body one among them, a demon given
// twice, and a level that forces a longer plan.
const cases = [
  { target: "トール", party: ["ヴィシュヌ", "ティング・カット"], level: null },
  { target: "テング", party: ["タナトス", "キキーモラ", "キキーモラ"], level: null },
  { target: "ユキジョロウ", party: ["ルーグ", "ナハトコボルト", "ハーピー", "ヤカー", "ヘルハウンド", "ゴースト"], level: 48 },
  { target: "ヴァーチャー", party: ["ナハトコボルト", "オシラサマ", "ケルプ", "マーラ", "タクヒ", "アーバンテラー", "バアル"], level: null },
];

// Each tree under `where`, read as drawn: a node's link, its edge, the nodes
// below it; then as fusions, each made before the one it feeds, in the form
// the page's steps take ("A + B → C  (level total"). Each link's address too.
async function shownTrees(page, where) {
  return page.locator(where).evaluateAll((boxes) =>
    boxes.map((box) => {
      const tree = box.querySelector(".tree");
      if (!tree) return null;
      const steps = [];
      const links = [];
      const walk = (node) => {
        const link = node.querySelector(":scope > a");
        links.push({ text: link.textContent, href: link.getAttribute("href") });
        const below = node.querySelector(":scope > .materials");
        if (below) {
          const materials = [...below.children].map(walk);
          steps.push(`${materials.join(" + ")} → ${link.textContent}  (${node.querySelector(":scope > .edge").textContent}`);
        }
        return link.textContent;
      };
      const root = walk(tree.querySelector(":scope > .node"));
      return { root, steps, links, stepTexts: [...box.querySelectorAll("ol.steps > li")].map((step) => step.textContent) };
    }),
  );
}

// A tree's fusions are the plan's steps, each with its level total, and
// carried out from the party they make the target.
function expectTreeOfPlan(tree, { party, target, level }, what) {
  expect(tree, what).not.toBeNull();
  expect(labelOf(tree.root), what).toBe(target);
  const stepHeads = tree.stepTexts.map((step) => step.split("。")[0]);
  expect([...tree.steps].sort(), what).toEqual([...stepHeads].sort());
  expect(planFaults({ steps: tree.steps.map((step) => `${step})`), party, target, level }), what).toEqual([]);
  for (const link of tree.links) expect(decodeURIComponent(link.href), what).toContain(`demon=${labelOf(link.text)}`);
}

test("each plan of the plan form is drawn as its tree: replayed, it makes the target from the party", async ({ page }) => {
  await open(page);
  await section(page, "手持ちの悪魔から作る");
  for (const asked of cases) {
    // The level first: a changed level asks the addressed plan again, its target with it.
    await page.getByLabel("主人公のレベル").fill(asked.level === null ? "" : String(asked.level));
    await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill(asked.party.join("\n"));
    await page.getByLabel("合体先", { exact: true }).fill(asked.target);
    await page.getByRole("button", { name: "手順を探す", exact: true }).click();
    await expect(page.locator("#plans .plan").first()).toBeVisible();
    const trees = await shownTrees(page, "#plans .plan");
    expect(trees.length).toBeGreaterThan(0);
    const plan = { party: asked.party.map(labelNamed), target: labelNamed(asked.target), level: asked.level };
    trees.forEach((tree, number) => expectTreeOfPlan(tree, plan, `${asked.target}, plan ${number + 1}`));
  }
  // Some case draws a tree more than one fusion deep, and one of three materials.
  const deepest = await page.evaluate(() => document.querySelectorAll("#plans .tree .materials .materials").length);
  expect(deepest).toBeGreaterThan(0);
});

test("every row of the party's table draws its plan as a tree when opened, and a demon's view its own", async ({ page }) => {
  test.setTimeout(180_000);
  await open(page);
  await section(page, "手持ちの悪魔から作る");
  const asked = cases[2];
  await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill(asked.party.join("\n"));
  await page.getByLabel("主人公のレベル").fill(String(asked.level));
  await page.getByRole("button", { name: "作れる悪魔をすべて表示" }).click();
  const rows = page.locator("#party-makes-list details");
  const count = await rows.count();
  expect(count).toBeGreaterThan(1);
  for (let at = 0; at < count; ++at) await rows.nth(at).locator("summary").click();
  // A row draws its tree as it opens: every row of fusions has one.
  const withFusions = await page.locator("#party-makes-list details:has(ol.steps > li)").count();
  await expect.poll(() => page.locator("#party-makes-list details .tree").count()).toBe(withFusions);
  const trees = await shownTrees(page, "#party-makes-list details");
  const party = asked.party.map(labelNamed);
  let drawn = 0;
  for (const [at, tree] of trees.entries()) {
    const target = (await rows.nth(at).locator("summary").textContent()).split(/\s/)[0];
    // A demon of the party itself needs no fusion, and has no tree.
    if (party.includes(labelOf(target))) {
      expect(tree, target).toBeNull();
      continue;
    }
    expectTreeOfPlan(tree, { party, target: labelOf(target), level: asked.level }, target);
    ++drawn;
  }
  expect(drawn).toBeGreaterThan(1);

  // The demon view's plan, from the same party, its links leading on.
  await section(page, "悪魔を調べる");
  await page.getByLabel("悪魔を探す").fill(asked.target);
  await searchButton(page).click();
  await settled(page);
  const [tree] = await shownTrees(page, "#demon-plans .plan");
  expectTreeOfPlan(tree, { party, target: labelNamed(asked.target), level: asked.level }, "the demon's view");
  const leaf = page.locator("#demon-plans .tree a").last();
  const leafLabel = labelOf(await leaf.textContent());
  await leaf.click();
  await expect(page.locator("#demon-view-heading")).toContainText(leafLabel);
});

test("at 360 px a plan's tree stays within the screen, at the default font and a 24 px one", async ({ page, context }) => {
  await page.setViewportSize({ width: 360, height: 800 });
  const browserSide = await context.newCDPSession(page);
  for (const fontSize of [16, 24]) {
    await browserSide.send("Page.setFontSizes", { fontSizes: { standard: fontSize } });
    await open(page);
    await section(page, "手持ちの悪魔から作る");
    const asked = cases[3];
    await page.getByLabel("合体先", { exact: true }).fill(asked.target);
    await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill(asked.party.join("\n"));
    await page.getByRole("button", { name: "手順を探す", exact: true }).click();
    await expect(page.locator("#plans .tree").first()).toBeVisible();
    const widths = await pageWidths(page);
    expect(widths.page, `${fontSize} px`).toBeLessThanOrEqual(widths.screen);
  }
});

test("axe-core finds no violation in plans drawn as trees, light and dark, at 360 and 1280 px", async ({ browser }) => {
  test.setTimeout(300_000);
  const asked = cases[3];
  for (const colorScheme of ["light", "dark"])
    for (const width of [360, 1280]) {
      const context = await browser.newContext({ colorScheme, viewport: { width, height: 900 } });
      const page = await context.newPage();
      await open(page, `${pathToFileURL(pagePath).href}#section=plan`);
      await page.getByLabel("合体先", { exact: true }).fill(asked.target);
      await page.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill(asked.party.join("\n"));
      await page.getByRole("button", { name: "手順を探す", exact: true }).click();
      await expect(page.locator("#plans .tree").first()).toBeVisible();
      const plans = await axeFindings(page);
      expect(plans.violations, `${colorScheme}, ${width} px, the plan form`).toEqual([]);
      await page.getByRole("button", { name: "作れる悪魔をすべて表示" }).click();
      await page.locator("#party-makes-list summary").last().click();
      await expect(page.locator("#party-makes-list .tree").first()).toBeVisible();
      const makes = await axeFindings(page);
      expect(makes.violations, `${colorScheme}, ${width} px, the party's table`).toEqual([]);
      await context.close();
    }
});
