// A button beside a demon shown anywhere that adds it to the party with one
// tap, named by its label and the demon beside it.
"use strict";

// `named`: the element that shows the demon. A part of a view that reads the
// party (marked data-redrawn) is drawn anew as the button adds: the
// keyboard's place goes on to the button for the same demon there, or else
// to the element data-redrawn names, which says what the part now shows.
let partyButtons = 0;
function addToPartyButton(store, words, demon, named) {
  const button = element("button", words.addToParty);
  button.type = "button";
  button.id = `add-to-party-${++partyButtons}`;
  button.dataset.adds = `${demon.race}:${demon.slot}`;
  if (!named.id) named.id = `${button.id}-demon`;
  button.setAttribute("aria-labelledby", `${button.id} ${named.id}`);
  button.addEventListener("click", () => {
    const part = button.closest("[data-redrawn]");
    store.addToParty(demon);
    if (part === null || button.isConnected) return;
    (part.querySelector(`button[data-adds="${button.dataset.adds}"]`) ?? byId(part.dataset.redrawn)).focus();
  });
  return button;
}
