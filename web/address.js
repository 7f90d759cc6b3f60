"use strict";

// The page's address, in its fragment so that the single file works from
// disk too: the window's analysis (target, kind, row), a demon's own view
// (demon, sort, max, have), the demon list's filters, the chart's cell and a
// race's view, side by side, and the view on show (section).
// Each view changes only its own part.
// Read and written as percent-encoding alone: a "+" in a name is a plus.
const address = {
  windowKeys: ["target", "kind", "row"],
  viewKeys: ["demon", "sort", "max", "have"],
  // The demon list's filters and order, the chart's race row and picked
  // cell, and a race's own view.
  listKeys: ["list-name", "list-race", "list-from", "list-to", "list-sort", "list-group"],
  chartKeys: ["chart-race", "pair1", "pair2", "pair-demon"],
  raceKeys: ["race"],
  // Which of the page's views is on show, where a phone shows one.
  sectionKeys: ["section"],
  // Every key and value of the address as typed or followed; a malformed
  // escape is kept as it stands, for the view to refuse. Read once for each
  // address: a view draws hundreds of links off the same one.
  read: { hash: null, entries: [] },
  entries() {
    const decoded = (text) => {
      try {
        return decodeURIComponent(text);
      } catch {
        return text;
      }
    };
    if (address.read.hash !== location.hash) {
      const entries = location.hash
        .slice(1)
        .split("&")
        .filter((pair) => pair !== "")
        .map((pair) => {
          const at = pair.indexOf("=");
          return at < 0 ? [decoded(pair), ""] : [decoded(pair.slice(0, at)), decoded(pair.slice(at + 1))];
        });
      address.read = { hash: location.hash, entries };
    }
    return [...address.read.entries];
  },
  // The part of the address that these keys hold, the first of each key.
  part(keys) {
    const part = new Map();
    for (const [key, value] of address.entries()) if (keys.includes(key) && !part.has(key)) part.set(key, value);
    return part;
  },
  // The whole address with these keys' part replaced, its keys always in
  // one order, so that the same views have the same address.
  with(values, keys) {
    const whole = new Map(address.entries().reverse());
    const made = [];
    const every = [...address.windowKeys, ...address.viewKeys, ...address.listKeys, ...address.chartKeys, ...address.raceKeys];
    for (const key of [...every, ...address.sectionKeys]) {
      const value = keys.includes(key) ? values[key] : whole.get(key);
      if (value !== undefined && value !== "") made.push(`${key}=${encodeURIComponent(String(value))}`);
    }
    return `#${made.join("&")}`;
  },
  // A demon's view as the address holds it: its label, and the order and
  // filters where they are not the defaults.
  demonView(label, options = {}) {
    return {
      demon: label,
      sort: options.sort === "level" ? "level" : undefined,
      max: options.maxLevel || undefined,
      have: options.onlyHave ? 1 : undefined,
    };
  },
  // A part as one text, to tell whether it changed.
  shown(keys) {
    return JSON.stringify([...address.part(keys)]);
  },
  // A new step in the history, or the same step changed.
  go(values, keys, replace) {
    history[replace ? "replaceState" : "pushState"](null, "", address.with(values, keys));
  },
};
