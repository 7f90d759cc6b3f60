// What the player has set, in one place: the party as typed, the player's
// level and the fusion limit. Views write it as their controls change and
// read it when they ask the analysis; each change is told to every listener.
// The party is kept in the browser only when the player asks.
"use strict";

const kPartyKey = "ketrim.party";

class Store {
  // The analysis' defaults: no level, its fusion limit.
  constructor(settings) {
    this.party = "";
    this.level = 0;
    this.maxFusions = settings.fusions.default;
    this.listeners = [];
  }

  // The limits of a plan as the analysis takes them.
  get limits() {
    return { level: this.level, maxFusions: this.maxFusions };
  }

  set(changes) {
    Object.assign(this, changes);
    for (const listener of this.listeners) listener(changes);
  }

  listen(listener) {
    this.listeners.push(listener);
  }

  // A demon picked in any view joins the party as one more line of its text.
  addToParty(demon) {
    const lead = this.party === "" || this.party.endsWith("\n") ? this.party : `${this.party}\n`;
    this.set({ party: `${lead}${demon.label}` });
  }

  // The browser may refuse storage (full, blocked, a sandboxed frame):
  // false where it does.
  keepParty() {
    return Store.withStorage((storage) => storage.setItem(kPartyKey, this.party));
  }

  forgetParty() {
    return Store.withStorage((storage) => storage.removeItem(kPartyKey));
  }

  // The kept party, where nothing is typed yet and the browser lets the page read it.
  restoreParty() {
    Store.withStorage((storage) => {
      if (this.party === "") this.set({ party: storage.getItem(kPartyKey) ?? "" });
    });
  }

  static withStorage(use) {
    try {
      use(localStorage);
      return true;
    } catch {
      return false;
    }
  }
}
