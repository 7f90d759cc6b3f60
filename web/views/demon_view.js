// A demon's own view, at an address of its own: the demon by its label, the
// order and the filters beside it, how its recipe groups stand (cheapest,
// contains, open-all) and its partners' table's order and filters, so that
// a link, Back and Forward and a reload all show the same view. It shows only
// its current answer: a refused request empties it and says why.
"use strict";

// `reveal()` brings the view on show where the address names it.
function demonView(analysis, store, roster, demonLink, reveal, { words, level: levels }) {
  const view = byId("demon-view");
  const heading = byId("demon-view-heading");
  const message = byId("demon-message");
  const sort = byId("demon-sort");
  const maxLevel = byId("demon-max-level");
  const onlyHave = byId("demon-only-have");
  const partnerSort = byId("partner-sort");
  const partnerRace = byId("partner-race");
  const partnerMaxLevel = byId("partner-max-level");
  const recipeTables = recipeRowTables(roster, store, demonLink, words);
  const read = address.reader(analysis);
  const partnerOrders = ["race", "level"];

  partnerRace.append(...roster.races.map((race, index) => new Option(race.race, String(index))));

  // Another demon's view, its order and filters kept, on show in a step of
  // its own: the step before keeps the view it showed.
  function open(label) {
    address.goTo(address.demonView(label), false);
    showAddressed();
    reveal();
    heading.focus();
  }

  // What the demon makes with every other demon, in the order and with the
  // filters asked: the analysis' order (the partners') unless sorted by the
  // result's race or its level as fusion counts it, ties in that order. Each
  // partner is added to the party with one tap.
  function partnersTable(partners, { order, race, cap }) {
    const kept = partners.filter(({ result }) => (race === undefined || result.race === race) && (cap === undefined || result.level <= cap));
    const key = { race: ({ result }) => result.race, level: ({ result }) => result.level }[order];
    if (key) kept.sort((a, b) => key(a) - key(b));
    if (kept.length === 0) return element("p", answer.nothing);
    const table = tableWithHead("partners", [words.partner, words.result, words.resultRace, words.resultLevel, words.partyColumn]);
    const body = table.createTBody();
    for (const { partner, result } of kept) {
      const line = body.insertRow();
      const partnerLink = demonLink(partner);
      line.insertCell().append(partnerLink);
      line.insertCell().append(demonLink(result));
      line.insertCell().textContent = roster.races[result.race].race;
      numberCell(line, result.level);
      line.insertCell().append(addToPartyButton(store, words, partner, partnerLink));
    }
    return withRoles(table);
  }

  // The parts of the view that hold an answer, emptied before each answer is
  // shown, so that nothing of an earlier demon stays under a new heading.
  function empty() {
    ++drawing;
    for (const id of ["demon-view-heading", "demon-rows", "demon-partners-heading", "demon-plan-message", "demon-one-more-message", "demon-add-message"])
      byId(id).textContent = "";
    for (const id of ["demon-recipes", "demon-partners", "demon-plans", "demon-one-more"]) byId(id).replaceChildren();
    asked = null;
    answer = null;
    groups = null;
  }

  // The analysis' answer on show and what it was asked, with the party and
  // without, so that a change of the partners' table alone redraws only the
  // table, and one of the party only what reads it; the partners' order
  // and filters asked last; the answer being drawn, an earlier one stopping.
  let asked = null;
  let askedDemon = null;
  let answer = null;
  let partnerOptions = {};
  let drawing = 0;
  // The recipe groups on show and how the address has them stand.
  let groups = null;
  let groupsState = null;

  function show(found, options) {
    const demonQuestion = JSON.stringify([found.label, options.sort, options.maxLevel, options.onlyHave]);
    const question = JSON.stringify([demonQuestion, options.onlyHave ? store.party : ""]);
    view.hidden = false;
    sort.value = options.sort === "level" ? "level" : "window";
    maxLevel.value = options.maxLevel ? String(options.maxLevel) : "";
    onlyHave.checked = Boolean(options.onlyHave);
    partnerSort.value = options.partners.order ?? "partner";
    partnerRace.value = options.partners.race === undefined ? "" : String(options.partners.race);
    partnerMaxLevel.value = options.partners.cap === undefined ? "" : String(options.partners.cap);
    const partnersChanged = JSON.stringify(options.partners) !== JSON.stringify(partnerOptions);
    partnerOptions = options.partners;
    groupsState = options.groups;
    if (question === asked) {
      groups?.show(groupsState);
      if (answer !== null && partnersChanged) byId("demon-partners").replaceChildren(partnersTable(answer.partners, partnerOptions));
      return;
    }
    const query = { maxLevel: options.maxLevel || 0, sortByLevel: options.sort === "level", onlyHave: options.onlyHave };
    if (answer !== null && demonQuestion === askedDemon) return showForParty(found, query, question);
    empty();
    asked = question;
    askedDemon = demonQuestion;
    const mine = drawing;
    const current = () => mine === drawing;
    heading.textContent = found.label;
    showText(message, "");
    // The analysis' answer in a turn of its own, after what asked for it is
    // on screen with the sign that work is going on; its groups in pieces.
    const drawn = (async () => {
      await yieldToPage();
      if (!current()) return;
      const party = store.party;
      const answered = analysis.demonView(party, found, query);
      showText(message, answered.problem ?? "");
      heading.textContent = answered.heading ?? found.label;
      if (answered.problem) {
        asked = null;
        return;
      }
      showGroups(answered, party, found, query);
      await yieldToPage();
      if (!current()) return;
      answer = answered;
      byId("demon-partners-heading").textContent = answer.partnersLine;
      byId("demon-partners").replaceChildren(partnersTable(answer.partners, partnerOptions));
      await yieldToPage();
      if (!current()) return;
      showPartyParts();
      byId("demon-rows").textContent = answer.line;
    })();
    whileDrawing(view, byId("demon-rows"), words.drawing, drawn);
  }

  // The answer's recipe groups, each asking its rows of the same question.
  function showGroups(answered, party, found, query) {
    // Each group knows where it stands, to ask for its rows.
    answered.kinds.forEach((kind, at) => kind.combinations.forEach((combination, place) => Object.assign(combination, { kind: at, place })));
    const kit = {
      headingTag: "h4",
      words,
      rowsBox: recipeTables.rowsBox,
      rowText: recipeTables.rowText,
      load: (combination) => {
        combination.rows ??= analysis.demonViewRows(party, found, query, combination.kind, combination.place).rows;
      },
      cheapestFirst: () => analysis.cheapestFirst(party, found, query).order,
      state: groupsState,
      changed: (state) => {
        groupsState = state;
        follow({ ...Object.fromEntries(address.part(address.viewKeys)), ...groupsAddress.values(state, "") });
      },
    };
    groups = recipeGroups(answered.kinds, kit);
    byId("demon-recipes").replaceChildren(groups.element);
  }

  // The party changed under "only mine": what reads it is asked again; the
  // heading and the partners' table, which do not, stay, and with them the
  // keyboard's place and the page's scroll.
  function showForParty(found, query, question) {
    const mine = ++drawing;
    asked = question;
    groups = null;
    byId("demon-recipes").replaceChildren();
    byId("demon-rows").textContent = "";
    showPartyParts();
    const drawn = (async () => {
      await yieldToPage();
      if (mine !== drawing) return;
      const party = store.party;
      const answered = analysis.demonView(party, found, query);
      if (answered.problem) {
        // What was focused goes with the rest; the heading keeps the keyboard's place.
        const focused = view.contains(document.activeElement);
        empty();
        heading.textContent = answered.heading ?? found.label;
        showText(message, answered.problem);
        if (focused) heading.focus();
        return;
      }
      showGroups(answered, party, found, query);
      answer = answered;
      byId("demon-rows").textContent = answer.line;
    })();
    whileDrawing(view, byId("demon-rows"), words.drawing, drawn);
  }

  // What reads the party beside the rows "only mine" keeps.
  function showPartyParts() {
    showOneMore();
    showPlan();
  }

  // The recipes one demon short of the party: each row's materials, its
  // level total, and the demon it lacks with how near the party is to it.
  function showOneMore() {
    const oneMoreMessage = byId("demon-one-more-message");
    const rows = byId("demon-one-more");
    rows.replaceChildren();
    if (store.party.trim() === "") {
      oneMoreMessage.textContent = words.oneMoreNeedsParty;
      return;
    }
    const oneMore = analysis.oneMore(store.party, answer.demon);
    showText(oneMoreMessage, oneMore.problem ?? oneMore.line);
    if (oneMore.problem || oneMore.rows.length === 0) return;
    const table = tableWithHead("one-more", [words.materials, words.levelTotal, words.lacked]);
    const body = table.createTBody();
    for (const row of oneMore.rows) {
      const line = body.insertRow();
      const materials = line.insertCell();
      for (const [at, material] of row.materials.entries()) materials.append(...(at > 0 ? [" "] : []), demonLink(material));
      numberCell(line, row.total);
      const lacked = line.insertCell();
      for (const missing of row.missing) {
        const link = demonLink(missing.demon);
        lacked.append(link, " ", element("span", missing.line, "lacked"), " ", addToPartyButton(store, words, missing.demon, link));
      }
    }
    rows.replaceChildren(withRoles(table));
  }

  // The demon's plan from the party, with the level and fusion limit every view uses.
  function showPlan() {
    const planMessage = byId("demon-plan-message");
    const plans = byId("demon-plans");
    plans.replaceChildren();
    if (store.limitsProblem) return showText(planMessage, store.limitsProblem);
    if (store.party.trim() === "") {
      planMessage.textContent = words.planNeedsParty;
      return;
    }
    const planned = analysis.plan(store.party, answer.demon, store.limits, 1);
    showText(planMessage, planned.problem ?? planned.none ?? planned.request);
    if (planned.problem) return;
    const { trees } = analysis.planTrees(store.party, answer.demon, store.limits, 1);
    plans.replaceChildren(...planBoxes(planned, trees, "h5", demonLink));
  }
  store.listen((changes) => {
    if (answer !== null && ["level", "maxFusions", "limitsProblem"].some((key) => key in changes)) showPlan();
  });

  // What the view's part of the address showed last.
  let shown = null;

  // Everything the view's part of the address names, or what is wrong with it.
  const readPart = (part) =>
    address.read(() => ({
      found: read.demon(part, "demon"),
      sort: read.choice(part, "sort", ["level"]),
      maxLevel: read.number(part, "max", levels.least, levels.most),
      onlyHave: read.choice(part, "have", ["1"]) !== undefined,
      partners: {
        order: read.choice(part, "partner-sort", partnerOrders),
        race: read.race(part, "partner-race"),
        cap: read.number(part, "partner-max", levels.least, levels.most),
      },
      groups: groupsAddress.read(read, part, ""),
    }));

  function refuse(refused) {
    view.hidden = true;
    empty();
    showNameProblem(message, refused, demonLink);
  }

  // The view the address names; an address naming no demon, or with a
  // value that is none, says why and shows no view.
  function showAddressed() {
    if (address.shown(address.viewKeys) === shown) return;
    shown = address.shown(address.viewKeys);
    const part = address.part(address.viewKeys);
    if (!part.has("demon")) {
      view.hidden = true;
      empty();
      message.textContent = "";
      return;
    }
    const { values, refused } = readPart(part);
    if (refused) return refuse(refused);
    byId("demon-search-name").value = values.found.label;
    show(values.found, values);
  }

  // A name searched is a step of its own, as typed, found or not: a name
  // refused empties the view and says why, as the same address does, so that
  // nothing of the demon before stays on screen under the search's message.
  byId("demon-search").addEventListener("submit", (event) => {
    event.preventDefault();
    const typed = byId("demon-search-name").value.trim();
    const found = analysis.findDemon(typed);
    if (!found.problem) return open(found.demon.label);
    address.go({ ...Object.fromEntries(address.part(address.viewKeys)), demon: typed }, address.viewKeys, false);
    shown = address.shown(address.viewKeys);
    refuse(found);
  });

  // A changed order or filter is the same view: the address follows it
  // without a step of its own in the history. A cap out of range stays as
  // typed, marked by the browser, and changes nothing.
  function follow(values) {
    if (!address.part(address.viewKeys).has("demon")) return;
    address.go(values, address.viewKeys, true);
    showAddressed();
  }
  byId("demon-filters").addEventListener("change", () => {
    if (!maxLevel.checkValidity()) return;
    follow({
      ...Object.fromEntries(address.part(address.viewKeys)),
      sort: sort.value === "level" ? "level" : undefined,
      max: maxLevel.value === "" ? undefined : Number(maxLevel.value),
      have: onlyHave.checked ? 1 : undefined,
    });
  });
  byId("demon-partner-filters").addEventListener("change", () => {
    if (!partnerMaxLevel.checkValidity()) return;
    follow({
      ...Object.fromEntries(address.part(address.viewKeys)),
      "partner-sort": partnerOrders.includes(partnerSort.value) ? partnerSort.value : undefined,
      "partner-race": partnerRace.value === "" ? undefined : roster.races[Number(partnerRace.value)].race,
      "partner-max": partnerMaxLevel.value === "" ? undefined : Number(partnerMaxLevel.value),
    });
  });
  for (const form of ["demon-filters", "demon-partner-filters"]) byId(form).addEventListener("submit", (event) => event.preventDefault());
  // The partners' cap changed as Tab leaves it redraws the table Tab was
  // going to: the keyboard goes on into the table drawn anew, or stays.
  byId("demon-partner-filters").addEventListener("focusout", (event) => {
    if (event.relatedTarget && !event.relatedTarget.isConnected) (byId("demon-partners").querySelector("a, button") ?? event.target).focus();
  });

  // The party changed (typed, added, removed, another tab's): the view asked
  // again of it, where it reads it; what an add said was of the party before.
  function partyChanged() {
    if (view.hidden) return;
    byId("demon-add-message").textContent = "";
    if (onlyHave.checked || asked === null) {
      shown = null;
      showAddressed();
    } else if (answer !== null) showPartyParts();
  }
  store.listen((changes) => {
    if ("party" in changes) partyChanged();
  });

  byId("demon-add").addEventListener("click", () => {
    if (answer === null) return;
    store.addToParty(answer.demon);
    showText(byId("demon-add-message"), words.partyAdded);
  });

  // Whether the address names a demon's view, which reads the party.
  const addressed = () => address.part(address.viewKeys).has("demon");
  return { open, showAddressed, addressed };
}
