// The native answers the page is held to: the window's states from the
// window oracle, the answers beyond it from ketrim-cli --json. Both are the
// same C++ analysis built natively.
import { execFileSync } from "node:child_process";

const oracle = process.env.KETRIM_WINDOW_ORACLE;
const cli = process.env.KETRIM_CLI;

// What the window shows after each action ("race 4", "demon 2", "two", "three", "pick 0").
export function windowStates(actions) {
  const out = execFileSync(oracle, [], { input: actions.join("\n") + "\n", encoding: "utf8", maxBuffer: 1 << 28 });
  return out.trim().split("\n").map((line) => JSON.parse(line));
}

export function cliJson(args) {
  return JSON.parse(execFileSync(cli, [...args, "--json"], { encoding: "utf8", maxBuffer: 1 << 28 }));
}

// ketrim-cli's text in Japanese, the page's language.
export function cliText(args) {
  const env = { ...process.env, LANG: "ja_JP.UTF-8", LC_ALL: "", LC_MESSAGES: "", LANGUAGE: "" };
  return execFileSync(cli, args, { encoding: "utf8", env, maxBuffer: 1 << 28 });
}

// A seeded generator, so that a failing run can be repeated.
export function seeded(seed) {
  let state = seed >>> 0 || 1;
  return (n) => {
    state ^= state << 13;
    state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    return state % n;
  };
}

// ketrim-cli's line of each kind, as one line: the text wraps it between
// clauses, under the first, and Japanese clauses end in their own stop.
export function kindLines(text) {
  const lines = [];
  let open = false;
  for (const line of text.split("\n")) {
    if (/^[23]身合体/.test(line)) {
      lines.push(line);
      open = true;
    } else if (open && /^ {9}\S/.test(line)) lines[lines.length - 1] += line.trimStart();
    else open = false;
  }
  return lines;
}

// The last paragraph of ketrim-cli's text, as one line: the text breaks its
// lines between sentences, which in Japanese end in their own stop.
export function lastParagraph(text) {
  return text.trimEnd().split("\n\n").at(-1).split("\n").join("");
}
