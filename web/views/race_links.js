// Links to a race's own view and to a cell of the chart, at their views'
// addresses with the rest of the address kept, as it stands when the link is
// reached. A plain click opens the view in place; a click with a key held,
// or any other button, is the browser's.
"use strict";

function raceLinks(roster, open) {
  const keys = [...address.raceKeys, ...address.sectionKeys];
  return (race) => inPlaceLink(roster.races[race].race, () => address.with({ race: roster.races[race].race, section: "race" }, keys), () => open(race));
}

// A cell by its two races; its text is what the pair makes.
function pairLinks(roster, open) {
  const keys = [...address.chartKeys.filter((key) => key !== "chart-race"), ...address.sectionKeys];
  return (first, second, text) =>
    inPlaceLink(
      text,
      () => address.with({ pair1: roster.races[first].race, pair2: roster.races[second].race, "pair-demon": undefined, section: "chart" }, keys),
      () => open(first, second),
    );
}
