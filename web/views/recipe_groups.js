// Each kind's line, then its race combinations, a group each whose rows
// `drawRows` draws when the group is first opened, so that the largest
// answers stay quick. What the recipes form and a demon's view both show.
"use strict";

function recipeGroups(kinds, headingTag, drawRows) {
  const parts = [];
  for (const kind of kinds) {
    parts.push(element(headingTag, kind.line));
    for (const combination of kind.combinations) {
      const group = element("details");
      group.append(element("summary", `${combination.shown} (${combination.count})`));
      let drawn = false;
      group.addEventListener("toggle", () => {
        if (!group.open || drawn) return;
        drawn = true;
        group.append(drawRows(combination));
      });
      parts.push(group);
    }
  }
  return parts;
}

// A plan's fusions, numbered, each demon in them a link.
function stepList(steps, demonLink) {
  const list = element("ol");
  list.append(
    ...steps.map((pieces) => {
      const step = element("li");
      step.append(...pieces.map((piece) => (typeof piece === "string" ? piece : demonLink(piece))));
      return step;
    }),
  );
  return list;
}

// Plans as boxes: title, steps, what each uses and leaves.
function planBoxes(answer, headingTag, demonLink) {
  return answer.plans.map((plan) => {
    const box = element("div", undefined, "plan");
    box.append(element(headingTag, plan.title));
    if (plan.steps.length > 0) box.append(stepList(plan.steps, demonLink));
    box.append(element("p", plan.uses), element("p", plan.leaves));
    return box;
  });
}
