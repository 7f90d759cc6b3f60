// A button beside a demon shown anywhere that adds it to the party with one
// tap, named by its label and the demon beside it.
"use strict";

// `named`: the element that shows the demon.
let partyButtons = 0;
function addToPartyButton(store, words, demon, named) {
  const button = element("button", words.addToParty);
  button.type = "button";
  button.id = `add-to-party-${++partyButtons}`;
  if (!named.id) named.id = `${button.id}-demon`;
  button.setAttribute("aria-labelledby", `${button.id} ${named.id}`);
  button.addEventListener("click", () => store.addToParty(demon));
  return button;
}
