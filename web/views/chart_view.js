// The two-body race chart: for every pair of races the race they fuse into,
// or none. On a wide screen the whole triangle, its headers kept in sight;
// on a phone one race's row at a time, switched by a list. A cell opens what
// its pair makes: the result race's demons, each added to the party with
// one tap, and for a demon picked among them the pair's demon combinations,
// as the window lists them for that row. The row on show, the cell and the
// demon are in the address.
"use strict";

// `reveal` brings the view on show once the address names it.
function chartView(analysis, store, roster, demonLink, raceLink, pairLink, reveal, { words }) {
  const chart = analysis.chart();
  const message = byId("chart-message");
  const pairView = byId("chart-pair");
  const heading = byId("chart-pair-heading");
  const target = byId("chart-pair-target");
  const raceName = (race) => roster.races[race].race;
  const hidden = (text) => element("span", text, "hidden-text");

  // A step of its own in the history, the view on show in it.
  function open(first, second) {
    address.goTo(address.chartCell(raceName(first), raceName(second)), false);
    showAddressed();
    reveal();
    heading.focus();
  }

  // What a cell shows: the race the pair makes as a link to the pair, or none.
  function cellOf(first, [second, result]) {
    const cell = element("td");
    if (result < 0) {
      cell.className = "none";
      cell.append(hidden(words.makesNothing));
    } else cell.append(pairLink(first, second, raceName(result)));
    return cell;
  }

  // The triangle: a row a race, a column each race before it; drawn when
  // first on show. Its cells are one stop for the keyboard, the arrow keys
  // moving between them.
  const wide = byId("chart-table");
  let drawn = false;
  function draw() {
    if (drawn) return;
    drawn = true;
    const headRow = wide.createTHead().insertRow();
    headRow.append(element("td"));
    for (const { race } of chart.slice(0, -1)) {
      const column = element("th", raceName(race));
      column.scope = "col";
      headRow.append(column);
    }
    const body = wide.createTBody();
    for (const { race, partners } of chart.slice(1)) {
      const row = body.insertRow();
      const rowHead = element("th");
      rowHead.scope = "row";
      rowHead.append(raceLink(race));
      row.append(rowHead, ...partners.filter(([partner]) => partner < race).map((cell) => cellOf(race, cell)));
    }
    const cellLinks = body.querySelectorAll("td a");
    for (const [index, link] of cellLinks.entries()) link.tabIndex = index === 0 ? 0 : -1;
  }

  // Each arrow goes to the next cell that way that opens a pair, past those that make nothing.
  wide.addEventListener("keydown", (event) => {
    const moves = { ArrowLeft: [0, -1], ArrowRight: [0, 1], ArrowUp: [-1, 0], ArrowDown: [1, 0] };
    const cell = event.target.closest("td");
    if (!(event.key in moves) || !cell) return;
    event.preventDefault();
    const [down, across] = moves[event.key];
    let row = cell.parentElement.sectionRowIndex;
    let column = cell.cellIndex;
    for (;;) {
      row += down;
      column += across;
      const next = wide.tBodies[0].rows[row]?.cells[column];
      if (!next || next.tagName !== "TD") return;
      const link = next.querySelector("a");
      if (!link) continue;
      event.target.tabIndex = -1;
      link.tabIndex = 0;
      link.focus();
      return;
    }
  });

  // A phone's row: every partner race and the result.
  const rowChoice = byId("chart-race");
  for (const { race } of chart) rowChoice.append(new Option(raceName(race), String(race)));
  const phoneBody = byId("chart-row").tBodies[0];
  function showRow(race) {
    rowChoice.value = String(race);
    phoneBody.replaceChildren(
      ...chart[race].partners.map((cell) => {
        const row = element("tr");
        const partner = element("td");
        partner.append(raceLink(cell[0]));
        row.append(partner, cellOf(race, cell));
        return row;
      }),
    );
  }
  rowChoice.addEventListener("change", () => {
    address.go({ "chart-race": raceName(Number(rowChoice.value)) }, ["chart-race"], true);
    showAddressed();
  });

  // A pair's demon combinations, as the analysis writes two materials' rows.
  const recipeTables = recipeRowTables(roster, store, demonLink, words);
  function rowsTable(rows) {
    const box = recipeTables.rowsBox(2);
    const pairs = { materials: 2, rows };
    for (let row = 0; row < rows.length / 5; ++row) box.add(pairs, row);
    return box.element;
  }

  // The cell the address names, with its demon where one is picked.
  function showPair(first, second, demon) {
    const answer = analysis.racePair(first, second, demon);
    pair = answer;
    pairView.hidden = false;
    heading.textContent = answer.line;
    byId("chart-pair-line").textContent = "";
    byId("chart-pair-rows").replaceChildren();
    showText(message, answer.problem ?? "");
    const demons = answer.result === null ? [] : roster.races[answer.result].demons;
    byId("chart-pair-demons").replaceChildren(
      ...demons.map((each) => {
        const item = element("li");
        const link = demonLink(each);
        item.append(link, " ", addToPartyButton(store, words, each, link));
        return item;
      }),
    );
    byId("chart-pair-form").hidden = answer.result === null;
    target.replaceChildren(new Option(words.pickTarget, ""), ...demons.map((each) => new Option(each.label, String(each.slot))));
    target.value = answer.target && !answer.problem ? String(answer.target.slot) : "";
    if (!answer.target || answer.problem) return;
    byId("chart-pair-line").textContent = answer.kindLine;
    byId("chart-pair-rows").replaceChildren(answer.rows.length > 0 ? rowsTable(answer.rows) : element("p", answer.nothing));
  }
  target.addEventListener("change", () => {
    const demon = target.value === "" ? undefined : roster.races[pair.result].demons[Number(target.value)].label;
    address.go({ "pair-demon": demon }, ["pair-demon"], true);
    showAddressed();
  });

  // The cell's answer on show.
  let pair = null;

  let shown = null;
  function showAddressed() {
    if (address.shown(address.chartKeys) === shown) return;
    shown = address.shown(address.chartKeys);
    const part = address.part(address.chartKeys);
    pairView.hidden = true;
    showText(message, "");
    const races = {};
    for (const key of ["chart-race", "pair1", "pair2"]) {
      if (!part.has(key)) continue;
      const found = analysis.findRace(part.get(key));
      // Refused, a phone's row goes with the rest: it shows no race asked.
      if (found.problem) {
        rowChoice.selectedIndex = -1;
        phoneBody.replaceChildren();
        return showText(message, found.problem);
      }
      races[key] = found.race;
    }
    showRow(races["chart-race"] ?? 0);
    // A cell is its two races; its demon one of what they make.
    const lacking = [["pair1", "pair2"], ["pair2", "pair1"], ["pair-demon", "pair1"]].find(([key, needed]) => part.has(key) && !part.has(needed));
    if (lacking) return showText(message, analysis.addressLacks(...lacking).problem);
    if (races.pair1 === undefined) return;
    let demon;
    if (part.has("pair-demon")) {
      const found = analysis.findDemon(part.get("pair-demon"));
      if (found.problem) return showNameProblem(message, found, demonLink);
      demon = found.demon;
    }
    showPair(races.pair1, races.pair2, demon);
  }

  return { draw, open, showAddressed };
}
