// How the tests drive the page as a user would, and read what it shows.
import AxeBuilder from "@axe-core/playwright";
import { pathToFileURL } from "node:url";

// Requests the page makes beyond its own file, and what it logs as errors.
export function watch(page) {
  const seen = { requests: [], errors: [] };
  page.on("request", (request) => seen.requests.push(request.url()));
  page.on("console", (message) => message.type() === "error" && seen.errors.push(message.text()));
  page.on("pageerror", (error) => seen.errors.push(String(error)));
  return seen;
}

// The address as the page holds it now. Playwright's page.url() follows the
// browser's record of a step in the history, which can come in after the
// action that made the step has returned.
export const addressOf = (page) => page.evaluate(() => location.href);

// The address's fragment, key by key.
export const hashOf = async (page) => new URLSearchParams(new URL(await addressOf(page)).hash.slice(1));

export async function open(page, url = pathToFileURL(process.env.KETRIM_PAGE).href) {
  const seen = watch(page);
  await page.goto(url);
  await page.locator("body[data-ready=true]").waitFor();
  return { seen, url };
}

// The search's own button, looked for within the search: a page-wide look
// works out the name of every button on the page, seconds once thousands of
// recipe rows and their buttons are on show.
export const searchButton = (page) => page.getByRole("search").getByRole("button", { name: "開く", exact: true });

export const raceList = (page) => page.getByRole("listbox", { name: "種族組み合わせ一覧" });
export const demonList = (page) => page.getByRole("listbox", { name: "悪魔組み合わせ一覧" });

// What the page shows of the window's lists and boxes, read as a user would.
export async function shownWindow(page) {
  return page.evaluate(() => {
    const listOf = (id) => {
      const options = [...document.getElementById(id).querySelectorAll("[role=option]")];
      return { rows: options.map((o) => o.textContent), selected: options.findIndex((o) => o.getAttribute("aria-selected") === "true") };
    };
    const select = document.querySelector("[aria-label='合体先の悪魔']");
    return {
      targetDemons: { rows: [...select.options].map((o) => o.textContent), selected: select.selectedIndex },
      raceCombos: listOf("race-combos"),
      demonCombos: listOf("demon-combos").rows,
      sumMax: document.querySelector("[aria-label='素材悪魔レベル合計の上限']").textContent,
      sumMin: document.querySelector("[aria-label='素材悪魔レベル合計の下限']").textContent,
    };
  });
}

// The same, from the native answer; the demon list's selection is the user's own.
export function expectedWindow(state) {
  return { ...state, demonCombos: state.demonCombos.rows };
}

export async function perform(page, action) {
  const [verb, number] = action.split(" ");
  if (verb === "race") await page.getByLabel("合体先の種族").selectOption({ index: Number(number) });
  else if (verb === "demon") await page.getByLabel("合体先の悪魔").selectOption({ index: Number(number) });
  else if (verb === "two") await page.getByRole("button", { name: "2身解析" }).click();
  else if (verb === "three") await page.getByRole("button", { name: "3身解析" }).click();
  else if (verb === "pick") await raceList(page).getByRole("option").nth(Number(number)).click();
}

// One of the page's views brought on screen by the bar, as a player on a phone would.
export async function section(page, name) {
  await page.getByRole("navigation", { name: "表示の切り替え" }).getByRole("link", { name, exact: true }).click();
}

// Until nothing on the page is being drawn: a large answer is drawn in
// pieces, each part marked busy meanwhile.
export async function settled(page) {
  await page.waitForFunction(() => document.querySelector("[aria-busy=true]") === null);
}

// Each part laid out only near the screen (content-visibility: auto) laid
// out as any other while `look` runs, then left as it was: off the screen
// such a part adds nothing to the page's width, and axe-core would judge
// what is not drawn.
async function laidOutWhile(page, look) {
  await page.evaluate(() => {
    window.ketrimLaidOut = [...document.querySelectorAll("*")].filter((shown) => getComputedStyle(shown).contentVisibility === "auto");
    for (const part of window.ketrimLaidOut) part.style.contentVisibility = "visible";
  });
  try {
    return await look();
  } finally {
    await page.evaluate(() => {
      for (const part of window.ketrimLaidOut) part.style.contentVisibility = "";
      delete window.ketrimLaidOut;
    });
  }
}

// The page's width and the screen's.
export function pageWidths(page) {
  return laidOutWhile(page, () => page.evaluate(() => ({ page: document.documentElement.scrollWidth, screen: document.documentElement.clientWidth })));
}

// axe-core's findings on the page, each part as it is drawn once on screen.
export function axeFindings(page) {
  return laidOutWhile(page, () => new AxeBuilder({ page }).analyze());
}
