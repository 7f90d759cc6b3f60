// A link to a demon's view at that view's address, the rest of the address
// kept: the view's order and filters, the window's analysis and the other
// views'. A plain click opens the view in place; a click with a key held, or
// any other button, is the browser's own (a new tab, a window).
"use strict";

function demonLinks(open) {
  return (demon) => {
    // As answers show it, with the level fusion counts where the label shows another.
    const link = element("a", demon.shown ?? demon.label, "demon");
    // The address as it stands when the link is reached, not when it was made.
    const followAddress = () => (link.href = address.demonView(demon.label));
    followAddress();
    link.addEventListener("pointerenter", followAddress);
    link.addEventListener("focus", followAddress);
    link.addEventListener("click", (event) => {
      if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
      event.preventDefault();
      open(demon.label);
    });
    return link;
  };
}
