// Forward fusion of two or three demons named as typed.
"use strict";

function fuseView(analysis, demonLink, words) {
  byId("fuse-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const result = byId("fuse-result");
    const materials = [];
    for (const id of ["fuse-1", "fuse-2", "fuse-3"]) {
      const typed = byId(id).value.trim();
      if (!typed) continue;
      const found = analysis.findDemon(typed);
      if (found.problem) {
        showNameProblem(result, found, demonLink);
        return;
      }
      materials.push(found.demon);
    }
    if (materials.length < 2) {
      result.textContent = words.fuseNeedsMaterials;
      return;
    }
    // The demon made, where one is, as a link: the outcome's line begins with it.
    const answer = analysis.fuse(materials);
    const made = answer.result;
    const lead = `${answer.materials} → `;
    if (made && answer.outcome.startsWith(made.shown)) result.replaceChildren(lead, demonLink(made), answer.outcome.slice(made.shown.length));
    else result.textContent = lead + answer.outcome;
  });
}
