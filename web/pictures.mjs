// The README's pictures of the page, in the tests' browser, light and dark:
// the typical request at phone and at desktop width, a demon's own view and
// a plan drawn as its tree at phone width.
//   KETRIM_PAGE=... node web/pictures.mjs OUTPUT_DIR
import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const browser = await chromium.launch({
  executablePath: process.env.KETRIM_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(),
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
});
const pageUrl = pathToFileURL(process.env.KETRIM_PAGE).href;
for (const colorScheme of ["light", "dark"]) {
  const suffix = colorScheme === "dark" ? "-dark" : "";
  for (const [width, height] of [[360, 760], [1280, 720]]) {
    const page = await browser.newPage({ viewport: { width, height }, colorScheme });
    await page.goto(pageUrl);
    await page.locator("body[data-ready=true]").waitFor();
    await page.getByRole("navigation").getByRole("link", { name: "合体先から探す" }).click();
    await page.getByLabel("合体先の種族").selectOption({ label: "鬼神" });
    await page.getByLabel("合体先の悪魔").selectOption({ label: "LV58トール" });
    await page.getByRole("button", { name: "2身解析" }).click();
    await page.getByRole("option", { name: "魔神＆地霊" }).click();
    await page.locator("#window-heading").evaluate((heading) => heading.scrollIntoView());
    await page.screenshot({ path: `${process.argv[2]}/ketrim-web-${width}${suffix}.png` });
    await page.close();
  }
  const page = await browser.newPage({ viewport: { width: 360, height: 760 }, colorScheme });
  await page.goto(pageUrl);
  await page.locator("body[data-ready=true]").waitFor();
  await page.getByLabel("悪魔を探す").fill("トール");
  await page.getByRole("button", { name: "開く" }).click();
  const group = page.locator("#demon-recipes summary", { hasText: /^魔神＆地霊 / });
  await group.click();
  await page.waitForFunction(() => document.querySelector("[aria-busy=true]") === null);
  // The group tools over the groups, the group open below them.
  await page.locator("#demon-recipes .group-tools").evaluate((tools) => tools.scrollIntoView());
  await page.evaluate(() => window.scrollBy(0, -60));
  await page.screenshot({ path: `${process.argv[2]}/ketrim-web-view-360${suffix}.png` });
  await page.close();

  // A plan drawn as its tree, at phone width.
  const planPage = await browser.newPage({ viewport: { width: 360, height: 760 }, colorScheme });
  await planPage.goto(pageUrl);
  await planPage.locator("body[data-ready=true]").waitFor();
  await planPage.getByRole("navigation").getByRole("link", { name: "手持ちの悪魔から作る" }).click();
  await planPage.getByLabel("主人公のレベル").fill("48");
  await planPage.getByRole("textbox", { name: "手持ちの悪魔", exact: true }).fill(
    ["ルーグ", "ナハトコボルト", "ハーピー", "ヤカー", "ヘルハウンド", "ゴースト"].join("\n"),
  );
  await planPage.getByLabel("合体先", { exact: true }).fill("ユキジョロウ");
  await planPage.getByRole("button", { name: "手順を探す", exact: true }).click();
  const box = planPage.locator("#plans .plan").first();
  await box.evaluate((shown) => shown.scrollIntoView());
  await planPage.evaluate(() => window.scrollBy(0, -60));
  await planPage.screenshot({ path: `${process.argv[2]}/ketrim-web-plan-360${suffix}.png` });
  await planPage.close();
}
await browser.close();
