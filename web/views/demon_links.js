// A link to a demon's view at that view's address, the rest of the address
// kept: the view's order and filters, the window's analysis and the other
// views'. A plain click opens the view in place; a click with a key held, or
// any other button, is the browser's own (a new tab, a window).
"use strict";

function demonLinks(open) {
  // As answers show it, with the level fusion counts where the label shows another.
  return (demon) => inPlaceLink(demon.shown ?? demon.label, () => address.demonView(demon.label), () => open(demon.label));
}
