// What the player has set, in one place: the party as text, the player's
// level and the fusion limit (or why the address's are refused). Views write
// it as their controls change and
// read it when they ask the analysis; each change is told to every listener.
// The party is kept in the browser as it changes once the player has said
// so, beside parties kept under names; another tab's change to either is
// taken in and told as any change is.
"use strict";

const kPartyKey = "ketrim.party";
const kNamedPartiesKey = "ketrim.parties";
// The player's no, for as long as the tab is open: a reload does not ask again.
const kDeclinedKey = "ketrim.party-declined";

class Store {
  // The analysis' defaults: no level, its fusion limit.
  constructor(settings) {
    this.party = "";
    this.level = 0;
    this.maxFusions = settings.fusions.default;
    // Whether the party is kept as it changes: "ask" until the player answers.
    this.keeping = "ask";
    this.namedParties = Store.noParties();
    this.limitsProblem = null;
    this.listeners = [];
  }

  // The limits of a plan as the analysis takes them.
  get limits() {
    return { level: this.level, maxFusions: this.maxFusions };
  }

  // `how.elsewhere`: the change is what is kept already (another tab's, or
  // read back), not to be kept again. Listeners are told `unkept` where the
  // browser refused to keep a change.
  set(changes, how = {}) {
    Object.assign(this, changes);
    const told = { ...how };
    if ("party" in changes && this.keeping === "yes" && !how.elsewhere && !this.keepParty()) told.unkept = true;
    for (const listener of this.listeners) listener(changes, told);
  }

  listen(listener) {
    this.listeners.push(listener);
  }

  // A demon appended as a line of the party, by its label.
  addToParty(demon) {
    const text = this.party === "" || this.party.endsWith("\n") ? this.party : `${this.party}\n`;
    this.set({ party: `${text}${demon.label}\n` });
  }

  // The party without its line `number` (from 1), as the analysis numbers them.
  removePartyLine(number) {
    const lines = this.party.split("\n");
    lines.splice(number - 1, 1);
    this.set({ party: lines.join("\n") });
  }

  // The party kept from now on as it changes, or not; false where the
  // browser refuses storage (full, blocked, a sandboxed frame).
  keepParty() {
    const kept = Store.withStorage((storage) => storage.setItem(kPartyKey, this.party));
    this.keeping = kept ? "yes" : "no";
    return kept;
  }

  forgetParty() {
    this.keeping = "no";
    return Store.withStorage((storage) => storage.removeItem(kPartyKey));
  }

  declineKeeping() {
    this.keeping = "no";
    Store.withStorage((storage) => storage.setItem(kDeclinedKey, "1"), "sessionStorage");
  }

  // The kept party, where nothing is typed yet and the browser lets the page
  // read it; a party kept is the player's word that it is kept as it changes.
  restoreParty() {
    Store.withStorage((storage) => {
      const kept = storage.getItem(kPartyKey);
      this.namedParties = Store.namedPartiesIn(storage);
      if (kept !== null && this.keeping === "ask") this.keeping = "yes";
      Store.withStorage((session) => {
        if (this.keeping === "ask" && session.getItem(kDeclinedKey) !== null) this.keeping = "no";
      }, "sessionStorage");
      if (this.party === "" && kept !== null) this.set({ party: kept, namedParties: this.namedParties }, { elsewhere: true });
      else this.set({ namedParties: this.namedParties });
    });
  }

  // The party kept under a name, replacing one of the same name.
  keepNamed(name) {
    return this.changeNamed((parties) => {
      parties[name] = this.party;
    });
  }

  forgetNamed(name) {
    return this.changeNamed((parties) => {
      delete parties[name];
    });
  }

  openNamed(name) {
    if (typeof this.namedParties[name] === "string") this.set({ party: this.namedParties[name] });
  }

  // Read afresh before the change, so that another tab's parties stay.
  changeNamed(change) {
    const changed = Store.withStorage((storage) => {
      const parties = Store.namedPartiesIn(storage);
      change(parties);
      storage.setItem(kNamedPartiesKey, JSON.stringify(parties));
      this.namedParties = parties;
    });
    if (changed) this.set({ namedParties: this.namedParties });
    return changed;
  }

  // Another tab's change to what is kept: this tab follows it, and says so.
  followOtherTabs() {
    window.addEventListener("storage", (event) => {
      if (event.storageArea !== localStorage) return;
      if (event.key === kPartyKey || event.key === null) {
        if (this.keeping === "yes" && event.newValue !== null && event.newValue !== this.party)
          this.set({ party: event.newValue }, { elsewhere: true, otherTab: true });
      }
      if (event.key === kNamedPartiesKey || event.key === null)
        Store.withStorage((storage) => this.set({ namedParties: Store.namedPartiesIn(storage) }));
    });
  }

  // Parties by name, any name a player types ("__proto__", "constructor")
  // one like any other.
  static noParties() {
    return Object.create(null);
  }

  static namedPartiesIn(storage) {
    const parties = Store.noParties();
    try {
      const kept = JSON.parse(storage.getItem(kNamedPartiesKey) ?? "{}");
      if (kept && typeof kept === "object" && !Array.isArray(kept))
        for (const [name, party] of Object.entries(kept)) if (typeof party === "string") parties[name] = party;
    } catch {
      // What no version of the page wrote is no party.
    }
    return parties;
  }

  static withStorage(use, area = "localStorage") {
    try {
      use(window[area]);
      return true;
    } catch {
      return false;
    }
  }
}
