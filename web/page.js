// Wires the page's views to the analysis compiled to WebAssembly and to the
// store of what the player has set: every answer comes from the analysis;
// each view turns its controls into questions and its answers into elements.
"use strict";

createKetrim({ wasmBinary: wasmBinary() }).ready.then(async (module) => {
  const analysis = analysisOf(module);
  const roster = analysis.roster();

  const settings = analysis.settings();
  const store = new Store(settings);
  // A demon's name shown anywhere leads to its view, a race's name to its
  // view, a cell of the chart to what its pair makes. Before a view is
  // made, its links are followed as any link: the page shows the address
  // once it is whole.
  let demon = null;
  let race = null;
  const demonLink = demonLinks((label) => (demon ? demon.open(label) : false));
  const raceLink = raceLinks(roster, (shown) => (race ? race.open(shown) : false));
  const pairLink = pairLinks(roster, (first, second) => largeView("chart").open(first, second));

  // The list and the chart are large: each made and drawn when first on
  // show, else once the page is idle. The view on show and the window's
  // lists first; the other views in the page's next turns.
  const largeViews = {
    list: () => demonListView(analysis, store, roster, demonLink, raceLink, settings),
    chart: () => chartView(analysis, store, roster, demonLink, raceLink, pairLink, bar.showAddressed, settings),
  };
  const madeLarge = {};
  const largeView = (name) => (madeLarge[name] ??= largeViews[name]());
  const bar = sectionBar((name) => name in largeViews && largeView(name).draw());
  bar.showAddressed();
  // The recipes form follows the window's target.
  let recipes = null;
  const fusionWindow = windowView(analysis, roster, (label) => recipes?.followTarget(label));
  fusionWindow.showAddressed();
  // When the first lists are filled, for anyone who measures the page.
  performance.mark("ketrim-ready");
  await yieldToPage();

  byId("version").textContent = settings.version;
  limitControls(settings);
  const limits = limitsSetting(analysis, store, settings);
  recipes = recipesView(analysis, store, fusionWindow.targetLabel, roster, demonLink, settings);
  const forward = fuseView(analysis, store, demonLink, settings.words);
  partyView(analysis, store, demonLink, settings);
  const plan = planView(analysis, store, demonLink, settings);
  demon = demonView(analysis, store, roster, demonLink, bar.showAddressed, settings);
  await yieldToPage();

  const list = largeView("list");
  const chart = largeView("chart");
  race = raceView(analysis, store, roster, demonLink, raceLink, pairLink, bar.showAddressed, settings.words);
  await yieldToPage();

  // Back, Forward and an address typed or followed: the setting first, for
  // the views that plan with it.
  const showAddressed = () => {
    limits.showAddressed();
    for (const view of [fusionWindow, recipes, forward, plan, demon, list, chart, race]) view.showAddressed();
    bar.showAddressed();
  };
  window.addEventListener("popstate", showAddressed);

  // A demon's view and a plan read the party: read it first where the address names one.
  if (demon.addressed() || plan.addressed()) store.restoreParty();
  limits.restoreFields();
  showAddressed();
  bar.revealAddressed();

  byId("loading").textContent = "";
  // Once the views stand, in a task of its own, the kept party (the first
  // read of the browser's storage alone takes milliseconds on a phone). Then,
  // each in a task of its own once the page is idle and done drawing what the
  // player asked for: suggestions for typed names; the matching of typed
  // names, which the module compiles when first called, made ready, its
  // answer unused, before the player's first character; the views not yet
  // drawn. The page is whole.
  const nextTask = () => new Promise((resumed) => setTimeout(resumed));
  await nextTask();
  store.restoreParty();
  store.followOtherTabs();
  await idleAndDrawn();
  const labels = roster.races.flatMap((race) => race.demons.map((each) => each.label));
  byId("demon-names").replaceChildren(...labels.map((label) => new Option(label)));
  await nextTask();
  analysis.findDemon("あ");
  await idleAndDrawn();
  await list.draw({ behind: true });
  await idleAndDrawn();
  chart.draw();
  document.body.dataset.ready = "true";
});
