// A race's own view, at an address of its own: its demons with their
// levels, each added to the party with one tap, the race pairs and triples
// that make it (each pair a link to its cell of the chart), and the demons
// it is a material for.
"use strict";

// `reveal` brings the view on show once the address names it.
function raceView(analysis, store, roster, demonLink, raceLink, pairLink, reveal, words) {
  const view = byId("race-view");
  const heading = byId("race-view-heading");
  const message = byId("race-message");
  const pick = byId("race-pick");
  for (const [race, { race: name }] of roster.races.entries()) pick.append(new Option(name, String(race)));
  const demonItems = (demons) =>
    demons.map((demon) => {
      const item = element("li");
      item.append(demonLink(demon));
      return item;
    });

  // A step of its own in the history, the view on show in it; the keyboard
  // goes to its heading, or stays on the list it was picked from.
  function open(race, { fromList = false } = {}) {
    address.goTo(address.raceView(roster.races[race].race), false);
    showAddressed();
    reveal();
    if (!fromList) heading.focus();
  }

  function show(race) {
    const answer = analysis.raceView(race);
    view.hidden = false;
    pick.value = String(race);
    heading.textContent = roster.races[race].race;
    byId("race-demons").tBodies[0].replaceChildren(
      ...roster.races[race].demons.map((demon) => {
        const row = element("tr");
        row.append(element("td"), element("td", String(demon.level), "number"), element("td"));
        const link = demonLink(demon);
        row.cells[0].append(link);
        row.cells[2].append(addToPartyButton(store, words, demon, link));
        return row;
      }),
    );
    const recipes = [];
    for (const kind of answer.kinds) {
      recipes.push(element("h4", kind.line));
      if (kind.notice) {
        recipes.push(element("p", kind.notice));
        continue;
      }
      const list = element("ul", undefined, "race-combinations");
      for (const { races, shown } of kind.rows) {
        const item = element("li");
        item.append(races.length === 2 ? pairLink(races[0], races[1], shown) : shown);
        list.append(item);
      }
      recipes.push(list);
    }
    byId("race-recipes").replaceChildren(...recipes);
    byId("race-material-heading").textContent = answer.materialForLine;
    const madeWith = [];
    for (let at = 0; at < answer.materialFor.length; at += 2) madeWith.push(roster.races[answer.materialFor[at]].demons[answer.materialFor[at + 1]]);
    byId("race-material-for").replaceChildren(...demonItems(madeWith));
  }

  let shown = null;
  // The view the address names; a name that is no race says why.
  function showAddressed() {
    if (address.shown(address.raceKeys) === shown) return;
    shown = address.shown(address.raceKeys);
    const named = address.part(address.raceKeys).get("race");
    view.hidden = true;
    pick.value = "";
    showText(message, "");
    if (named === undefined) return;
    const found = analysis.findRace(named);
    if (found.problem) return showText(message, found.problem);
    show(found.race);
  }

  // Stepped through by its arrow keys, the list keeps the keyboard.
  pick.addEventListener("change", () => pick.value !== "" && open(Number(pick.value), { fromList: true }));
  return { open, showAddressed };
}
