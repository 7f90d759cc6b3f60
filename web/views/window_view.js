// The window: the same rows in the same order as the program's window, from
// the window's own actions; its analysis at the address (target, kind, row).
// Each new target it holds is told to `targetChanged`, by its label.
"use strict";

function windowView(analysis, roster, targetChanged) {
  const targetRace = byId("target-race");
  const targetDemon = byId("target-demon");
  const message = byId("window-message");
  const raceCombos = new ListBox(byId("race-combos"), (row) => pickRaceCombo(row));
  const demonCombos = new ListBox(byId("demon-combos"), (row) => demonCombos.select(row));

  function fillSelect(select, rows, selected) {
    select.replaceChildren(...rows.map((row, index) => new Option(row, String(index))));
    select.selectedIndex = selected;
  }

  const targetLabel = () => roster.races[targetRace.selectedIndex].demons[targetDemon.selectedIndex].label;
  let toldTarget = null;
  function tellTarget() {
    if (targetLabel() !== toldTarget) targetChanged((toldTarget = targetLabel()));
  }

  function show(state) {
    fillSelect(targetDemon, state.targetDemons.rows, state.targetDemons.selected);
    raceCombos.fill(state.raceCombos);
    demonCombos.fill(state.demonCombos);
    byId("sum-max").value = state.sumMax;
    byId("sum-min").value = state.sumMin;
    tellTarget();
  }

  // What the window's part of the address showed last, so that Back and
  // Forward redo it only where it changed.
  let shown = null;
  const remember = () => (shown = address.shown(address.windowKeys));

  function pickRaceCombo(row) {
    demonCombos.fill(analysis.pickRaceCombination(row).demonCombos);
    raceCombos.select(row);
    const analysed = address.part(address.windowKeys);
    if (!analysed.has("target")) return;
    address.go({ ...Object.fromEntries(analysed), row }, address.windowKeys, true);
    remember();
  }

  const analyse = (materials) => show(analysis.analyse(materials, targetRace.selectedIndex, targetDemon.selectedIndex));

  fillSelect(targetRace, roster.races.slice(0, roster.targetRaces).map((race) => race.race), 0);
  targetRace.addEventListener("change", () => show(analysis.pickTargetRace(targetRace.selectedIndex)));
  targetDemon.addEventListener("change", () => {
    analysis.pickTargetDemon(targetDemon.selectedIndex);
    tellTarget();
  });
  for (const [id, materials] of [["analyse-two", 2], ["analyse-three", 3]])
    byId(id).addEventListener("click", () => {
      analyse(materials);
      address.go({ target: targetLabel(), kind: materials }, address.windowKeys, false);
      remember();
    });
  show(analysis.pickTargetRace(0));

  // The window as it opens, which a changed address is made from, so that
  // Back and Forward show what a reload of the same address shows; as the
  // page opens, the window is so already.
  function fromOpened(first) {
    if (first) return;
    targetRace.selectedIndex = 0;
    show(analysis.openWindow());
  }

  // The analysis the address names, made by the window's own actions from
  // the window as it opens; an address that names none says what is wrong
  // and leaves the window as it is.
  function showAddressed() {
    if (address.shown(address.windowKeys) === shown) return;
    const first = shown === null;
    remember();
    const analysed = address.part(address.windowKeys);
    message.textContent = "";
    if (!analysed.has("target")) {
      const lacking = ["kind", "row"].find((key) => analysed.has(key));
      return lacking ? showText(message, analysis.addressLacks(lacking, "target").problem) : fromOpened(first);
    }
    const found = analysis.findDemon(analysed.get("target"));
    if (found.problem) return showText(message, found.problem);
    const notTarget = analysis.targetProblem(found.demon);
    if (notTarget) return showText(message, notTarget);
    const kind = analysis.addressNumber("kind", analysed.get("kind") ?? "", 2, 3);
    if (kind.problem) return showText(message, kind.problem);
    fromOpened(first);
    targetRace.selectedIndex = found.demon.race;
    show(analysis.pickTargetRace(found.demon.race));
    targetDemon.selectedIndex = found.demon.slot;
    analysis.pickTargetDemon(found.demon.slot);
    analyse(kind.number);
    if (!analysed.has("row")) return;
    const row = analysis.addressNumber("row", analysed.get("row"), 0, raceCombos.count - 1);
    if (row.problem) return showText(message, row.problem);
    pickRaceCombo(row.number);
  }

  return { showAddressed, targetLabel };
}
