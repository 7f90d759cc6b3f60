// Every recipe of the window's target demon, grouped by race combination,
// filtered by a level cap and a demon to use or to leave out.
"use strict";

function recipesView(analysis, windowTarget, demonLink) {
  const message = byId("recipes-message");
  const shown = byId("recipes");

  function showRecipes(answer) {
    const rowList = (combination) => {
      const list = element("ul", undefined, "rows");
      list.append(...combination.rows.map((row) => element("li", row)));
      return list;
    };
    shown.replaceChildren(...recipeGroups(answer.kinds, "h3", rowList));
    message.textContent = answer.line;
  }

  byId("recipes-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const filters = [];
    for (const id of ["recipes-with", "recipes-without"]) {
      const typed = byId(id).value.trim();
      if (!typed) {
        filters.push(null);
        continue;
      }
      const found = analysis.findDemon(typed);
      if (found.problem) {
        // A refused request leaves nothing of the last answer on show.
        shown.replaceChildren();
        showNameProblem(message, found, demonLink);
        return;
      }
      filters.push(found.demon);
    }
    showRecipes(
      analysis.recipes(windowTarget(), Number(byId("recipes-kind").value), Number(byId("recipes-max-level").value) || 0, ...filters),
    );
  });
}
