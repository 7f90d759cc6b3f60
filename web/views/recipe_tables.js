// Tables of demons, as a demon's view, the recipes form and a chart cell show
// them: each recipe row its materials as links, each with its button to add
// it to the party, and its level total; on a phone a table's rows are laid
// out as wrapping lines and keep their roles.
"use strict";

// A table whose rows a phone lays out as wrapping lines keeps its roles.
function withRoles(table) {
  table.setAttribute("role", "table");
  for (const row of table.rows) {
    row.setAttribute("role", "row");
    for (const cell of row.cells) cell.setAttribute("role", cell.tagName === "TH" ? "columnheader" : "cell");
  }
  return table;
}

function tableWithHead(className, heads) {
  const table = element("table", undefined, className);
  const head = table.createTHead().insertRow();
  head.append(...heads.map((text) => element("th", text)));
  for (const cell of head.cells) cell.scope = "col";
  return table;
}

function numberCell(line, number) {
  const cell = line.insertCell();
  cell.textContent = String(number);
  cell.className = "number";
  return cell;
}

// How recipe groups show rows given as the analysis writes them: each row
// the race and slot of each material, then the level total, in one flat
// array a combination; as `recipeGroups` takes them (rowsBox, rowText).
function recipeRowTables(roster, store, demonLink, words) {
  const rosterDemon = ([race, slot]) => roster.races[race].demons[slot];

  // An empty table for rows of at most `materials` materials, filled a row at a time.
  function rowsBox(materials) {
    const heads = [];
    for (let k = 1; k <= materials; ++k) heads.push(words[`material${k}`]);
    const table = withRoles(tableWithHead("recipes", [...heads, words.levelTotal]));
    const body = table.createTBody();
    // Made whole before it joins the table, which is then changed once a row.
    const add = (combination, row) => {
      const stride = 2 * combination.materials + 1;
      const at = row * stride;
      const line = element("tr");
      line.setAttribute("role", "row");
      for (let m = 0; m < materials; ++m) {
        const cell = line.insertCell();
        cell.setAttribute("role", "cell");
        if (m >= combination.materials) continue;
        const material = rosterDemon(combination.rows.slice(at + 2 * m, at + 2 * m + 2));
        const link = demonLink(material);
        cell.append(link, " ", addToPartyButton(store, words, material, link));
      }
      numberCell(line, combination.rows[at + stride - 1]).setAttribute("role", "cell");
      body.append(line);
    };
    return { element: table, add };
  }

  // The labels of a row's materials, for a typed filter to look in.
  function rowText(combination, row) {
    const stride = 2 * combination.materials + 1;
    const labels = [];
    for (let m = 0; m < combination.materials; ++m) {
      const at = row * stride + 2 * m;
      labels.push(rosterDemon(combination.rows.slice(at, at + 2)).label);
    }
    return labels.join(" ");
  }

  return { rowsBox, rowText };
}
