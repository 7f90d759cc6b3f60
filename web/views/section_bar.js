// The bar that moves between the page's views. On a phone one view is on
// screen at a time; on a wide screen every one stands and the bar takes the
// player to one. The view on show is in the address, so that Back returns to
// it and a link opens it.
"use strict";

// `shown` is told each view brought on show, by its name.
function sectionBar(shown) {
  const sections = new Map([...document.querySelectorAll("main > section[data-section]")].map((section) => [section.dataset.section, section]));
  const links = [...document.querySelectorAll("#sections a")];

  // Where the bar is one line that scrolls sideways (a phone's), the view on
  // show has its link in sight as it opens; the bar itself always is. How
  // much of each link the bar shows is the browser's, as it lays the page out
  // for a frame: asked at once it would lay the page out before any view is
  // drawn. Only the page's opening and a view brought on show move the bar,
  // never the player's own scrolling of it.
  const inSight = new Map();
  const current = () => links.find((link) => link.getAttribute("aria-current") === "true");
  const bringInSight = (link) => {
    if (link && inSight.get(link) === false) link.scrollIntoView({ block: "nearest", inline: "nearest" });
  };
  let opening = true;
  const watcher = new IntersectionObserver(
    (entries) => {
      for (const entry of entries) inSight.set(entry.target, entry.intersectionRatio >= 0.99);
      if (opening) bringInSight(current());
      opening = false;
    },
    { root: links[0].closest("ul"), threshold: [0.99] },
  );
  for (const link of links) watcher.observe(link);

  function show(name) {
    for (const [each, section] of sections) section.classList.toggle("current", each === name);
    for (const link of links) link.setAttribute("aria-current", String(link.dataset.section === name));
    bringInSight(current());
    shown(name);
  }

  // Where the address names no view: the first view whose request it holds
  // (a demon's view, the window's analysis, the recipes form, forward fusion,
  // a plan, a race's view, the chart's cell, the list's filters), else the first.
  function addressed() {
    const named = address.part(address.sectionKeys).get("section");
    if (sections.has(named)) return named;
    const asked = [
      ["demon", address.part(address.viewKeys).has("demon")],
      ["window", address.part(address.windowKeys).has("target")],
      ["recipes", address.part(address.recipesKeys).has("recipes")],
      ["fuse", address.part(address.fuseKeys).size > 0],
      ["plan", address.part(address.planKeys).size > 0],
      ["race", address.part(address.raceKeys).has("race")],
      ["chart", address.part(address.chartKeys).size > 0],
      ["list", address.part(address.listKeys).size > 0],
    ].find(([, holds]) => holds);
    return asked ? asked[0] : sections.keys().next().value;
  }

  // Each link's address is the page's as it stands when the link is reached.
  const followAddress = () => {
    for (const link of links) link.href = address.with({ section: link.dataset.section }, address.sectionKeys);
  };
  for (const link of links) {
    link.addEventListener("pointerenter", followAddress);
    link.addEventListener("focus", followAddress);
    link.addEventListener("click", (event) => {
      if (!isPlainClick(event)) return;
      event.preventDefault();
      address.go({ section: link.dataset.section }, address.sectionKeys, false);
      show(link.dataset.section);
      const section = sections.get(link.dataset.section);
      section.scrollIntoView({ block: "start" });
      section.querySelector("h2").focus({ preventScroll: true });
    });
  }

  byId("skip-to-main").addEventListener("click", (event) => {
    event.preventDefault();
    byId("main").focus();
  });

  return {
    showAddressed: () => {
      show(addressed());
      followAddress();
    },
    // On opening, the view the address names is brought into sight where
    // it stands below the screen, as a fragment's target is.
    revealAddressed: () => {
      const name = addressed();
      if (name === sections.keys().next().value) return;
      const section = sections.get(name);
      if (section.getBoundingClientRect().top > innerHeight) section.scrollIntoView({ block: "start" });
    },
  };
}
