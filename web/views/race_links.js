// Links to a race's own view and to a cell of the chart, at their views'
// addresses with the rest of the address kept, as it stands when the link is
// reached. A plain click opens the view in place; a click with a key held,
// or any other button, is the browser's.
"use strict";

function placeLink(text, values, keys, open) {
  const link = element("a", text, "demon");
  const follow = () => (link.href = address.with(values, keys));
  follow();
  link.addEventListener("pointerenter", follow);
  link.addEventListener("focus", follow);
  link.addEventListener("click", (event) => {
    if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
    event.preventDefault();
    open();
  });
  return link;
}

function raceLinks(roster, open) {
  return (race) => placeLink(roster.races[race].race, { race: roster.races[race].race, section: "race" }, [...address.raceKeys, ...address.sectionKeys], () => open(race));
}

// A cell by its two races; its text is what the pair makes.
function pairLinks(roster, open) {
  return (first, second, text) =>
    placeLink(
      text,
      { pair1: roster.races[first].race, pair2: roster.races[second].race, "pair-demon": undefined, section: "chart" },
      [...address.chartKeys.filter((key) => key !== "chart-race"), ...address.sectionKeys],
      () => open(first, second),
    );
}
