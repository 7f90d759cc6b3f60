// A plan as the page shows it, carried out step by step with ketrim-cli's
// forward fusion, knowing nothing of how the plan was found: what it breaks
// of the rules of a plan, empty when it keeps them all.
import { cliJson } from "./native.mjs";

const levels = new Map(cliJson(["demons"]).flatMap((race) => race.demons.map((demon) => [demon.label, demon.level])));

// A shown label, without the counted level that may stand beside it.
export const labelOf = (shown) => shown.replace(/ \(\d+\)$/, "").trim();
const listed = (line) => {
  const list = line.replace(/^[^:]*:\s*/, "");
  return list === "なし" ? [] : list.split("、").map(labelOf);
};
const counted = (labels) => {
  const counts = new Map();
  for (const label of labels) counts.set(label, (counts.get(label) ?? 0) + 1);
  return counts;
};
const sameCounts = (a, b) => a.size === b.size && [...a].every(([label, count]) => b.get(label) === count);

// `steps` as the page lists them ("A + B → C  (...)"), `uses` and `leaves`
// as its lines, or null where the page shows only the steps (then each
// material no step made is taken from what is left of the party); `party`
// and `target` as labels, `level` the cap or null.
export function planFaults({ steps, uses = null, leaves = null, party, target, level }) {
  const faults = [];
  const partyLeft = counted(party);
  if (uses !== null) {
    if (!sameCounts(counted([...listed(uses), ...listed(leaves)]), counted(party))) faults.push("used and left are not the party");
    for (const label of listed(uses)) partyLeft.set(label, (partyLeft.get(label) ?? 0) - 1);
  }
  const atHand = counted(uses === null ? [] : listed(uses));
  for (const step of steps) {
    const [materialsText, rest] = step.split(" → ");
    const materials = materialsText.split(" + ").map(labelOf);
    const result = labelOf(rest.split("  (")[0]);
    for (const material of materials) {
      if (uses === null && !(atHand.get(material) > 0) && partyLeft.get(material) > 0) {
        partyLeft.set(material, partyLeft.get(material) - 1);
        atHand.set(material, (atHand.get(material) ?? 0) + 1);
      }
      if (!(atHand.get(material) > 0)) faults.push(`${material} used without being at hand`);
      atHand.set(material, (atHand.get(material) ?? 0) - 1);
    }
    if (cliJson(["fuse", ...materials]).result !== result) faults.push(`${result} is not what ${materials.join(" + ")} fuse into`);
    if (level !== null && levels.get(result) > level) faults.push(`${result} is above level ${level}`);
    atHand.set(result, (atHand.get(result) ?? 0) + 1);
  }
  const left = [...atHand].filter(([, count]) => count !== 0);
  if (left.length !== 1 || left[0][0] !== target || left[0][1] !== 1) faults.push("leaves something besides the target");
  return faults;
}

// The label of a demon a test names by its name.
export const labelNamed = (name) => [...levels.keys()].find((label) => label.replace(/^LV\d+/, "") === name);
