// Shows the page's C++ view: every answer comes from the analysis compiled
// to WebAssembly; this script only turns the user's actions into its calls
// and its answers into elements.
"use strict";

const kPartyKey = "ketrim.party";

createKetrim({ wasmBinary: wasmBinary() }).ready.then((ketrim) => {
  const { call, callWithText } = moduleCalls(ketrim);
  const roster = call("ketrim_roster", []);
  byId("version").textContent = roster.version;
  const labels = roster.races.flatMap((race) => race.demons.map((demon) => demon.label));
  const rosterDemon = ([race, slot]) => roster.races[race].demons[slot];

  // The window: the same rows in the same order as the program's window.
  const targetRace = byId("target-race");
  const targetDemon = byId("target-demon");
  const raceCombos = new ListBox(byId("race-combos"), (row) => pickRaceCombo(row));
  const demonCombos = new ListBox(byId("demon-combos"), (row) => demonCombos.select(row));

  function fillSelect(select, rows, selected) {
    select.replaceChildren(...rows.map((row, index) => new Option(row, String(index))));
    select.selectedIndex = selected;
  }

  function show(state) {
    fillSelect(targetDemon, state.targetDemons.rows, state.targetDemons.selected);
    raceCombos.fill(state.raceCombos);
    demonCombos.fill(state.demonCombos);
    byId("sum-max").value = state.sumMax;
    byId("sum-min").value = state.sumMin;
  }

  function pickRaceCombo(row) {
    const state = call("ketrim_pick_race_combination", ["number"], row);
    demonCombos.fill(state.demonCombos);
    raceCombos.select(row);
    const analysed = address.part(address.windowKeys);
    if (!analysed.has("target")) return;
    address.go({ ...Object.fromEntries(analysed), row }, address.windowKeys, true);
    shownParts.window = address.shown(address.windowKeys);
  }

  fillSelect(targetRace, roster.races.slice(0, roster.targetRaces).map((race) => race.race), 0);
  targetRace.addEventListener("change", () => show(call("ketrim_pick_target_race", ["number"], targetRace.selectedIndex)));
  targetDemon.addEventListener("change", () => call("ketrim_pick_target_demon", ["number"], targetDemon.selectedIndex));
  function analyse(materials) {
    show(call("ketrim_analyse", ["number", "number", "number"], materials, targetRace.selectedIndex, targetDemon.selectedIndex));
  }
  for (const [id, materials] of [["analyse-two", 2], ["analyse-three", 3]])
    byId(id).addEventListener("click", () => {
      analyse(materials);
      const label = roster.races[targetRace.selectedIndex].demons[targetDemon.selectedIndex].label;
      address.go({ target: label, kind: materials }, address.windowKeys, false);
      shownParts.window = address.shown(address.windowKeys);
    });
  show(call("ketrim_pick_target_race", ["number"], 0));

  // Names as the command line matches them: name, label, unique prefix,
  // hiragana; what is wrong with one is said by the analysis' own words.
  const demonNamed = (typed) => callWithText("ketrim_find_demon", [], typed);
  const none = [-1, -1];
  const identity = (demon) => (demon ? [demon.race, demon.slot] : none);

  // Every recipe of the target demon, grouped by race combination; a group's
  // rows are drawn when it is opened, so that the largest answers stay quick.
  byId("recipes-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const message = byId("recipes-message");
    const filters = [];
    for (const id of ["recipes-with", "recipes-without"]) {
      const typed = byId(id).value.trim();
      if (!typed) {
        filters.push(...none);
        continue;
      }
      const found = demonNamed(typed);
      if (found.problem) {
        // A refused request leaves nothing of the last answer on show.
        byId("recipes").replaceChildren();
        showText(message, found.problem);
        return;
      }
      filters.push(...identity(found.demon));
    }
    const answer = call(
      "ketrim_recipes",
      Array(8).fill("number"),
      targetRace.selectedIndex, targetDemon.selectedIndex, Number(byId("recipes-kind").value),
      Number(byId("recipes-max-level").value) || 0, ...filters,
    );
    showRecipes(answer);
  });

  // Each kind's line, then its race combinations, a group each whose rows
  // `drawRows` draws when the group is first opened.
  function recipeGroups(kinds, headingTag, drawRows) {
    const parts = [];
    for (const kind of kinds) {
      parts.push(element(headingTag, kind.line));
      for (const combination of kind.combinations) {
        const group = element("details");
        group.append(element("summary", `${combination.shown} (${combination.count})`));
        let drawn = false;
        group.addEventListener("toggle", () => {
          if (!group.open || drawn) return;
          drawn = true;
          group.append(drawRows(combination));
        });
        parts.push(group);
      }
    }
    return parts;
  }

  function showRecipes(answer) {
    const rowList = (combination) => {
      const list = element("ul", undefined, "rows");
      list.append(...combination.rows.map((row) => element("li", row)));
      return list;
    };
    byId("recipes").replaceChildren(...recipeGroups(answer.kinds, "h3", rowList));
    byId("recipes-message").textContent = `${answer.target.label}: 悪魔の組み合わせ ${answer.rows}`;
  }

  // Forward fusion of two or three demons named as typed.
  byId("fuse-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const result = byId("fuse-result");
    const materials = [];
    for (const id of ["fuse-1", "fuse-2", "fuse-3"]) {
      const typed = byId(id).value.trim();
      if (!typed) continue;
      const found = demonNamed(typed);
      if (found.problem) {
        showText(result, found.problem);
        return;
      }
      materials.push(found.demon);
    }
    if (materials.length < 2) {
      result.textContent = "素材を2体か3体入れてください";
      return;
    }
    const answer = call("ketrim_fuse", Array(6).fill("number"), ...[0, 1, 2].flatMap((k) => identity(materials[k])));
    result.textContent = `${answer.materials} → ${answer.outcome}`;
  });

  // A plan from the party, kept between visits only when the player asks.
  const party = byId("plan-party");
  // The browser may refuse storage (full, blocked, a sandboxed frame): the
  // page says so and goes on.
  function withStorage(use, done) {
    try {
      use(localStorage);
      byId("plan-message").textContent = done;
    } catch {
      byId("plan-message").textContent = "このブラウザーでは手持ちの悪魔を保存できません";
    }
  }
  byId("party-save").addEventListener("click", () =>
    withStorage((storage) => storage.setItem(kPartyKey, party.value), "手持ちの悪魔を保存しました"),
  );
  byId("party-forget").addEventListener("click", () =>
    withStorage((storage) => storage.removeItem(kPartyKey), "保存した手持ちの悪魔を消去しました"),
  );

  byId("plan-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const message = byId("plan-message");
    const target = demonNamed(byId("plan-target").value.trim());
    if (target.problem) {
      byId("plans").replaceChildren();
      byId("party-makes-list").replaceChildren();
      showText(message, target.problem);
      return;
    }
    const answer = callWithText(
      "ketrim_plan",
      ["number", "number", "number", "number", "number"],
      party.value, target.demon.race, target.demon.slot, Number(byId("plan-level").value) || 0,
      Number(byId("plan-max-fusions").value), 3,
    );
    showPlans(answer);
  });

  // Everything the party makes, the strongest first, each row opening its plan.
  byId("party-makes").addEventListener("click", () => {
    const answer = callWithText(
      "ketrim_party_makes",
      ["number", "number"],
      party.value, Number(byId("plan-level").value) || 0, Number(byId("plan-max-fusions").value),
    );
    showPartyAnswer(answer, byId("party-makes-list"), byId("plans"), answer.request, () => [
      ...answer.makes.map((made) => {
        const row = element("details", undefined, "plan");
        const toView = element("p");
        toView.append(demonLink(made.demon));
        row.append(element("summary", `${made.line} — ${made.summary}`), stepList(made.steps), toView);
        return row;
      }),
      element("p", answer.beyond),
    ]);
  });

  const stepList = (steps) => {
    const list = element("ol");
    list.append(...steps.map((step) => element("li", step)));
    return list;
  };

  // A plan form's answer: what is wrong with the party, or its message and
  // rows; the form's other list emptied.
  function showPartyAnswer(answer, shown, other, message, rows) {
    other.replaceChildren();
    showText(byId("plan-message"), answer.problem ?? message);
    shown.replaceChildren(...(answer.problem ? [] : rows()));
  }

  const planBoxes = (answer, headingTag) =>
    answer.plans.map((plan) => {
      const box = element("div", undefined, "plan");
      box.append(element(headingTag, plan.title));
      if (plan.steps.length > 0) box.append(stepList(plan.steps));
      box.append(element("p", plan.uses), element("p", plan.leaves));
      return box;
    });

  function showPlans(answer) {
    showPartyAnswer(answer, byId("plans"), byId("party-makes-list"), answer.none ?? answer.request, () =>
      planBoxes(answer, "h3"),
    );
  }

  // A demon's own view, at an address of its own: the demon by its label,
  // the order and the filters beside it, so that a link, Back and Forward and
  // a reload all show the same view.
  const demonView = byId("demon-view");
  const viewSort = byId("demon-sort");
  const viewMaxLevel = byId("demon-max-level");
  const viewOnlyHave = byId("demon-only-have");

  const viewValues = (label, options = {}) => ({
    demon: label,
    sort: options.sort === "level" ? "level" : undefined,
    max: options.maxLevel || undefined,
    have: options.onlyHave ? 1 : undefined,
  });

  // A level typed into the view's own field (which the browser holds to its
  // range), or 0 for none.
  const levelCap = (text) => {
    const level = Number(text);
    return Number.isInteger(level) && level >= 1 && level <= roster.mostLevel ? level : 0;
  };

  // A link to a demon's view, the window's part of the address kept; its
  // address as it stands when followed, for the window may have moved on.
  function demonLink(demon) {
    const link = element("a", demon.label, "demon");
    link.href = address.with(viewValues(demon.label), address.viewKeys);
    link.addEventListener("click", (event) => {
      if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
      event.preventDefault();
      openDemon(demon.label);
    });
    return link;
  }

  function openDemon(label) {
    address.go(viewValues(label), address.viewKeys, false);
    showAddressed();
    byId("demon-view-heading").focus();
  }

  function recipeTable(combination) {
    const table = element("table", undefined, "recipes");
    const head = table.createTHead().insertRow();
    const { materials, rows } = combination;
    for (let k = 1; k <= materials; ++k) head.append(element("th", `素材${k}`));
    head.append(element("th", "レベル合計"));
    for (const cell of head.cells) cell.scope = "col";
    const body = table.createTBody();
    // Each row: race and slot of each material, then the level total.
    const stride = 2 * materials + 1;
    for (let at = 0; at < rows.length; at += stride) {
      const line = body.insertRow();
      for (let m = 0; m < materials; ++m) line.insertCell().append(demonLink(rosterDemon(rows.slice(at + 2 * m, at + 2 * m + 2))));
      const total = line.insertCell();
      total.textContent = String(rows[at + stride - 1]);
      total.className = "number";
    }
    return table;
  }

  // The parts of the view that hold an answer, emptied before each answer is
  // shown, so that nothing of an earlier demon stays under a new heading.
  function emptyDemonView() {
    for (const id of ["demon-rows", "demon-partners-heading", "demon-plan-message"]) byId(id).textContent = "";
    for (const id of ["demon-recipes", "demon-partners", "demon-plans"]) byId(id).replaceChildren();
  }

  function showDemonView(found, options) {
    emptyDemonView();
    const answer = callWithText(
      "ketrim_demon_view",
      ["number", "number", "number", "number", "number"],
      party.value, found.race, found.slot, options.maxLevel || 0, options.sort === "level" ? 1 : 0, options.onlyHave ? 1 : 0,
    );
    showText(byId("demon-message"), answer.problem ?? "");
    demonView.hidden = false;
    byId("demon-view-heading").textContent = answer.heading ?? found.label;
    viewSort.value = options.sort === "level" ? "level" : "window";
    viewMaxLevel.value = options.maxLevel ? String(options.maxLevel) : "";
    viewOnlyHave.checked = Boolean(options.onlyHave);
    if (answer.problem) return;
    byId("demon-rows").textContent = `${answer.demon.label}: 悪魔の組み合わせ ${answer.rows}`;
    byId("demon-recipes").replaceChildren(...recipeGroups(answer.kinds, "h4", recipeTable));
    byId("demon-partners-heading").textContent = answer.partnersLine;
    const partners = element("table", undefined, "partners");
    const head = partners.createTHead().insertRow();
    head.append(element("th", "相手"), element("th", "できる悪魔"));
    for (const cell of head.cells) cell.scope = "col";
    const body = partners.createTBody();
    for (const partnership of answer.partners) {
      const line = body.insertRow();
      line.insertCell().append(demonLink(partnership.partner));
      line.insertCell().append(demonLink(partnership.result));
    }
    byId("demon-partners").replaceChildren(answer.partners.length > 0 ? partners : element("p", answer.nothing));
    showDemonPlan(found);
  }

  function showDemonPlan(found) {
    const message = byId("demon-plan-message");
    if (party.value.trim() === "") {
      message.textContent = "「手持ちの悪魔から作る」に手持ちの悪魔を入れると、ここに計画が出ます";
      byId("demon-plans").replaceChildren();
      return;
    }
    const answer = callWithText(
      "ketrim_plan",
      ["number", "number", "number", "number", "number"],
      party.value, found.race, found.slot, Number(byId("plan-level").value) || 0, Number(byId("plan-max-fusions").value), 1,
    );
    showText(message, answer.problem ?? answer.none ?? answer.request);
    byId("demon-plans").replaceChildren(...(answer.problem ? [] : planBoxes(answer, "h5")));
  }

  // A number the address holds, as the analysis reads numbers: { number }
  // or { problem }.
  const addressNumber = (key, value, least, most) => callWithText("ketrim_address_number", ["number", "number"], `${key}=${value}`, least, most);

  // The demon's view the address names; an address naming no demon, or with
  // a number that is none, says why and shows no view.
  function showAddressedDemon() {
    const view = address.part(address.viewKeys);
    const label = view.get("demon");
    const refuse = (problem) => {
      demonView.hidden = true;
      emptyDemonView();
      showText(byId("demon-message"), problem);
    };
    if (label === undefined) {
      demonView.hidden = true;
      return;
    }
    const found = demonNamed(label);
    if (found.problem) return refuse(found.problem);
    let maxLevel = 0;
    if (view.has("max")) {
      const cap = addressNumber("max", view.get("max"), 1, roster.mostLevel);
      if (cap.problem) return refuse(cap.problem);
      maxLevel = cap.number;
    }
    byId("demon-search-name").value = found.demon.label;
    showDemonView(found.demon, { sort: view.get("sort"), maxLevel, onlyHave: view.get("have") === "1" });
  }

  // The window's analysis the address names, made by the window's own
  // actions; an address that names none says what is wrong and leaves the
  // window as it is.
  function showAddressedWindow() {
    const analysed = address.part(address.windowKeys);
    const message = byId("window-message");
    message.textContent = "";
    if (!analysed.has("target")) return;
    const found = demonNamed(analysed.get("target"));
    if (found.problem) return showText(message, found.problem);
    const notTarget = call("ketrim_target_problem", ["number", "number"], found.demon.race, found.demon.slot);
    if (notTarget) return showText(message, notTarget);
    const kind = addressNumber("kind", analysed.get("kind") ?? "", 2, 3);
    if (kind.problem) return showText(message, kind.problem);
    targetRace.selectedIndex = found.demon.race;
    show(call("ketrim_pick_target_race", ["number"], found.demon.race));
    targetDemon.selectedIndex = found.demon.slot;
    call("ketrim_pick_target_demon", ["number"], found.demon.slot);
    analyse(kind.number);
    if (!analysed.has("row")) return;
    const row = addressNumber("row", analysed.get("row"), 0, raceCombos.count - 1);
    if (row.problem) return showText(message, row.problem);
    pickRaceCombo(row.number);
  }

  // What each part of the address showed last, so that Back and Forward
  // redo only the part that changed.
  const shownParts = { window: null, view: null };
  function showAddressed() {
    const windowPart = address.shown(address.windowKeys);
    if (windowPart !== shownParts.window) {
      shownParts.window = windowPart;
      showAddressedWindow();
    }
    const viewPart = address.shown(address.viewKeys);
    if (viewPart !== shownParts.view) {
      shownParts.view = viewPart;
      showAddressedDemon();
    }
  }

  byId("demon-search").addEventListener("submit", (event) => {
    event.preventDefault();
    const found = demonNamed(byId("demon-search-name").value.trim());
    if (found.problem) {
      showText(byId("demon-message"), found.problem);
      return;
    }
    openDemon(found.demon.label);
  });

  // A changed order or filter is the same view: the address follows it
  // without a step of its own in the history.
  byId("demon-filters").addEventListener("change", () => {
    const label = address.part(address.viewKeys).get("demon");
    if (label === undefined) return;
    const options = { sort: viewSort.value, maxLevel: levelCap(viewMaxLevel.value), onlyHave: viewOnlyHave.checked };
    address.go(viewValues(label, options), address.viewKeys, true);
    showAddressed();
  });
  byId("demon-filters").addEventListener("submit", (event) => event.preventDefault());

  // Back, Forward and an address typed or followed.
  window.addEventListener("popstate", showAddressed);

  // The kept party, where the browser lets the page read it.
  const restoreKeptParty = () => {
    try {
      if (party.value === "") party.value = localStorage.getItem(kPartyKey) ?? "";
    } catch {
      // Nothing kept to read where the browser refuses storage.
    }
  };
  // A demon's view reads the party: read it first where the address names one.
  if (address.part(address.viewKeys).has("demon")) restoreKeptParty();
  showAddressed();

  byId("loading").textContent = "";
  document.body.dataset.ready = "true";
  // When the first lists are filled, for anyone who measures the page.
  performance.mark("ketrim-ready");
  // Suggestions for typed names and the kept party, once the window's lists
  // stand: the first read of the browser's storage alone takes milliseconds.
  setTimeout(() => {
    byId("demon-names").replaceChildren(...labels.map((label) => new Option(label)));
    restoreKeptParty();
  });
});
