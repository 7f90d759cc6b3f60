// The party: its demons as the analysis reads them, each removable, a field
// that adds one by name as the search finds it, its text for pasting, and
// what is kept of it in the browser. Every change is the store's.
"use strict";

function partyView(analysis, store, demonLink, { words }) {
  const text = byId("plan-party");
  const items = byId("party-items");
  const problem = byId("party-problem");
  // What is said of keeping the party: by the buttons beside the text in the
  // plan's form, below them, not over the plan's own line; the rest beside
  // the list.
  const buttonMessage = byId("party-save-message");
  const message = byId("party-message");
  const question = byId("party-keep-question");
  const named = byId("party-named");
  const name = byId("party-name");
  byId("party-keep-question-text").textContent = words.keepPartyQuestion;

  function showItems() {
    const read = analysis.readParty(store.party);
    items.replaceChildren(
      ...read.demons.map(({ line, demon }, at) => {
        const item = element("li");
        const link = demonLink(demon);
        link.id = `party-item-${at}`;
        const remove = element("button", words.removeFromParty);
        remove.type = "button";
        remove.id = `party-item-${at}-remove`;
        remove.setAttribute("aria-labelledby", `${remove.id} ${link.id}`);
        remove.addEventListener("click", () => {
          store.removePartyLine(line);
          // The next item, or the list's last, keeps the keyboard's place.
          (items.querySelectorAll("li button")[at] ?? items.querySelector("li:last-child button") ?? byId("party-add-name")).focus();
        });
        item.append(link, remove);
        return item;
      }),
    );
    showText(problem, read.problem ?? "");
  }

  function showNamed() {
    const chosen = named.value;
    named.replaceChildren(...Object.keys(store.namedParties).map((each) => new Option(each)));
    if (chosen in store.namedParties) named.value = chosen;
  }

  // What the browser gave the form back (a reload, Back from another page)
  // is what the player set: shown, not asked about, and not kept over what
  // is kept.
  const formRestored = () => {
    if (text.value !== store.party) store.set({ party: text.value }, { elsewhere: true });
  };
  if (text.value !== "") formRestored();
  // Chromium gives a form back after the page's load, before it is shown.
  window.addEventListener("pageshow", formRestored);
  text.addEventListener("input", () => store.set({ party: text.value }));
  store.listen((changes, how) => {
    if ("namedParties" in changes) showNamed();
    if (!("party" in changes)) return;
    if (text.value !== store.party) text.value = store.party;
    showItems();
    if (how.unkept) showText(message, words.noStorage);
    else if (how.otherTab) showText(message, words.partyChangedElsewhere);
    // Asked once, at the player's first change, whether to keep the party as it changes.
    question.hidden = !(store.keeping === "ask" && !how.elsewhere);
  });
  showItems();

  // The question answered goes; the keyboard goes to what is said of it.
  const answered = (said) => {
    question.hidden = true;
    showText(message, said);
    message.focus();
  };
  byId("party-keep-yes").addEventListener("click", () => answered(store.keepParty() ? words.partyKept : words.noStorage));
  byId("party-keep-no").addEventListener("click", () => {
    store.declineKeeping();
    answered(words.partyNotKept);
  });
  byId("party-save").addEventListener("click", () => {
    question.hidden = true;
    showText(buttonMessage, store.keepParty() ? words.partyKept : words.noStorage);
  });
  byId("party-forget").addEventListener("click", () => {
    question.hidden = true;
    showText(buttonMessage, store.forgetParty() ? words.partyForgotten : words.noStorage);
  });

  byId("party-add-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const field = byId("party-add-name");
    const found = analysis.findDemon(field.value.trim());
    if (found.problem) {
      showNameProblem(problem, found, demonLink);
      return;
    }
    store.addToParty(found.demon);
    field.value = "";
  });

  byId("party-named-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const given = name.value.trim();
    if (given === "") {
      showText(message, words.partyNeedsName);
      return;
    }
    showText(message, store.keepNamed(given) ? words.partyKept : words.noStorage);
    named.value = given;
  });
  byId("party-open-named").addEventListener("click", () => {
    if (named.value !== "") store.openNamed(named.value);
  });
  byId("party-forget-named").addEventListener("click", () => {
    if (named.value !== "") showText(message, store.forgetNamed(named.value) ? words.partyForgotten : words.noStorage);
  });
}
