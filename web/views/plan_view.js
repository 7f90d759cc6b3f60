// A plan from the party, and everything the party makes, the strongest
// first, each row opening its plan. The player's level and the fusion limit
// are the store's: what is set here is set there. The answer on show follows
// each change of the party.
"use strict";

function planView(analysis, store, demonLink, { words, plans: planCount }) {
  const level = byId("plan-level");
  const maxFusions = byId("plan-max-fusions");
  const message = byId("plan-message");
  const plans = byId("plans");
  const makes = byId("party-makes-list");

  // What the browser gave the form back (a reload, Back from another page) is what the player set.
  const typedLevel = () => ({ level: Number(level.value) || 0 });
  if (level.value !== "") store.set(typedLevel());
  level.addEventListener("input", () => store.set(typedLevel()));
  maxFusions.addEventListener("change", () => store.set({ maxFusions: Number(maxFusions.value) }));

  // A form's answer: what is wrong with the party, or its message and rows;
  // the form's other list emptied.
  function showPartyAnswer(answer, shown, other, line, rows) {
    other.replaceChildren();
    showText(message, answer.problem ?? line);
    shown.replaceChildren(...(answer.problem ? [] : rows()));
  }

  // The answer on show, asked again as the party changes: none, a plan's
  // target, or everything the party makes.
  let asked = null;

  function showPlan(target) {
    asked = { target };
    const answer = analysis.plan(store.party, target, store.limits, planCount);
    showPartyAnswer(answer, plans, makes, answer.none ?? answer.request, () => {
      if (answer.plans.length === 0) return [];
      // What the plan makes, to add once it is made.
      const made = element("p");
      const link = demonLink(target);
      made.append(link, " ", addToPartyButton(store, words, target, link));
      return [made, ...planBoxes(answer, "h3", demonLink)];
    });
  }

  function showMakes() {
    asked = { makes: true };
    const answer = analysis.partyMakes(store.party, store.limits);
    showPartyAnswer(answer, makes, plans, answer.request, () => [
      ...answer.makes.map((made) => {
        const row = element("details", undefined, "plan");
        const toView = element("p");
        const link = demonLink(made.demon);
        toView.append(link, " ", addToPartyButton(store, words, made.demon, link));
        row.append(element("summary", `${made.line} — ${made.summary}`), stepList(made.steps, demonLink), toView);
        return row;
      }),
      element("p", answer.beyond),
    ]);
  }

  byId("plan-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const target = analysis.findDemon(byId("plan-target").value.trim());
    if (target.problem) {
      asked = null;
      plans.replaceChildren();
      makes.replaceChildren();
      showNameProblem(message, target, demonLink);
      return;
    }
    showPlan(target.demon);
  });
  byId("party-makes").addEventListener("click", showMakes);

  store.listen((changes) => {
    if (!("party" in changes) || asked === null) return;
    if (asked.makes) showMakes();
    else showPlan(asked.target);
  });
}
