// A demon's own view, at an address of its own: the demon by its label, the
// order and the filters beside it, so that a link, Back and Forward and a
// reload all show the same view. It shows only its current answer: a refused
// request empties it and says why.
"use strict";

function demonView(analysis, store, roster, demonLink, { words, level: levels }) {
  const view = byId("demon-view");
  const heading = byId("demon-view-heading");
  const message = byId("demon-message");
  const sort = byId("demon-sort");
  const maxLevel = byId("demon-max-level");
  const onlyHave = byId("demon-only-have");
  const rosterDemon = ([race, slot]) => roster.races[race].demons[slot];

  function open(label) {
    address.go(address.demonView(label), address.viewKeys, false);
    showAddressed();
    heading.focus();
  }

  // A table whose rows a phone lays out as wrapping lines keeps its roles.
  function withRoles(table) {
    table.setAttribute("role", "table");
    for (const row of table.rows) {
      row.setAttribute("role", "row");
      for (const cell of row.cells) cell.setAttribute("role", cell.tagName === "TH" ? "columnheader" : "cell");
    }
    return table;
  }

  // An empty table for rows of at most `materials` materials, filled a row at a time.
  function recipeRows(materials) {
    const table = element("table", undefined, "recipes");
    const head = table.createTHead().insertRow();
    for (let k = 1; k <= materials; ++k) head.append(element("th", words[`material${k}`]));
    head.append(element("th", words.levelTotal));
    for (const cell of head.cells) cell.scope = "col";
    withRoles(table);
    const body = table.createTBody();
    // Each row: race and slot of each material, then the level total.
    const add = (combination, row) => {
      const stride = 2 * combination.materials + 1;
      const at = row * stride;
      const line = body.insertRow();
      line.setAttribute("role", "row");
      for (let m = 0; m < materials; ++m) {
        const cell = line.insertCell();
        cell.setAttribute("role", "cell");
        if (m < combination.materials) cell.append(demonLink(rosterDemon(combination.rows.slice(at + 2 * m, at + 2 * m + 2))));
      }
      const total = line.insertCell();
      total.setAttribute("role", "cell");
      total.textContent = String(combination.rows[at + stride - 1]);
      total.className = "number";
    };
    return { element: table, add };
  }

  // The labels of a row's materials, for a typed filter to look in.
  function rowText(combination, row) {
    const stride = 2 * combination.materials + 1;
    const labels = [];
    for (let m = 0; m < combination.materials; ++m) {
      const at = row * stride + 2 * m;
      labels.push(rosterDemon(combination.rows.slice(at, at + 2)).label);
    }
    return labels.join(" ");
  }

  // The answer asked for last; an earlier one still being drawn stops.
  let asked = 0;

  // The parts of the view that hold an answer, emptied before each answer is
  // shown, so that nothing of an earlier demon stays under a new heading.
  function empty() {
    ++asked;
    for (const id of ["demon-rows", "demon-partners-heading", "demon-plan-message"]) byId(id).textContent = "";
    for (const id of ["demon-recipes", "demon-partners", "demon-plans"]) byId(id).replaceChildren();
  }

  function show(found, options) {
    empty();
    const mine = asked;
    const current = () => mine === asked;
    const query = {
      maxLevel: options.maxLevel || 0,
      sortByLevel: options.sort === "level",
      onlyHave: options.onlyHave,
    };
    view.hidden = false;
    heading.textContent = found.label;
    sort.value = options.sort === "level" ? "level" : "window";
    maxLevel.value = options.maxLevel ? String(options.maxLevel) : "";
    onlyHave.checked = Boolean(options.onlyHave);
    showText(message, "");
    // The analysis' answer in a turn of its own, after what asked for it is
    // on screen with the sign that work is going on.
    const drawing = (async () => {
      await yieldToPage();
      if (!current()) return;
      const party = store.party;
      const answer = analysis.demonView(party, found, query);
      showText(message, answer.problem ?? "");
      heading.textContent = answer.heading ?? found.label;
      if (answer.problem) return;
      // Each group knows where it stands, to ask for its rows.
      answer.kinds.forEach((kind, at) => kind.combinations.forEach((combination, place) => Object.assign(combination, { kind: at, place })));
      const kit = {
        headingTag: "h4",
        words,
        rowsBox: recipeRows,
        rowText,
        load: (combination) => {
          combination.rows ??= analysis.demonViewRows(party, found, query, combination.kind, combination.place).rows;
        },
        cheapestFirst: () => analysis.cheapestFirst(party, found, query).order,
      };
      byId("demon-recipes").replaceChildren(recipeGroups(answer.kinds, kit));
      byId("demon-partners-heading").textContent = answer.partnersLine;
      const partners = element("table", undefined, "partners");
      const head = partners.createTHead().insertRow();
      head.append(element("th", words.partner), element("th", words.result));
      for (const cell of head.cells) cell.scope = "col";
      const body = partners.createTBody();
      byId("demon-partners").replaceChildren(answer.partners.length > 0 ? withRoles(partners) : element("p", answer.nothing));
      function* partnerRows() {
        for (const partnership of answer.partners) {
          const line = body.insertRow();
          line.setAttribute("role", "row");
          for (const demon of [partnership.partner, partnership.result]) {
            const cell = line.insertCell();
            cell.setAttribute("role", "cell");
            cell.append(demonLink(demon));
          }
          yield;
        }
      }
      if (!(await inPieces(partnerRows(), current))) return;
      await yieldToPage();
      if (!current()) return;
      showPlan(found);
      byId("demon-rows").textContent = answer.line;
    })();
    whileDrawing(view, byId("demon-rows"), words.drawing, drawing);
  }

  function showPlan(found) {
    const planMessage = byId("demon-plan-message");
    if (store.party.trim() === "") {
      planMessage.textContent = words.planNeedsParty;
      return;
    }
    const answer = analysis.plan(store.party, found, store.limits, 1);
    showText(planMessage, answer.problem ?? answer.none ?? answer.request);
    if (answer.problem) return;
    const { trees } = analysis.planTrees(store.party, found, store.limits, 1);
    byId("demon-plans").replaceChildren(...planBoxes(answer, trees, "h5", demonLink));
  }

  // What the view's part of the address showed last.
  let shown = null;

  // The view the address names; an address naming no demon, or with a
  // number that is none, says why and shows no view.
  function showAddressed() {
    if (address.shown(address.viewKeys) === shown) return;
    shown = address.shown(address.viewKeys);
    const part = address.part(address.viewKeys);
    const label = part.get("demon");
    const refuse = (problem) => {
      view.hidden = true;
      empty();
      showText(message, problem);
    };
    if (label === undefined) {
      view.hidden = true;
      return;
    }
    const found = analysis.findDemon(label);
    if (found.problem) {
      refuse(found.problem);
      return showNameProblem(message, found, demonLink);
    }
    let cap = 0;
    if (part.has("max")) {
      const read = analysis.addressNumber("max", part.get("max"), levels.least, levels.most);
      if (read.problem) return refuse(read.problem);
      cap = read.number;
    }
    byId("demon-search-name").value = found.demon.label;
    show(found.demon, { sort: part.get("sort"), maxLevel: cap, onlyHave: part.get("have") === "1" });
  }

  byId("demon-search").addEventListener("submit", (event) => {
    event.preventDefault();
    const found = analysis.findDemon(byId("demon-search-name").value.trim());
    if (found.problem) {
      showNameProblem(message, found, demonLink);
      return;
    }
    open(found.demon.label);
  });

  // A changed order or filter is the same view: the address follows it
  // without a step of its own in the history.
  byId("demon-filters").addEventListener("change", () => {
    const label = address.part(address.viewKeys).get("demon");
    // A cap out of range stays as typed, marked by the browser, and changes nothing.
    if (label === undefined || !maxLevel.checkValidity()) return;
    const options = { sort: sort.value, maxLevel: Number(maxLevel.value) || 0, onlyHave: onlyHave.checked };
    address.go(address.demonView(label, options), address.viewKeys, true);
    showAddressed();
  });
  byId("demon-filters").addEventListener("submit", (event) => event.preventDefault());

  // Whether the address names a demon's view, which reads the party.
  const addressed = () => address.part(address.viewKeys).has("demon");
  return { open, showAddressed, addressed };
}
