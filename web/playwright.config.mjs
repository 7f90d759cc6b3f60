// The page's tests run in the Chromium of Debian's chromium package (or the
// one KETRIM_CHROMIUM names), headless; Playwright downloads no browser.
import { execFileSync } from "node:child_process";
import { defineConfig } from "@playwright/test";

function chromiumOnPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH: install Debian's chromium or set KETRIM_CHROMIUM");
}

export default defineConfig({
  testDir: "tests",
  // A guard against a hang, not a measure: the axe-core tests take near two
  // minutes where the window's tests and the builds share the machine.
  timeout: 300_000,
  // Each test opens pages of its own in a context of its own: they run side
  // by side, on as many workers as Playwright's default for the machine.
  fullyParallel: true,
  workers: Number(process.env.KETRIM_PAGE_WORKERS) || undefined,
  reporter: [["list"]],
  use: {
    headless: true,
    launchOptions: {
      executablePath: process.env.KETRIM_CHROMIUM || chromiumOnPath(),
      // The machine's network is closed: Chromium's own background requests
      // only fail and slow it down.
      args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
    },
  },
});
