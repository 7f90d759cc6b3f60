// A plan as the plan form, the party's table and a demon's view show it:
// its fusions as a tree, the target at the root and the party's demons as
// leaves, each demon a link and each fusion's level total on the edge to its
// materials; below it the numbered steps, the same plan as text to read
// aloud and copy.
"use strict";

// A plan's fusions, numbered, each demon in them a link.
function stepList(steps, demonLink) {
  const list = element("ol", undefined, "steps");
  list.append(
    ...steps.map((pieces) => {
      const step = element("li");
      step.append(...pieces.map((piece) => (typeof piece === "string" ? piece : demonLink(piece))));
      return step;
    }),
  );
  return list;
}

// The analysis' tree of a plan: each node a demon, a fusion's node over its
// materials. It is drawn for the eye: the steps below say the same to a
// screen reader and hold the same links for the keyboard, so the tree is
// hidden from both rather than read twice.
function planTree(tree, demonLink) {
  const node = (shown) => {
    const made = element("div", undefined, "node");
    const link = demonLink(shown.demon);
    link.tabIndex = -1;
    made.append(link);
    if (shown.materials) {
      const below = element("div", undefined, "materials");
      below.append(...shown.materials.map(node));
      made.append(element("span", shown.edge, "edge"), below);
    }
    return made;
  };
  const root = element("div", undefined, "tree");
  root.setAttribute("aria-hidden", "true");
  root.append(node(tree));
  return root;
}

// Plans as boxes: title, tree, steps, what each uses and leaves; `trees` the
// analysis' trees of the same plans.
function planBoxes(answer, trees, headingTag, demonLink) {
  return answer.plans.map((plan, number) => {
    const box = element("div", undefined, "plan");
    box.append(element(headingTag, plan.title));
    if (trees[number]) box.append(planTree(trees[number], demonLink));
    if (plan.steps.length > 0) box.append(stepList(plan.steps, demonLink));
    for (const pieces of [plan.uses, plan.leaves]) {
      const list = element("p");
      showPieces(list, pieces, demonLink);
      box.append(list);
    }
    return box;
  });
}
