// The README's pictures of the page, in the tests' browser: the typical
// request at phone and at desktop width.
//   KETRIM_PAGE=... node web/pictures.mjs OUTPUT_DIR
import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const browser = await chromium.launch({
  executablePath: process.env.KETRIM_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(),
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
});
for (const [width, height] of [[360, 760], [1280, 720]]) {
  const page = await browser.newPage({ viewport: { width, height } });
  await page.goto(pathToFileURL(process.env.KETRIM_PAGE).href);
  await page.locator("body[data-ready=true]").waitFor();
  await page.getByLabel("合体先の種族").selectOption({ label: "鬼神" });
  await page.getByLabel("合体先の悪魔").selectOption({ label: "LV58トール" });
  await page.getByRole("button", { name: "2身解析" }).click();
  await page.getByRole("option", { name: "魔神＆地霊" }).click();
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.screenshot({ path: `${process.argv[2]}/ketrim-web-${width}.png` });
  await page.close();
}
await browser.close();
