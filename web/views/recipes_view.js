// Every recipe of the window's target demon, grouped by race combination,
// filtered by a level cap and a demon to use or to leave out.
"use strict";

function recipesView(analysis, windowTarget, demonLink, words) {
  const message = byId("recipes-message");
  const shown = byId("recipes");

  function showRecipes(answer, query) {
    const kit = {
      headingTag: "h3",
      words,
      rowsBox: () => {
        const list = element("ul", undefined, "rows");
        return { element: list, add: (combination, row) => list.append(element("li", combination.rows[row])) };
      },
      rowText: (combination, row) => combination.rows[row],
      cheapestFirst: () => analysis.cheapestFirst("", answer.target, query).order,
    };
    shown.replaceChildren(recipeGroups(answer.kinds, kit));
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
    const query = {
      materials: Number(byId("recipes-kind").value),
      maxLevel: Number(byId("recipes-max-level").value) || 0,
      withDemon: filters[0],
      withoutDemon: filters[1],
    };
    showRecipes(analysis.recipes(windowTarget(), query.materials, query.maxLevel, ...filters), query);
  });
}
