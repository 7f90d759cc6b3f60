// A listbox of rows that holds its own selection; picking one (click, tap,
// the arrow keys, or Enter or Space on the row it stands on, as an analysis
// leaves it) is the user's pick, handed to onPick with its index.
"use strict";

class ListBox {
  constructor(box, onPick) {
    this.box = box;
    this.onPick = onPick;
    this.selected = -1;
    box.addEventListener("keydown", (event) => {
      if (this.count === 0) return;
      const now = this.selected;
      if ((event.key === "Enter" || event.key === " ") && now >= 0) {
        event.preventDefault();
        this.onPick(now);
        return;
      }
      const moves = { ArrowDown: now + 1, ArrowUp: now - 1, Home: 0, End: this.count - 1, PageDown: now + 10, PageUp: now - 10 };
      if (!(event.key in moves)) return;
      event.preventDefault();
      const next = Math.max(0, Math.min(this.count - 1, moves[event.key]));
      if (next !== now) this.onPick(next);
    });
  }

  get count() {
    return this.box.children.length;
  }

  // The rows and the selected one, as the analysis gives them.
  fill(list) {
    this.box.replaceChildren(
      ...list.rows.map((row, index) => {
        const option = element("div", row);
        option.id = `${this.box.id}-${index}`;
        option.setAttribute("role", "option");
        option.setAttribute("aria-selected", "false");
        option.addEventListener("click", () => this.onPick(index));
        return option;
      }),
    );
    this.selected = -1;
    this.select(list.selected);
  }

  select(index) {
    this.box.children[this.selected]?.setAttribute("aria-selected", "false");
    const chosen = this.box.children[index];
    this.selected = chosen ? index : -1;
    if (chosen) {
      chosen.setAttribute("aria-selected", "true");
      this.box.setAttribute("aria-activedescendant", chosen.id);
      chosen.scrollIntoView({ block: "nearest" });
    } else {
      this.box.removeAttribute("aria-activedescendant");
    }
  }
}
