// Links to a race's own view and to a cell of the chart, at their views'
// addresses with the rest of the address kept, as it stands when the link is
// reached. A plain click opens the view in place; a click with a key held,
// or any other button, is the browser's.
"use strict";

function raceLinks(roster, open) {
  return (race) => inPlaceLink(roster.races[race].race, () => address.raceView(roster.races[race].race), () => open(race));
}

// A cell by its two races; its text is what the pair makes.
function pairLinks(roster, open) {
  return (first, second, text) => inPlaceLink(text, () => address.chartCell(roster.races[first].race, roster.races[second].race), () => open(first, second));
}
