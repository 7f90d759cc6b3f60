// What every part of the page's script uses: elements by id and new ones.
"use strict";

function byId(id) {
  return document.getElementById(id);
}

function element(tag, text, className) {
  const made = document.createElement(tag);
  if (text !== undefined) made.textContent = text;
  if (className) made.className = className;
  return made;
}

// A plain click, which a link of the page's own opens in place; with a key
// held, or another button, the click is the browser's (a new tab, a window).
function isPlainClick(event) {
  return event.button === 0 && !(event.ctrlKey || event.metaKey || event.shiftKey || event.altKey);
}

// A link to one of the page's views, at the address `addressOf` gives as it
// stands when the link is reached, not when it was made; a plain click opens
// the view in place, unless `open` answers false (the view not made yet): the
// link is then followed as any link is. One listener of each kind serves
// every such link: views draw thousands of them.
const inPlaceLinks = new WeakMap();

function inPlaceLink(text, addressOf, open) {
  const link = element("a", text, "demon");
  link.href = addressOf();
  inPlaceLinks.set(link, { addressOf, open });
  return link;
}

function inPlaceLinkOf(event) {
  const link = event.target instanceof Element ? event.target.closest("a") : null;
  const made = inPlaceLinks.get(link);
  return made ? { link, ...made } : null;
}
for (const reached of ["pointerover", "focusin"])
  document.addEventListener(reached, (event) => {
    const found = inPlaceLinkOf(event);
    if (found) found.link.href = found.addressOf();
  });
document.addEventListener("click", (event) => {
  const found = inPlaceLinkOf(event);
  if (found && isPlainClick(event) && found.open() !== false) event.preventDefault();
});

// A sentence of the analysis into an element: typed text the analysis echoes
// comes between the isolate marks U+2068 and U+2069 (typed text never holds
// them raw: the analysis shows them escaped), and is shown in a <bdi> of its
// own so that it cannot reorder the sentence around it.
function textParts(text) {
  const parts = [];
  for (const [index, part] of text.split(/[\u2068\u2069]/).entries()) {
    if (index % 2 === 0) parts.push(part);
    else parts.push(element("bdi", part));
  }
  return parts.filter((part) => part !== "");
}

function showText(target, text) {
  target.replaceChildren(...textParts(text));
}

// A sentence as pieces: text as showText shows it, each demon by `demonLink`.
function showPieces(target, pieces, demonLink) {
  target.replaceChildren(...pieces.flatMap((piece) => (typeof piece === "string" ? textParts(piece) : [demonLink(piece)])));
}

// Why a typed name found no demon, each demon it suggests a link to its view.
function showNameProblem(target, found, demonLink) {
  if (found.pieces?.length) showPieces(target, found.pieces, demonLink);
  else showText(target, found.problem);
}

// The limits of the page's number fields and the fusion limit's choices, as
// the analysis gives them.
function limitControls(settings) {
  for (const field of document.querySelectorAll("input[data-limit=level]")) {
    field.min = String(settings.level.least);
    field.max = String(settings.level.most);
  }
  const fusions = byId("plan-max-fusions");
  for (let count = settings.fusions.least; count <= settings.fusions.most; ++count) fusions.append(new Option(String(count)));
  fusions.value = String(settings.fusions.default);
}
