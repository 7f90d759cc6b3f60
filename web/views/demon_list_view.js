// Every demon at a glance: filtered by race, by a range of levels and by a
// name read as the command line reads names, as the player types; ordered
// and grouped; each row a link to the demon's view and a button that adds it
// to the party; marked where the party holds it, where the party makes it
// now, and where no fusion makes it. Its filters and order are in the
// address, changed in place as the player sets them.
"use strict";

function demonListView(analysis, store, roster, demonLink, raceLink, { words, level: levels }) {
  const name = byId("list-name");
  const raceChoice = byId("list-race");
  const from = byId("list-from");
  const to = byId("list-to");
  const order = byId("list-sort");
  const grouping = byId("list-group");
  const message = byId("list-message");
  const partyMessage = byId("list-party-message");
  const table = byId("demon-list");
  const head = table.tHead;
  for (const [race, { race: raceName, demons }] of roster.races.entries()) if (demons.length > 0) raceChoice.append(new Option(raceName, String(race)));
  const orders = [...order.options].map((option) => option.value);
  const groupings = [...grouping.options].map((option) => option.value);
  const keyOf = (race, slot) => `${race}:${slot}`;
  const read = address.reader(analysis);

  // One row a demon, made once when the list is first drawn, in pieces (on a
  // phone the rows take several frames); only its marks change with the party.
  const rows = new Map();
  const unmadeKeys = new Set();
  let unmade = null;
  let drawn = false;
  let drawing = null;
  function* madeRows() {
    for (const race of roster.races)
      for (const demon of race.demons) {
        rows.set(keyOf(demon.race, demon.slot), rowOf(race, demon));
        yield;
      }
  }
  // Made ready behind the player's own drawings until the list is on show.
  const pace = { behind: true };
  function draw({ behind = false } = {}) {
    if (!behind) askFor(pace);
    drawing ??= whileDrawing(table, message, words.drawing, inPieces(madeRows(), undefined, pace), pace).then(() => {
      unmade = analysis.madeByNoFusion();
      for (let at = 0; at < unmade.demons.length; at += 2) unmadeKeys.add(keyOf(unmade.demons[at], unmade.demons[at + 1]));
      drawn = true;
      markRows();
      showAddressed();
    });
    return drawing;
  }

  function rowOf(race, demon) {
    const row = element("tr");
    const level = element("td", String(demon.level), "number");
    const marks = element("td", undefined, "marks");
    const link = demonLink(demon);
    row.append(element("td"), element("td", race.race), level, marks, element("td"));
    row.cells[0].append(link);
    row.cells[4].append(addToPartyButton(store, words, demon, link));
    for (const cell of row.cells) cell.setAttribute("role", "cell");
    row.setAttribute("role", "row");
    return { row, marks };
  }
  head.rows[0].setAttribute("role", "row");
  for (const cell of head.rows[0].cells) cell.setAttribute("role", "columnheader");
  table.setAttribute("role", "table");

  // The marks from the party as it stands, asked once for a run of changes.
  let marksAsked = false;
  function markRows() {
    marksAsked = false;
    const answer = analysis.partyMarks(store.party, store.limits);
    showText(partyMessage, answer.problem ?? "");
    const marked = new Map();
    for (const mark of answer.party ?? []) marked.set(keyOf(mark.race, mark.slot), ["held", mark.mark]);
    for (const mark of answer.makes ?? []) marked.set(keyOf(mark.race, mark.slot), ["made", mark.mark]);
    for (const [key, { row, marks }] of rows) {
      const shown = [marked.get(key), unmadeKeys.has(key) ? ["unmade", unmade.mark] : undefined].filter((mark) => mark !== undefined);
      marks.replaceChildren(...shown.map(([kind, mark]) => element("span", mark, `mark ${kind}`)));
      row.classList.toggle("held", marked.get(key)?.[0] === "held");
    }
  }
  store.listen((changes) => {
    if (!drawn || marksAsked || !("party" in changes || "level" in changes || "maxFusions" in changes)) return;
    marksAsked = true;
    setTimeout(markRows);
  });
  // A race's heading row, made once.
  const headings = new Map();
  function groupHeading(race) {
    if (!headings.has(race)) {
      const heading = element("th");
      heading.colSpan = 5;
      heading.scope = "colgroup";
      heading.setAttribute("role", "columnheader");
      heading.append(raceLink(race));
      const row = element("tr", undefined, "group");
      row.setAttribute("role", "row");
      row.append(heading);
      headings.set(race, row);
    }
    return headings.get(race);
  }

  // The rows as placed: each group's body with its rows' keys, and the order
  // and grouping they were placed in.
  let placed = { shape: null, bodies: [] };
  // The demons in the order shown: grouped, the races in their order, each
  // race's demons in the order asked.
  function inShownOrder(demons, group) {
    const listed = [];
    for (let at = 0; at < demons.length; at += 2) listed.push([demons[at], demons[at + 1]]);
    if (group === "race") listed.sort(([a], [b]) => a - b);
    return listed;
  }
  function place(listed, group, shape) {
    const bodies = [];
    let body = null;
    let bodyRace = null;
    for (const [demonRace, slot] of listed) {
      if (!body || (group === "race" && demonRace !== bodyRace)) {
        body = { element: element("tbody"), keys: [] };
        bodies.push(body);
        bodyRace = demonRace;
        if (group === "race") body.element.append(groupHeading(demonRace));
      }
      const key = keyOf(demonRace, slot);
      body.keys.push(key);
      body.element.append(rows.get(key).row);
    }
    table.replaceChildren(head, ...bodies.map(({ element }) => element));
    placed = { shape, bodies };
  }
  // A name typed or a filter changed hides and shows rows in place: every
  // demon stays placed in the order and grouping asked, and only a new order
  // or grouping moves the rows.
  function show({ typed, race, fromLevel, toLevel, sort, group }) {
    const answer = analysis.demons(typed, { race, fromLevel, toLevel, order: sort });
    message.textContent = answer.line;
    // The analysis orders what the filters keep as it orders the whole list.
    const shape = `${sort} ${group}`;
    if (placed.shape !== shape) place(inShownOrder(analysis.demons("", { order: sort }).demons, group), group, shape);
    const wanted = new Set();
    for (let at = 0; at < answer.demons.length; at += 2) wanted.add(keyOf(answer.demons[at], answer.demons[at + 1]));
    for (const { element: body, keys } of placed.bodies) {
      let anyShown = false;
      for (const key of keys) {
        const { row } = rows.get(key);
        const hidden = !wanted.has(key);
        if (row.hidden !== hidden) row.hidden = hidden;
        anyShown ||= !hidden;
      }
      if (body.hidden === anyShown) body.hidden = !anyShown;
    }
    table.hidden = wanted.size === 0;
  }

  // What the list's part of the address showed last.
  let shown = null;

  // The list the address names; a race or a number that is none says why
  // and shows no list.
  function showAddressed() {
    if (!drawn || address.shown(address.listKeys) === shown) return;
    shown = address.shown(address.listKeys);
    const part = address.part(address.listKeys);
    const refuse = (problem) => {
      table.hidden = true;
      showText(message, problem);
    };
    const { values, refused } = address.read(() => ({
      race: read.race(part, "list-race"),
      fromLevel: read.number(part, "list-from", levels.least, levels.most),
      toLevel: read.number(part, "list-to", levels.least, levels.most),
      sort: read.choice(part, "list-sort", orders) ?? orders[0],
      group: read.choice(part, "list-group", groupings) ?? groupings[0],
    }));
    if (refused) return refuse(refused.problem);
    const { race, sort, group, ...bounds } = values;
    const typed = part.get("list-name") ?? "";
    name.value = typed;
    raceChoice.value = race === undefined ? "" : String(race);
    from.value = bounds.fromLevel ? String(bounds.fromLevel) : "";
    to.value = bounds.toLevel ? String(bounds.toLevel) : "";
    order.value = sort;
    grouping.value = group;
    show({ typed, race, ...bounds, sort, group });
  }

  // A changed filter or order is the same view: the address follows it
  // without a step of its own in the history. A level out of range stays
  // as typed, marked by the browser, and changes nothing.
  function follow() {
    if (!from.checkValidity() || !to.checkValidity()) return;
    const race = raceChoice.value === "" ? undefined : roster.races[Number(raceChoice.value)].race;
    const values = {
      "list-name": name.value,
      "list-race": race,
      "list-from": from.value,
      "list-to": to.value,
      "list-sort": order.value === orders[0] ? undefined : order.value,
      "list-group": grouping.value === groupings[0] ? undefined : grouping.value,
    };
    address.go(values, address.listKeys, true);
    showAddressed();
  }
  const form = byId("list-filters");
  form.addEventListener("input", follow);
  form.addEventListener("change", follow);
  form.addEventListener("submit", (event) => event.preventDefault());

  return { draw, showAddressed };
}
