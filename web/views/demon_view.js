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

  function recipeTable(combination) {
    const table = element("table", undefined, "recipes");
    const head = table.createTHead().insertRow();
    const { materials, rows } = combination;
    for (let k = 1; k <= materials; ++k) head.append(element("th", words[`material${k}`]));
    head.append(element("th", words.levelTotal));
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
    return withRoles(table);
  }

  // The parts of the view that hold an answer, emptied before each answer is
  // shown, so that nothing of an earlier demon stays under a new heading.
  function empty() {
    for (const id of ["demon-rows", "demon-partners-heading", "demon-plan-message", "demon-one-more-message", "demon-add-message"])
      byId(id).textContent = "";
    for (const id of ["demon-recipes", "demon-partners", "demon-plans", "demon-one-more"]) byId(id).replaceChildren();
  }

  // The demon and options on show, for the party's changes to show again.
  let current = null;

  function show(found, options) {
    empty();
    current = { found, options };
    const answer = analysis.demonView(store.party, found, {
      maxLevel: options.maxLevel || 0,
      sortByLevel: options.sort === "level",
      onlyHave: options.onlyHave,
    });
    showText(message, answer.problem ?? "");
    view.hidden = false;
    heading.textContent = answer.heading ?? found.label;
    sort.value = options.sort === "level" ? "level" : "window";
    maxLevel.value = options.maxLevel ? String(options.maxLevel) : "";
    onlyHave.checked = Boolean(options.onlyHave);
    if (answer.problem) return;
    byId("demon-rows").textContent = answer.line;
    byId("demon-recipes").replaceChildren(...recipeGroups(answer.kinds, "h4", recipeTable));
    byId("demon-partners-heading").textContent = answer.partnersLine;
    const partners = element("table", undefined, "partners");
    const head = partners.createTHead().insertRow();
    head.append(element("th", words.partner), element("th", words.result));
    for (const cell of head.cells) cell.scope = "col";
    const body = partners.createTBody();
    for (const partnership of answer.partners) {
      const line = body.insertRow();
      line.insertCell().append(demonLink(partnership.partner));
      line.insertCell().append(demonLink(partnership.result));
    }
    byId("demon-partners").replaceChildren(answer.partners.length > 0 ? withRoles(partners) : element("p", answer.nothing));
    showPartyParts(found);
  }

  // What depends on the party beside the rows "only mine" keeps.
  function showPartyParts(found) {
    showOneMore(found);
    showPlan(found);
  }

  // The recipes one demon short of the party: each row's materials, its
  // level total, and the demon it lacks with how near the party is to it.
  function showOneMore(found) {
    const oneMoreMessage = byId("demon-one-more-message");
    const rows = byId("demon-one-more");
    rows.replaceChildren();
    if (store.party.trim() === "") {
      oneMoreMessage.textContent = words.oneMoreNeedsParty;
      return;
    }
    const answer = analysis.oneMore(store.party, found);
    showText(oneMoreMessage, answer.problem ?? answer.line);
    if (answer.problem || answer.rows.length === 0) return;
    const table = element("table", undefined, "one-more");
    const head = table.createTHead().insertRow();
    head.append(element("th", words.materials), element("th", words.levelTotal), element("th", words.lacked));
    for (const cell of head.cells) cell.scope = "col";
    const body = table.createTBody();
    for (const row of answer.rows) {
      const line = body.insertRow();
      const materials = line.insertCell();
      for (const [at, material] of row.materials.entries()) materials.append(...(at > 0 ? [" "] : []), demonLink(material));
      const total = line.insertCell();
      total.textContent = String(row.total);
      total.className = "number";
      const lacked = line.insertCell();
      for (const missing of row.missing) {
        const link = demonLink(missing.demon);
        const said = element("span", missing.line, "lacked");
        lacked.append(link, " ", said, " ", addToPartyButton(store, words, missing.demon, link));
      }
    }
    rows.replaceChildren(withRoles(table));
  }

  function showPlan(found) {
    const planMessage = byId("demon-plan-message");
    if (store.party.trim() === "") {
      planMessage.textContent = words.planNeedsParty;
      return;
    }
    const answer = analysis.plan(store.party, found, store.limits, 1);
    showText(planMessage, answer.problem ?? answer.none ?? answer.request);
    byId("demon-plans").replaceChildren(...(answer.problem ? [] : planBoxes(answer, "h5", demonLink)));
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

  byId("demon-add").addEventListener("click", () => {
    if (current === null) return;
    store.addToParty(current.found);
    showText(byId("demon-add-message"), words.partyAdded);
  });

  // The party changed: what reads it shows again, the whole view where only
  // the party's materials are kept.
  store.listen((changes) => {
    if (!("party" in changes) || current === null || view.hidden) return;
    if (current.options.onlyHave) show(current.found, current.options);
    else showPartyParts(current.found);
  });

  // Whether the address names a demon's view, which reads the party.
  const addressed = () => address.part(address.viewKeys).has("demon");
  return { open, showAddressed, addressed };
}
