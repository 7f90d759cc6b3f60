// A link to a demon's view at that view's address, the window's part of the
// address kept. A plain click opens the view in place; a click with a key
// held, or any other button, is the browser's own (a new tab, a window).
"use strict";

function demonLinks(open) {
  return (demon) => {
    // As answers show it, with the level fusion counts where the label shows another.
    const link = element("a", demon.shown ?? demon.label, "demon");
    link.href = address.with(address.demonView(demon.label), address.viewKeys);
    link.addEventListener("click", (event) => {
      if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
      event.preventDefault();
      open(demon.label);
    });
    return link;
  };
}
