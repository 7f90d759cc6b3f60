// The analysis as the page's views ask it: one function a question, each a
// call of the module, its answer decoded whole. Demons cross as identities
// (race and slot), typed text as bytes.
"use strict";

function analysisOf(module) {
  const { call, callWithText } = moduleCalls(module);
  const numbers = (count) => Array(count).fill("number");
  const none = [-1, -1];
  const identity = (demon) => (demon ? [demon.race, demon.slot] : none);
  return {
    settings: () => call("ketrim_settings", []),
    roster: () => call("ketrim_roster", []),
    // Names as the command line matches them: name, label, unique prefix, hiragana.
    findDemon: (typed) => callWithText("ketrim_find_demon", [], typed),
    findRace: (typed) => callWithText("ketrim_find_race", [], typed),
    addressNumber: (key, value, least, most) => callWithText("ketrim_address_number", numbers(2), `${key}=${value}`, least, most),
    // One of `choices`, by its place among them, or what is wrong with the value.
    addressChoice: (key, value, choices) => callWithText("ketrim_address_choice", numbers(1), [...choices, `${key}=${value}`].join("\n"), choices.length),
    addressText: (key, value) => callWithText("ketrim_address_text", [], `${key}=${value}`),
    addressLacks: (key, needed) => callWithText("ketrim_address_lacks", [], `${key}\n${needed}`),
    targetProblem: (demon) => call("ketrim_target_problem", numbers(2), ...identity(demon)),
    // The window's own actions, each answered with what the window shows.
    openWindow: () => call("ketrim_open_window", numbers(0)),
    pickTargetRace: (race) => call("ketrim_pick_target_race", numbers(1), race),
    pickTargetDemon: (slot) => call("ketrim_pick_target_demon", numbers(1), slot),
    analyse: (materials, race, slot) => call("ketrim_analyse", numbers(3), materials, race, slot),
    pickRaceCombination: (row) => call("ketrim_pick_race_combination", numbers(1), row),
    // Pure answers.
    recipes: (target, materials, maxLevel, withDemon, withoutDemon) =>
      call("ketrim_recipes", numbers(8), ...identity(target), materials, maxLevel, ...identity(withDemon), ...identity(withoutDemon)),
    demonView: (party, demon, { maxLevel, sortByLevel, onlyHave }) =>
      callWithText("ketrim_demon_view", numbers(5), party, ...identity(demon), maxLevel, sortByLevel ? 1 : 0, onlyHave ? 1 : 0),
    // One group's rows of the same view, by its kind and its place among the kind's groups.
    demonViewRows: (party, demon, { maxLevel, sortByLevel, onlyHave }, kind, combination) =>
      callWithText("ketrim_demon_view_rows", numbers(7), party, ...identity(demon), maxLevel, sortByLevel ? 1 : 0, onlyHave ? 1 : 0, kind,
        combination),
    fuse: (materials) => call("ketrim_fuse", numbers(6), ...[0, 1, 2].flatMap((k) => identity(materials[k]))),
    plan: (party, target, { level, maxFusions }, plans) =>
      callWithText("ketrim_plan", numbers(5), party, ...identity(target), level, maxFusions, plans),
    // A recipes or demon view's rows as one list, the cheapest first, as [kind, combination, row] places.
    cheapestFirst: (party, target, { materials = 0, maxLevel = 0, sortByLevel = false, onlyHave = false, withDemon, withoutDemon }) =>
      callWithText("ketrim_cheapest_first", numbers(10), party, ...identity(target), materials, maxLevel, sortByLevel ? 1 : 0,
        onlyHave ? 1 : 0, ...identity(withDemon), ...identity(withoutDemon)),
    // The plans `plan` gives, each as the tree of its fusions.
    planTrees: (party, target, { level, maxFusions }, plans) =>
      callWithText("ketrim_plan_trees", numbers(5), party, ...identity(target), level, maxFusions, plans),
    partyMakes: (party, { level, maxFusions }) => callWithText("ketrim_party_makes", numbers(2), party, level, maxFusions),
    // The demon list: the demons that fit, named as the command line reads names; its marks.
    demons: (typed, { race, fromLevel, toLevel, order }) =>
      callWithText("ketrim_demons", numbers(4), typed, race ?? -1, fromLevel || 0, toLevel || 0, ["race", "level", "name"].indexOf(order)),
    partyMarks: (party, { level, maxFusions }) => callWithText("ketrim_party_marks", numbers(2), party, level, maxFusions),
    madeByNoFusion: () => call("ketrim_made_by_no_fusion", []),
    // Races: the chart, a cell of it, a race's own view.
    chart: () => call("ketrim_chart", []),
    racePair: (first, second, target) => call("ketrim_race_pair", numbers(4), first, second, ...identity(target)),
    raceView: (race) => call("ketrim_race_view", numbers(1), race),
    // The party as the analysis reads it: each demon with its line, and why it refuses a line.
    readParty: (party) => callWithText("ketrim_read_party", [], party),
    oneMore: (party, demon) => callWithText("ketrim_one_more", numbers(2), party, ...identity(demon)),
  };
}
