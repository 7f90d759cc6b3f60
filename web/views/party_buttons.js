// A button beside a demon shown anywhere that adds it to the party with one
// tap, named by its label and the demon beside it.
"use strict";

// `named`: the element that shows the demon. A part of a view that reads the
// party (marked data-redrawn) is drawn anew as the button adds: the
// keyboard's place goes on to the button for the same demon there, or else
// to the element data-redrawn names, which says what the part now shows.
// Every button takes its own word from one hidden element, not from itself:
// a button named by its own text within aria-labelledby has its labels read
// (Chromium keeps a live list of them for each button so read), and past
// ten thousand such lists, as a recipe table's rows make, every later change
// to the page slows many times over.
let partyButtons = 0;
function addToPartyButton(store, words, demon, named) {
  const button = element("button", words.addToParty);
  button.type = "button";
  button.dataset.adds = `${demon.race}:${demon.slot}`;
  if (!named.id) named.id = `add-to-party-${++partyButtons}-demon`;
  button.setAttribute("aria-labelledby", `${addToPartyWord(words).id} ${named.id}`);
  button.addEventListener("click", () => {
    const part = button.closest("[data-redrawn]");
    store.addToParty(demon);
    if (part === null || button.isConnected) return;
    (part.querySelector(`button[data-adds="${button.dataset.adds}"]`) ?? byId(part.dataset.redrawn)).focus();
  });
  return button;
}

// The hidden word every add button's name begins with, made once for the page.
function addToPartyWord(words) {
  let word = document.getElementById("add-to-party-word");
  if (word === null) {
    word = element("span", words.addToParty);
    word.id = "add-to-party-word";
    word.hidden = true;
    document.body.append(word);
  }
  return word;
}
