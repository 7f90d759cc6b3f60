// Forward fusion of two or three demons named as typed, at the address
// (fuse1, fuse2, fuse3); the demon made added to the party with one tap.
"use strict";

function fuseView(analysis, store, demonLink, words) {
  const result = byId("fuse-result");
  const adding = byId("fuse-add");
  const fields = address.fuseKeys.map((key, k) => [key, byId(`fuse-${k + 1}`)]);
  const read = address.reader(analysis);

  function showRequest(part) {
    result.textContent = "";
    adding.replaceChildren();
    const { values, refused } = address.read(() => address.fuseKeys.map((key) => read.demon(part, key)));
    if (refused) return showNameProblem(result, refused, demonLink);
    for (const [k, [, field]] of fields.entries()) field.value = values[k]?.label ?? "";
    const materials = values.filter((material) => material !== undefined);
    if (materials.length < 2) {
      result.textContent = words.fuseNeedsMaterials;
      return;
    }
    // The materials and the demon made, where one is, as links: the
    // outcome's line begins with it.
    const answer = analysis.fuse(materials);
    const made = answer.result;
    showPieces(result, answer.materials, demonLink);
    result.append(" → ");
    if (made && answer.outcome.startsWith(made.shown)) {
      const link = demonLink(made);
      result.append(link, answer.outcome.slice(made.shown.length));
      // Beside the sentence, not in it: the result is announced as it changes.
      adding.replaceChildren(addToPartyButton(store, words, made, link));
    } else result.append(answer.outcome);
  }

  // No request: nothing shown, and the fields emptied where the address
  // changed; as the page opens they keep what was typed while it loaded.
  let lastShown = null;
  function showAddressed() {
    if (address.shown(address.fuseKeys) === lastShown) return;
    const opening = lastShown === null;
    lastShown = address.shown(address.fuseKeys);
    const part = address.part(address.fuseKeys);
    if (part.size > 0) return showRequest(part);
    result.textContent = "";
    adding.replaceChildren();
    if (!opening) for (const [, field] of fields) field.value = "";
  }

  // Asked anew, a step of its own, the names as typed.
  byId("fuse-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const values = Object.fromEntries(fields.map(([key, field]) => [key, field.value.trim()]));
    address.go(values, address.fuseKeys, false);
    lastShown = address.shown(address.fuseKeys);
    showRequest(address.part(address.fuseKeys));
  });
  return { showAddressed };
}
