"use strict";

// The page's address, in its fragment so that the single file works from
// disk too: the window's analysis (target, kind, row) and a demon's own view
// (demon, sort, max, have), side by side. Each view changes only its own part.
const address = {
  windowKeys: ["target", "kind", "row"],
  viewKeys: ["demon", "sort", "max", "have"],
  // The part of the address that these keys hold.
  part(keys) {
    const whole = new URLSearchParams(location.hash.slice(1));
    const part = new URLSearchParams();
    for (const key of keys) if (whole.has(key)) part.set(key, whole.get(key));
    return part;
  },
  // The whole address with these keys' part replaced, its keys always in
  // one order, so that the same views have the same address.
  with(values, keys) {
    const whole = new URLSearchParams(location.hash.slice(1));
    const made = new URLSearchParams();
    for (const key of [...address.windowKeys, ...address.viewKeys]) {
      const value = keys.includes(key) ? values[key] : whole.get(key) ?? undefined;
      if (value !== undefined && value !== "") made.set(key, String(value));
    }
    return `#${made}`;
  },
  // A new step in the history, or the same step changed.
  go(values, keys, replace) {
    history[replace ? "replaceState" : "pushState"](null, "", address.with(values, keys));
  },
};
