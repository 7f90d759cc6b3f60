"use strict";

// The page's address, in its fragment so that the single file works from
// disk too: each view's request side by side (the window's analysis, a
// demon's own view and its partners' table, the recipes form, forward
// fusion, the plan or what the party makes, the demon list's filters, the
// chart's cell, a race's view), the player's level and fusion limit, and the
// view on show (section). The party itself stays out of it.
// Each view changes only its own part.
// Read and written as percent-encoding alone: a "+" in a name is a plus.
const address = {
  windowKeys: ["target", "kind", "row"],
  viewKeys: ["demon", "sort", "max", "have", "partner-sort", "partner-race", "partner-max", ...groupsKeys("")],
  recipesKeys: ["recipes", "recipes-kind", "recipes-max", "with", "without", ...groupsKeys("recipes-")],
  fuseKeys: ["fuse1", "fuse2", "fuse3"],
  planKeys: ["plan", "makes"],
  limitKeys: ["level", "fusions"],
  listKeys: ["list-name", "list-race", "list-from", "list-to", "list-sort", "list-group"],
  chartKeys: ["chart-race", "pair1", "pair2", "pair-demon"],
  raceKeys: ["race"],
  // Which of the page's views is on show, where a phone shows one.
  sectionKeys: ["section"],
  // Every key and value of the address as typed or followed, and the first
  // value of each key; a malformed escape is kept as it stands, for the view
  // to refuse. Read once for each address: a view draws hundreds of links off
  // the same one.
  lastRead: { hash: null, entries: [], first: new Map(), shapes: new Map() },
  current() {
    const decoded = (text) => {
      try {
        return decodeURIComponent(text);
      } catch {
        return text;
      }
    };
    if (address.lastRead.hash !== location.hash) {
      const entries = location.hash
        .slice(1)
        .split("&")
        .filter((pair) => pair !== "")
        .map((pair) => {
          const at = pair.indexOf("=");
          return at < 0 ? [decoded(pair), ""] : [decoded(pair.slice(0, at)), decoded(pair.slice(at + 1))];
        });
      address.lastRead = { hash: location.hash, entries, first: new Map([...entries].reverse()), shapes: new Map() };
    }
    return address.lastRead;
  },
  // The part of the address that these keys hold, the first of each key.
  part(keys) {
    const { first } = address.current();
    const part = new Map();
    for (const key of keys) if (first.has(key)) part.set(key, first.get(key));
    return part;
  },
  // The whole address with these keys' part replaced, its keys always in
  // one order, so that the same views have the same address.
  // Made once for each set of keys while the address stands: a view draws
  // hundreds of links that each change the same keys.
  with(values, keys) {
    const read = address.current();
    const shape = keys.join("&");
    // In order: each kept key's part as written, each replaced key by name.
    if (!read.shapes.has(shape))
      read.shapes.set(
        shape,
        address.everyKey.flatMap((key) => {
          if (keys.includes(key)) return [{ key }];
          const value = read.first.get(key);
          return value === undefined || value === "" ? [] : [{ written: `${key}=${encodeURIComponent(value)}` }];
        }),
      );
    const made = [];
    for (const { key, written } of read.shapes.get(shape)) {
      if (written !== undefined) made.push(written);
      else if (values[key] !== undefined && values[key] !== "") made.push(`${key}=${encodeURIComponent(String(values[key]))}`);
    }
    return `#${made.join("&")}`;
  },
  // The address of another demon's view on show, its order and filters kept;
  // of a race's view on show; of a chart cell on show, no demon yet picked.
  // A link and the step it opens in place go to the same one.
  demonView(label) {
    return address.with({ demon: label, section: "demon" }, ["demon", ...address.sectionKeys]);
  },
  raceView(name) {
    return address.with({ race: name, section: "race" }, [...address.raceKeys, ...address.sectionKeys]);
  },
  chartCell(first, second) {
    const keys = [...address.chartKeys.filter((key) => key !== "chart-race"), ...address.sectionKeys];
    return address.with({ pair1: first, pair2: second, section: "chart" }, keys);
  },
  // Each reads a key of a part strictly, by the analysis: undefined where the
  // part lacks the key, else its value; what is wrong with it is thrown, as
  // the analysis says it, for `read` to hand back.
  reader(analysis) {
    const refuse = (answer) => {
      throw new AddressRefusal(answer);
    };
    const checked = (answer) => (answer.problem ? refuse(answer) : answer);
    return {
      number: (part, key, least, most) => (part.has(key) ? checked(analysis.addressNumber(key, part.get(key), least, most)).number : undefined),
      choice: (part, key, choices) => (part.has(key) ? choices[checked(analysis.addressChoice(key, part.get(key), choices)).choice] : undefined),
      demon: (part, key) => (part.has(key) ? checked(analysis.findDemon(part.get(key))).demon : undefined),
      text: (part, key) => (part.has(key) ? checked(analysis.addressText(key, part.get(key))).text : undefined),
      race: (part, key) => (part.has(key) ? checked(analysis.findRace(part.get(key))).race : undefined),
    };
  },
  // What `readAll` read, or the refusal it met.
  read(readAll) {
    try {
      return { values: readAll() };
    } catch (error) {
      if (error instanceof AddressRefusal) return { refused: error.answer };
      throw error;
    }
  },
  // A part as one text, to tell whether it changed.
  shown(keys) {
    return JSON.stringify([...address.part(keys)]);
  },
  // A new step in the history, or the same step changed: to the address with
  // these keys' values, or (goTo) to one made whole. The same address again
  // is the same step.
  go(values, keys, replace) {
    address.goTo(address.with(values, keys), replace);
  },
  goTo(made, replace) {
    history[replace || made === (location.hash || "#") ? "replaceState" : "pushState"](null, "", made);
  },
};
// Every key, in the one order addresses are written in.
address.everyKey = [
  ...address.windowKeys,
  ...address.viewKeys,
  ...address.recipesKeys,
  ...address.fuseKeys,
  ...address.planKeys,
  ...address.limitKeys,
  ...address.listKeys,
  ...address.chartKeys,
  ...address.raceKeys,
  ...address.sectionKeys,
];

// The keys of a view's recipe groups: one list the cheapest first, the
// typed text rows must hold, and every group opened.
function groupsKeys(prefix) {
  return ["cheapest", "contains", "open-all"].map((key) => `${prefix}${key}`);
}

// The groups' part of a view's address, read strictly, and written back
// short: a default is left out.
const groupsAddress = {
  read: (read, part, prefix) => ({
    cheapest: read.choice(part, `${prefix}cheapest`, ["1"]) !== undefined,
    contains: read.text(part, `${prefix}contains`) ?? "",
    openAll: read.choice(part, `${prefix}open-all`, ["1"]) !== undefined,
  }),
  values: ({ cheapest, contains, openAll }, prefix) => ({
    [`${prefix}cheapest`]: cheapest ? 1 : undefined,
    [`${prefix}contains`]: contains === "" ? undefined : contains,
    [`${prefix}open-all`]: openAll ? 1 : undefined,
  }),
};

// A value of the address the analysis refused, with its answer.
class AddressRefusal extends Error {
  constructor(answer) {
    super(answer.problem);
    this.answer = answer;
  }
}
