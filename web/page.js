// Wires the page's views to the analysis compiled to WebAssembly and to the
// store of what the player has set: every answer comes from the analysis;
// each view turns its controls into questions and its answers into elements.
"use strict";

createKetrim({ wasmBinary: wasmBinary() }).ready.then(async (module) => {
  const analysis = analysisOf(module);
  const roster = analysis.roster();

  // The view on show and the window's lists first; the settings and the
  // other views in the page's next turns.
  // The list and the chart are large: each drawn when first on show, once
  // it stands, else once the page is idle.
  let list = null;
  let chart = null;
  const drawnWhenShown = { list: () => list?.draw(), chart: () => chart?.draw() };
  const bar = sectionBar((name) => drawnWhenShown[name]?.());
  bar.showAddressed();
  const fusionWindow = windowView(analysis, roster);
  fusionWindow.showAddressed();
  // When the first lists are filled, for anyone who measures the page.
  performance.mark("ketrim-ready");
  await yieldToPage();

  const settings = analysis.settings();
  const store = new Store(settings);
  byId("version").textContent = settings.version;
  limitControls(settings);
  // A demon's name shown anywhere leads to its view.
  let demon = null;
  const demonLink = demonLinks((label) => {
    bar.select("demon");
    demon.open(label);
  });
  const limits = limitsSetting(analysis, store, settings);
  const recipes = recipesView(analysis, fusionWindow.target, roster, demonLink, settings);
  const forward = fuseView(analysis, demonLink, settings.words);
  partyView(analysis, store, demonLink, settings);
  const plan = planView(analysis, store, demonLink, settings);
  demon = demonView(analysis, store, roster, demonLink, settings);
  await yieldToPage();

  // A race's name leads to its view, a cell of the chart to what its pair makes.
  let race = null;
  const raceLink = raceLinks(roster, (shown) => race.open(shown));
  const pairLink = pairLinks(roster, (first, second) => chart.open(first, second));
  list = demonListView(analysis, store, roster, demonLink, raceLink, settings);
  chart = chartView(analysis, roster, demonLink, raceLink, pairLink, bar.showAddressed, settings);
  race = raceView(analysis, roster, demonLink, raceLink, pairLink, bar.showAddressed);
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

  byId("loading").textContent = "";
  // Suggestions for typed names and the kept party, once the views stand:
  // the first read of the browser's storage alone takes milliseconds.
  // Then, once the page is idle, the views not yet drawn; the page is whole.
  // A tab opened in the background is never idle until it is shown: at
  // the latest a second on, as its timers run there.
  const whenIdle = window.requestIdleCallback ? (task) => requestIdleCallback(task, { timeout: 1000 }) : (task) => setTimeout(task);
  setTimeout(() => {
    const labels = roster.races.flatMap((race) => race.demons.map((each) => each.label));
    byId("demon-names").replaceChildren(...labels.map((label) => new Option(label)));
    store.restoreParty();
    store.followOtherTabs();
    // Each in an idle time of its own: on a phone each is tens of milliseconds.
    whenIdle(() => {
      list.draw();
      whenIdle(() => {
        chart.draw();
        document.body.dataset.ready = "true";
      });
    });
  });
});
