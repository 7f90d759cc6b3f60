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

  // Names as the command line matches them: name, label, unique prefix, hiragana.

  function demonNamed(typed) {
    const match = call("ketrim_find_demon", ["string"], typed);
    if (match.found) return { demon: match.demon };
    const candidates = match.candidates.map((candidate) => candidate.label).slice(0, 8).join("、");
    if (match.ambiguous) return { problem: `「${typed}」に当てはまる悪魔が複数います: ${candidates}` };
    return { problem: `「${typed}」という悪魔はいません${candidates ? `。もしかして: ${candidates}` : ""}` };
  }

  const identities = (demons) => demons.map((demon) => `${demon.race} ${demon.slot}`).join(" ");

  // Every recipe of the target demon, grouped by race combination; a group's
  // rows are drawn when it is opened, so that the largest answers stay quick.
  byId("recipes-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const message = byId("recipes-message");
    const filters = [];
    for (const id of ["recipes-with", "recipes-without"]) {
      const typed = byId(id).value.trim();
      if (!typed) {
        filters.push("");
        continue;
      }
      const found = demonNamed(typed);
      if (found.problem) {
        message.textContent = found.problem;
        return;
      }
      filters.push(identities([found.demon]));
    }
    const race = targetRace.selectedIndex;
    const slot = targetDemon.selectedIndex;
    const answer = call(
      "ketrim_recipes",
      ["number", "number", "number", "number", "string", "string"],
      race, slot, Number(byId("recipes-kind").value), Number(byId("recipes-max-level").value) || 0, filters[0], filters[1],
    );
    showRecipes(answer);
  });

  function showRecipes(answer) {
    const shown = byId("recipes");
    let rows = 0;
    const parts = [];
    for (const [key, name] of [["two", "2身合体"], ["three", "3身合体"]]) {
      if (!(key in answer)) continue;
      const kind = answer[key];
      if (kind === null) {
        parts.push(element("h3", `${name}では作成不可`));
        continue;
      }
      const withDemons = kind.combinations.filter((combination) => combination.demons.length > 0);
      parts.push(element("h3", `${name}: 素材悪魔レベル合計 ${kind.min}〜${kind.max}、種族組み合わせ ${kind.combinations.length}`));
      if (withDemons.length === 0) parts.push(element("p", "表示する悪魔の組み合わせはありません"));
      for (const combination of withDemons) {
        rows += combination.demons.length;
        const group = element("details");
        group.append(element("summary", `${combination.races.join("＆")} (${combination.demons.length})`));
        group.addEventListener("toggle", () => {
          if (!group.open || group.querySelector("ul")) return;
          const list = element("ul", undefined, "rows");
          list.append(...combination.demons.map((demons) => element("li", demons.join("＆"))));
          group.append(list);
        });
        parts.push(group);
      }
    }
    shown.replaceChildren(...parts);
    byId("recipes-message").textContent = `${answer.target.label}: 悪魔の組み合わせ ${rows}`;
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
    const answer = call("ketrim_fuse", ["string"], identities(materials));
    const made = answer.materials.join("＆");
    if (answer.race === null) result.textContent = `${made} → 合体できません`;
    else if (answer.result === null) result.textContent = `${made} → ${answer.race}。ただしこのレベル合計になる悪魔はいません`;
    else result.textContent = `${made} → ${answer.result} (${answer.race})`;
  });

  // A plan from the party, kept between visits only when the player asks.
  const party = byId("plan-party");
  byId("party-save").addEventListener("click", () => {
    localStorage.setItem(kPartyKey, party.value);
    byId("plan-message").textContent = "手持ちの悪魔を保存しました";
  });
  byId("party-forget").addEventListener("click", () => {
    localStorage.removeItem(kPartyKey);
    byId("plan-message").textContent = "保存した手持ちの悪魔を消去しました";
  });

  byId("plan-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const message = byId("plan-message");
    const target = demonNamed(byId("plan-target").value.trim());
    if (target.problem) {
      message.textContent = target.problem;
      return;
    }
    const demons = [];
    const lines = party.value.split("\n");
    for (let line = 0; line < lines.length; ++line) {
      const typed = lines[line].trim();
      if (!typed || typed.startsWith("#")) continue;
      const found = demonNamed(typed);
      if (found.problem) {
        message.textContent = `${line + 1}行目: ${found.problem}`;
        return;
      }
      demons.push(found.demon);
    }
    const level = Number(byId("plan-level").value) || 0;
    const answer = call(
      "ketrim_plan",
      ["number", "number", "string", "number", "number", "number"],
      target.demon.race, target.demon.slot, identities(demons), level, Number(byId("plan-max-fusions").value), 3,
    );
    showPlans(answer);
  });

  function showPlans({ answer, hint }) {
    const message = byId("plan-message");
    const shown = byId("plans");
    if (answer.plans.length === 0) {
      const reasons = [];
      if (hint.fusionsThatWould > 0) reasons.push(`合体 ${hint.fusionsThatWould} 回までならあります`);
      if (hint.targetAboveLevel) reasons.push(`${answer.target} 自体がレベル ${answer.level} を超えています`);
      if (hint.levelStandsInTheWay) reasons.push("レベルの制限がなければあります");
      message.textContent = ["この条件で作る方法はありません", ...reasons].join("。");
      shown.replaceChildren();
      return;
    }
    message.textContent = `${answer.target} の作り方 ${answer.plans.length} 通り`;
    shown.replaceChildren(
      ...answer.plans.map((plan, index) => {
        const box = element("div", undefined, "plan");
        box.append(element("h3", `方法 ${index + 1}: 合体 ${plan.fusions.length} 回`));
        const steps = element("ol");
        steps.append(
          ...plan.fusions.map((fusion) => element("li", `${fusion.materials.join(" + ")} → ${fusion.result} (レベル合計 ${fusion.total})`)),
        );
        if (plan.fusions.length === 0) box.append(element("p", `${answer.target} は手持ちにいます`));
        else box.append(steps);
        box.append(element("p", `使う: ${plan.used.join("、") || "なし"}`));
        box.append(element("p", `残る: ${plan.left.join("、") || "なし"}`));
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
    if (party.value === "") party.value = localStorage.getItem(kPartyKey) ?? "";
  });
});
