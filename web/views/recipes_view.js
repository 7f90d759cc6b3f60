// Every recipe of a demon, grouped by race combination, filtered by a level
// cap and a demon to use or to leave out: the demon named in its form, which
// follows the window's target, asked at the address (recipes, recipes-kind,
// recipes-max, with, without), names as typed, beside how its groups stand
// (recipes-cheapest, recipes-contains, recipes-open-all).
"use strict";

function recipesView(analysis, store, windowTarget, roster, demonLink, { level: levels, words }) {
  const message = byId("recipes-message");
  const target = byId("recipes-target");
  target.value = windowTarget();
  const shown = byId("recipes");
  const kind = byId("recipes-kind");
  const maxLevel = byId("recipes-max-level");
  const withField = byId("recipes-with");
  const withoutField = byId("recipes-without");
  const read = address.reader(analysis);
  const recipeTables = recipeRowTables(roster, store, demonLink, words);

  function showRecipes(answer, query, groupsState) {
    const kit = {
      headingTag: "h3",
      words,
      rowsBox: recipeTables.rowsBox,
      rowText: recipeTables.rowText,
      cheapestFirst: () => analysis.cheapestFirst("", answer.target, query).order,
      state: groupsState,
      // The same request, its groups standing otherwise: the same step.
      changed: (state) => {
        address.go({ ...Object.fromEntries(address.part(address.recipesKeys)), ...groupsAddress.values(state, "recipes-") }, address.recipesKeys, true);
        lastShown = address.shown(address.recipesKeys);
      },
    };
    shown.replaceChildren(recipeGroups(answer.kinds, kit).element);
    message.textContent = answer.line;
  }

  function showRequest(part) {
    // A refused request leaves nothing of the last answer on show.
    shown.replaceChildren();
    message.textContent = "";
    if (!part.has("recipes")) return;
    target.value = part.get("recipes");
    const { values, refused } = address.read(() => ({
      target: read.demon(part, "recipes"),
      kind: read.number(part, "recipes-kind", 2, 3),
      maxLevel: read.number(part, "recipes-max", levels.least, levels.most),
      with: read.demon(part, "with"),
      without: read.demon(part, "without"),
      groups: groupsAddress.read(read, part, "recipes-"),
    }));
    if (refused) return showNameProblem(message, refused, demonLink);
    target.value = values.target.label;
    kind.value = String(values.kind ?? 0);
    maxLevel.value = values.maxLevel === undefined ? "" : String(values.maxLevel);
    withField.value = values.with?.label ?? "";
    withoutField.value = values.without?.label ?? "";
    const query = { materials: values.kind ?? 0, maxLevel: values.maxLevel ?? 0, withDemon: values.with, withoutDemon: values.without };
    showRecipes(analysis.recipes(values.target, query.materials, query.maxLevel, values.with, values.without), query, values.groups);
  }

  // No request: nothing shown, and the form as it first stood where the
  // address changed; as the page opens it keeps what the browser gave back.
  let lastShown = null;
  function showAddressed() {
    if (address.shown(address.recipesKeys) === lastShown) return;
    const opening = lastShown === null;
    lastShown = address.shown(address.recipesKeys);
    const part = address.part(address.recipesKeys);
    if (!part.has("recipes") && !opening) {
      byId("recipes-form").reset();
      target.value = windowTarget();
    }
    showRequest(part);
  }

  // Asked anew, a step of its own; the names as typed, for the address to
  // hold what was asked, refused or not.
  byId("recipes-form").addEventListener("submit", (event) => {
    event.preventDefault();
    // No name is no request: nothing to put in the address.
    if (target.value.trim() === "") {
      shown.replaceChildren();
      return showNameProblem(message, analysis.findDemon(""), demonLink);
    }
    const values = {
      recipes: target.value.trim(),
      "recipes-kind": kind.value === "0" ? undefined : kind.value,
      "recipes-max": maxLevel.value === "" ? undefined : maxLevel.value,
      with: withField.value.trim(),
      without: withoutField.value.trim(),
    };
    address.go(values, address.recipesKeys, false);
    lastShown = address.shown(address.recipesKeys);
    showRequest(address.part(address.recipesKeys));
  });
  // The window's new target, in place of what the form held.
  const followTarget = (label) => (target.value = label);
  return { showAddressed, followTarget };
}
