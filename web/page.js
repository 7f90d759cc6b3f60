// Shows the page's C++ view: every answer comes from the analysis compiled
// to WebAssembly; this script only turns the user's actions into its calls
// and its answers into elements.
"use strict";

const kPartyKey = "ketrim.party";

function byId(id) {
  return document.getElementById(id);
}

function element(tag, text, className) {
  const made = document.createElement(tag);
  if (text !== undefined) made.textContent = text;
  if (className) made.className = className;
  return made;
}

// The module's code stands in the page as base64: handed over as bytes, the
// loader fetches nothing, and compiles them at once (see CMakeLists.txt).
function wasmBinary() {
  const code = byId("ketrim-wasm").textContent;
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(code);
  const text = atob(code);
  const bytes = new Uint8Array(text.length);
  for (let at = 0; at < text.length; ++at) bytes[at] = text.charCodeAt(at);
  return bytes;
}

createKetrim({ wasmBinary: wasmBinary() }).ready.then((ketrim) => {
  const decoder = new TextDecoder();
  const call = (name, types, ...args) => {
    const at = ketrim.ccall(name, "number", types, args);
    return JSON.parse(decoder.decode(ketrim.HEAPU8.subarray(at, at + ketrim._ketrim_answer_size())));
  };
  const roster = call("ketrim_roster", []);
  const labels = roster.races.flatMap((race) => race.demons.map((demon) => demon.label));

  // The window: the same rows in the same order as the program's window.
  const targetRace = byId("target-race");
  const targetDemon = byId("target-demon");
  const raceCombos = byId("race-combos");
  const demonCombos = byId("demon-combos");

  function fillSelect(select, rows, selected) {
    select.replaceChildren(...rows.map((row, index) => new Option(row, String(index))));
    select.selectedIndex = selected;
  }

  // A listbox of the rows; picking one (click, tap or arrow keys) is the user's pick.
  function fillListbox(listbox, list, onPick) {
    listbox.replaceChildren(
      ...list.rows.map((row, index) => {
        const option = element("div", row);
        option.id = `${listbox.id}-${index}`;
        option.setAttribute("role", "option");
        option.setAttribute("aria-selected", String(index === list.selected));
        option.addEventListener("click", () => onPick(index));
        return option;
      }),
    );
    showSelected(listbox, list.selected);
  }

  function markSelected(listbox, selected) {
    byId(listbox.getAttribute("aria-activedescendant") ?? "")?.setAttribute("aria-selected", "false");
    byId(`${listbox.id}-${selected}`)?.setAttribute("aria-selected", "true");
    showSelected(listbox, selected);
  }

  function showSelected(listbox, selected) {
    const chosen = byId(`${listbox.id}-${selected}`);
    if (chosen) {
      listbox.setAttribute("aria-activedescendant", chosen.id);
      chosen.scrollIntoView({ block: "nearest" });
    } else {
      listbox.removeAttribute("aria-activedescendant");
    }
  }

  function selectedIndexOf(listbox) {
    const active = listbox.getAttribute("aria-activedescendant");
    return active ? Number(active.slice(listbox.id.length + 1)) : -1;
  }

  function pickWithKeys(listbox, onPick) {
    listbox.addEventListener("keydown", (event) => {
      const count = listbox.children.length;
      if (count === 0) return;
      const now = selectedIndexOf(listbox);
      const moves = { ArrowDown: now + 1, ArrowUp: now - 1, Home: 0, End: count - 1, PageDown: now + 10, PageUp: now - 10 };
      if (!(event.key in moves)) return;
      event.preventDefault();
      const next = Math.max(0, Math.min(count - 1, moves[event.key]));
      if (next !== now) onPick(next);
    });
  }

  function show(state) {
    fillSelect(targetDemon, state.targetDemons.rows, state.targetDemons.selected);
    fillListbox(raceCombos, state.raceCombos, pickRaceCombo);
    fillListbox(demonCombos, state.demonCombos, pickDemonCombo);
    byId("sum-max").value = state.sumMax;
    byId("sum-min").value = state.sumMin;
  }

  function pickRaceCombo(row) {
    const state = call("ketrim_pick_race_combination", ["number"], row);
    fillListbox(demonCombos, state.demonCombos, pickDemonCombo);
    markSelected(raceCombos, row);
  }

  function pickDemonCombo(row) {
    markSelected(demonCombos, row);
  }

  pickWithKeys(raceCombos, pickRaceCombo);
  pickWithKeys(demonCombos, pickDemonCombo);

  fillSelect(targetRace, roster.races.slice(0, roster.targetRaces).map((race) => race.race), 0);
  targetRace.addEventListener("change", () => show(call("ketrim_pick_target_race", ["number"], targetRace.selectedIndex)));
  targetDemon.addEventListener("change", () => call("ketrim_pick_target_demon", ["number"], targetDemon.selectedIndex));
  for (const [id, materials] of [["analyse-two", 2], ["analyse-three", 3]])
    byId(id).addEventListener("click", () =>
      show(call("ketrim_analyse", ["number", "number", "number"], materials, targetRace.selectedIndex, targetDemon.selectedIndex)),
    );
  show(call("ketrim_pick_target_race", ["number"], 0));

  // Names as the command line matches them: name, label, unique prefix,
  // hiragana; what is wrong with one is said by the analysis' own words.
  // Typed text crosses whole, as bytes and their count: a NUL in it is part
  // of what was typed, for the analysis to refuse, not the end of it.
  // The bytes are put in the module's heap, not on its small stack: a party
  // pasted whole may be large.
  const encoder = new TextEncoder();
  const callWithText = (name, types, text, ...rest) => {
    const bytes = encoder.encode(text);
    const at = ketrim._malloc(Math.max(bytes.length, 1));
    try {
      ketrim.HEAPU8.set(bytes, at);
      return call(name, ["number", "number", ...types], at, bytes.length, ...rest);
    } finally {
      ketrim._free(at);
    }
  };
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
        message.textContent = found.problem;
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

  function showRecipes(answer) {
    const parts = [];
    for (const kind of answer.kinds) {
      parts.push(element("h3", kind.line));
      for (const combination of kind.combinations) {
        const group = element("details");
        group.append(element("summary", `${combination.shown} (${combination.rows.length})`));
        group.addEventListener("toggle", () => {
          if (!group.open || group.querySelector("ul")) return;
          const list = element("ul", undefined, "rows");
          list.append(...combination.rows.map((row) => element("li", row.text)));
          group.append(list);
        });
        parts.push(group);
      }
    }
    byId("recipes").replaceChildren(...parts);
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
        result.textContent = found.problem;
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
      message.textContent = target.problem;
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
        row.append(element("summary", `${made.line} — ${made.summary}`), stepList(made.steps));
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
    byId("plan-message").textContent = answer.problem ?? message;
    shown.replaceChildren(...(answer.problem ? [] : rows()));
  }

  function showPlans(answer) {
    showPartyAnswer(answer, byId("plans"), byId("party-makes-list"), answer.none ?? answer.request, () =>
      answer.plans.map((plan) => {
        const box = element("div", undefined, "plan");
        box.append(element("h3", plan.title));
        if (plan.steps.length > 0) box.append(stepList(plan.steps));
        box.append(element("p", plan.uses), element("p", plan.leaves));
        return box;
      }),
    );
  }


  byId("loading").textContent = "";
  document.body.dataset.ready = "true";
  // When the first lists are filled, for anyone who measures the page.
  performance.mark("ketrim-ready");
  // Suggestions for typed names and the kept party, once the window's lists
  // stand: the first read of the browser's storage alone takes milliseconds.
  setTimeout(() => {
    byId("demon-names").replaceChildren(...labels.map((label) => new Option(label)));
    try {
      if (party.value === "") party.value = localStorage.getItem(kPartyKey) ?? "";
    } catch {
      // Nothing kept to read where the browser refuses storage.
    }
  });
});
