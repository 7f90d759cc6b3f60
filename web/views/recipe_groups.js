// Each kind's line, then its race combinations, a group each whose rows are
// drawn when the group is first opened; or every row as one list, the
// cheapest first as the analysis orders them. Groups can be opened all at
// once, and rows kept to those holding a typed text. Everything is drawn in
// pieces, so that the largest answers keep the page answering on a phone.
// What the recipes form and a demon's view both show.
"use strict";

// `kit` tells how the view shows rows: `rowsBox(materials)` makes an empty
// table or list for rows of at most that many materials, as
// { element, add(combination, row) }; `rowText(combination, row)` is the text
// a typed filter looks in; `cheapestFirst()` is the analysis' one list of
// every row, each as its kind, its race combination and its row, three
// numbers a row in one flat array; `load(combination)`, where rows
// come apart from the groups, makes a combination's rows ready to read.
// `state` is how the groups first stand ({ cheapest, contains, openAll }, as
// the view's address holds it), `changed(state)` tells the view each change
// the player makes; `show(state)` of what is returned sets it anew.
function recipeGroups(kinds, { headingTag, words, rowsBox, rowText, cheapestFirst, load = () => {}, state: first, changed }) {
  const holder = element("div", undefined, "recipe-groups");
  const tools = element("div", undefined, "controls group-tools");
  const openAll = element("button", words.openAll);
  openAll.type = "button";
  const flatLabel = element("label", undefined, "check");
  const flat = element("input");
  flat.type = "checkbox";
  flatLabel.append(flat, ` ${words.cheapestList}`);
  const filterLabel = element("label", words.filterWithin);
  const filter = element("input");
  filter.type = "search";
  filter.autocomplete = "off";
  filterLabel.append(filter);
  tools.append(openAll, flatLabel, filterLabel);
  const shown = element("div", undefined, "groups");
  holder.append(tools, shown);

  let state = { ...first };
  const combinations = kinds.flatMap((kind) => kind.combinations);
  const mostMaterials = Math.max(0, ...combinations.map((combination) => combination.materials ?? 0));
  let cheapest = null;
  // Each drawing belongs to the last render asked for, while the groups are
  // on the page; an older one stops.
  let generation = 0;

  // The rows of a combination that hold the typed text, by their place.
  const matching = (combination, typed) => {
    if (typed !== "") load(combination);
    const rows = [];
    for (let row = 0; row < combination.count; ++row) if (typed === "" || rowText(combination, row).includes(typed)) rows.push(row);
    return rows;
  };

  function* drawRows(box, pairs, current) {
    for (const [combination, row] of pairs) {
      if (!current()) return;
      box.add(combination, row);
      yield;
    }
  }

  function group(combination, rows, current) {
    const made = element("details");
    made.append(element("summary", `${combination.shown} (${rows.length})`));
    let drawn = false;
    made.addEventListener("toggle", () => {
      if (!made.open || drawn) return;
      drawn = true;
      load(combination);
      const box = rowsBox(combination.materials ?? mostMaterials);
      made.append(box.element);
      const pairs = rows.map((row) => [combination, row]);
      whileDrawing(made, made, words.drawing, inPieces(drawRows(box, pairs, current), current));
    });
    made.open = state.openAll;
    return made;
  }

  function* listGroups(typed, current) {
    for (const kind of kinds) {
      const parts = [element(headingTag, kind.line)];
      for (const combination of kind.combinations) {
        const rows = matching(combination, typed);
        if (rows.length > 0) parts.push(group(combination, rows, current));
        yield;
      }
      // A kind none of whose rows holds the text shows its line alone.
      shown.append(...parts);
    }
  }

  function* listCheapest(typed, current) {
    for (const combination of combinations) {
      load(combination);
      yield;
    }
    if (cheapest === null) {
      const order = cheapestFirst();
      cheapest = [];
      for (let at = 0; at < order.length; at += 3) cheapest.push([kinds[order[at]].combinations[order[at + 1]], order[at + 2]]);
    }
    const box = rowsBox(mostMaterials);
    shown.append(box.element);
    yield;
    const pairs = typed === "" ? cheapest : cheapest.filter(([combination, row]) => rowText(combination, row).includes(typed));
    yield* drawRows(box, pairs, current);
  }

  function render() {
    const mine = ++generation;
    const current = () => mine === generation && holder.isConnected;
    shown.replaceChildren();
    openAll.hidden = state.cheapest;
    openAll.textContent = state.openAll ? words.closeAll : words.openAll;
    flat.checked = state.cheapest;
    const work = state.cheapest ? listCheapest(state.contains, current) : listGroups(state.contains, current);
    whileDrawing(holder, tools, words.drawing, inPieces(work, current));
  }

  // The player's change, told to the view for its address.
  function change(changes) {
    state = { ...state, ...changes };
    changed?.({ ...state });
  }
  openAll.addEventListener("click", () => {
    const groups = [...shown.querySelectorAll(":scope > details")];
    const opening = groups.some((each) => !each.open);
    for (const each of groups) each.open = opening;
    openAll.textContent = opening ? words.closeAll : words.openAll;
    change({ openAll: opening });
  });
  // Groups drawn anew for another list or text stand closed.
  flat.addEventListener("change", () => {
    change({ cheapest: flat.checked, openAll: false });
    render();
  });
  filter.addEventListener("input", () => {
    if (filter.value.trim() === state.contains) return;
    change({ contains: filter.value.trim(), openAll: false });
    render();
  });
  filter.value = state.contains;
  render();

  // The groups as a state names them, drawn again only where it changed.
  function show(asked) {
    if (["cheapest", "contains", "openAll"].every((key) => asked[key] === state[key])) return;
    state = { ...asked };
    if (filter.value.trim() !== state.contains) filter.value = state.contains;
    render();
  }
  return { element: holder, show };
}
