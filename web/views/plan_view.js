// A plan from the party, and everything the party makes, the strongest
// first, each row opening its plan. The party, the player's level and the
// fusion limit are the store's: what is typed here is set there.
"use strict";

function planView(analysis, store, demonLink, { words, plans: planCount }) {
  const party = byId("plan-party");
  const level = byId("plan-level");
  const maxFusions = byId("plan-max-fusions");
  const message = byId("plan-message");
  const plans = byId("plans");
  const makes = byId("party-makes-list");

  // What the browser gave the form back (a reload, Back from another page) is what the player set.
  if (party.value !== "") store.set({ party: party.value });
  const typedLevel = () => ({ level: Number(level.value) || 0 });
  if (level.value !== "") store.set(typedLevel());
  party.addEventListener("input", () => store.set({ party: party.value }));
  level.addEventListener("input", () => store.set(typedLevel()));
  maxFusions.addEventListener("change", () => store.set({ maxFusions: Number(maxFusions.value) }));
  store.listen((changes) => {
    if ("party" in changes && party.value !== store.party) party.value = store.party;
  });

  byId("party-save").addEventListener("click", () => showText(message, store.keepParty() ? words.partyKept : words.noStorage));
  byId("party-forget").addEventListener("click", () => showText(message, store.forgetParty() ? words.partyForgotten : words.noStorage));

  // A form's answer: what is wrong with the party, or its message and rows;
  // the form's other list emptied.
  function showPartyAnswer(answer, shown, other, line, rows) {
    other.replaceChildren();
    showText(message, answer.problem ?? line);
    shown.replaceChildren(...(answer.problem ? [] : rows()));
  }

  byId("plan-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const target = analysis.findDemon(byId("plan-target").value.trim());
    if (target.problem) {
      plans.replaceChildren();
      makes.replaceChildren();
      showNameProblem(message, target, demonLink);
      return;
    }
    const answer = analysis.plan(store.party, target.demon, store.limits, planCount);
    showPartyAnswer(answer, plans, makes, answer.none ?? answer.request, () => {
      const { trees } = analysis.planTrees(store.party, target.demon, store.limits, planCount);
      return planBoxes(answer, trees, "h3", demonLink);
    });
  });

  byId("party-makes").addEventListener("click", () => {
    const asked = { party: store.party, limits: store.limits };
    const answer = analysis.partyMakes(asked.party, asked.limits);
    showPartyAnswer(answer, makes, plans, answer.request, () => [
      ...answer.makes.map((made) => {
        const row = element("details", undefined, "plan");
        const toView = element("p");
        toView.append(demonLink(made.demon));
        const steps = stepList(made.steps, demonLink);
        row.append(element("summary", `${made.line} — ${made.summary}`), steps, toView);
        // A row's tree when it is first opened: the party's table lists every demon made.
        let drawn = false;
        row.addEventListener("toggle", () => {
          if (!row.open || drawn) return;
          drawn = true;
          const [tree] = analysis.planTrees(asked.party, made.demon, asked.limits, 1).trees ?? [];
          if (tree) steps.before(planTree(tree, demonLink));
        });
        return row;
      }),
      element("p", answer.beyond),
    ]);
  });
}
