// The player's level and the fusion limit: one setting, in the store for
// every view that plans and in the address (level, fusions), set by the
// plan form's fields. An address whose value is none leaves the setting
// refused, for each view that plans to say why.
"use strict";

function limitsSetting(analysis, store, { level: levels, fusions }) {
  const level = byId("plan-level");
  const maxFusions = byId("plan-max-fusions");
  const read = address.reader(analysis);

  // The fields as the player left them, in the address as the same step.
  // A level out of range stays as typed, marked by the browser, and changes nothing.
  function follow() {
    if (!level.checkValidity()) return;
    const count = Number(maxFusions.value);
    address.go({ level: level.value === "" ? undefined : Number(level.value), fusions: count === fusions.default ? undefined : count }, address.limitKeys, true);
    showAddressed();
  }
  level.addEventListener("change", follow);
  maxFusions.addEventListener("change", follow);
  // Enter in the level's field asks at once: the setting first.
  level.form.addEventListener("submit", follow);

  let shown = null;
  function showAddressed() {
    if (address.shown(address.limitKeys) === shown) return;
    shown = address.shown(address.limitKeys);
    const part = address.part(address.limitKeys);
    const { values, refused } = address.read(() => ({
      level: read.number(part, "level", levels.least, levels.most),
      maxFusions: read.number(part, "fusions", fusions.least, fusions.most),
    }));
    if (refused) return store.set({ limitsProblem: refused.problem });
    level.value = values.level === undefined ? "" : String(values.level);
    maxFusions.value = String(values.maxFusions ?? fusions.default);
    store.set({ level: values.level ?? 0, maxFusions: values.maxFusions ?? fusions.default, limitsProblem: null });
  }

  // What the browser gave the form back (a reload, Back from another page)
  // is what the player set, where the address says nothing else.
  function restoreFields() {
    if (address.part(address.limitKeys).size === 0 && (level.value !== "" || Number(maxFusions.value) !== fusions.default)) follow();
  }
  return { showAddressed, restoreFields };
}
