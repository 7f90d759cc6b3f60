// A plan from the party, or everything the party makes, the strongest
// first, each row opening its plan: at the address (plan, makes), the party
// itself in the store. The player's level and the fusion limit are the
// store's; the answer on show follows each change of the party.
"use strict";

function planView(analysis, store, demonLink, { words, plans: planCount }) {
  const target = byId("plan-target");
  const message = byId("plan-message");
  const plans = byId("plans");
  const makes = byId("party-makes-list");
  const read = address.reader(analysis);

  // A form's answer: what is wrong with the request, or its message and
  // rows; the form's other list emptied.
  function showPartyAnswer(answer, shown, other, line, rows) {
    other.replaceChildren();
    showText(message, answer.problem ?? line);
    shown.replaceChildren(...(answer.problem ? [] : rows()));
  }

  function refuse(refused) {
    plans.replaceChildren();
    makes.replaceChildren();
    showNameProblem(message, refused, demonLink);
  }

  // The answer a request names: the plan of a target, or what the party
  // makes, with the store's party and limits. The target's field shows the
  // target only where the request is new to the view: asked again for the
  // setting or the party, the field keeps what the player typed since.
  function showRequest(part, fillField) {
    if (store.limitsProblem) return refuse({ problem: store.limitsProblem });
    const { values, refused } = address.read(() => ({ target: read.demon(part, "plan"), makes: read.choice(part, "makes", ["1"]) }));
    if (refused) return refuse(refused);
    if (values.target) {
      if (fillField) target.value = values.target.label;
      const answer = analysis.plan(store.party, values.target, store.limits, planCount);
      showPartyAnswer(answer, plans, makes, answer.none ?? answer.request, () => {
        if (answer.plans.length === 0) return [];
        // What the plan makes, to add once it is made.
        const made = element("p");
        const link = demonLink(values.target);
        made.append(link, " ", addToPartyButton(store, words, values.target, link));
        const { trees } = analysis.planTrees(store.party, values.target, store.limits, planCount);
        return [made, ...planBoxes(answer, trees, "h3", demonLink)];
      });
    } else if (values.makes) {
      const asked = { party: store.party, limits: store.limits };
      const answer = analysis.partyMakes(asked.party, asked.limits);
      showPartyAnswer(answer, makes, plans, answer.request, () => [
        ...answer.makes.map((made) => {
          const row = element("details", undefined, "plan");
          const toView = element("p");
          const link = demonLink(made.demon);
          toView.append(link, " ", addToPartyButton(store, words, made.demon, link));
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
    } else {
      plans.replaceChildren();
      makes.replaceChildren();
      message.textContent = "";
    }
  }

  // What the view's part of the address and the limits showed last.
  let shown = null;
  const nowShown = () => JSON.stringify([address.shown(address.planKeys), store.limits, store.limitsProblem]);
  // Where the address changed to ask no plan, the target's field is emptied;
  // as the page opens it keeps what was typed while it loaded.
  let shownPart = null;
  function showAddressed() {
    if (nowShown() === shown) return;
    shown = nowShown();
    const part = address.part(address.planKeys);
    const moved = shownPart !== address.shown(address.planKeys);
    if (!part.has("plan") && shownPart !== null && moved) target.value = "";
    shownPart = address.shown(address.planKeys);
    showRequest(part, moved);
  }
  store.listen((changes) => {
    if (["level", "maxFusions", "limitsProblem"].some((key) => key in changes)) showAddressed();
  });

  // A request asked anew, as typed, is a step of its own; asked again, it is
  // answered again, for the party may have changed.
  function ask(values) {
    address.go(values, address.planKeys, false);
    shown = nowShown();
    shownPart = address.shown(address.planKeys);
    showRequest(new Map(Object.entries(values)), true);
  }
  byId("plan-form").addEventListener("submit", (event) => {
    event.preventDefault();
    ask({ plan: target.value.trim() });
  });
  byId("party-makes").addEventListener("click", () => ask({ makes: "1" }));

  // The party changed: the answer on show is asked again of it.
  store.listen((changes) => {
    if (!("party" in changes)) return;
    shown = null;
    showAddressed();
  });

  // Whether the address asks for an answer, which reads the party.
  const addressed = () => address.part(address.planKeys).size > 0;
  return { showAddressed, addressed };
}
