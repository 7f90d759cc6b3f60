/*
 * Turns typed text into a demon or a race, and a demon reference into its label, name and fusion
 * level, all read from the roster. Typed text and roster names pass through the same folding
 * before they are compared, so spelling variants meet in one form. A lookup returns either a found
 * value or a list of candidates, and text that is merely near a name is only suggested, not
 * accepted.
 */
#include "cli/demon_names.h"

#include <algorithm>

#include "cli/utf8.h"
#include "data/roster.h"

namespace {

// Text that cannot be decoded as UTF-8 is handled as empty text.
std::u32string folded(std::string_view text) { return foldForMatching(decodeUtf8(text).value_or(U"")); }

bool startsWith(const std::u32string& text, const std::u32string& prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

// Edits (insert, delete, replace) between two short texts.
std::size_t editDistance(const std::u32string& a, const std::u32string& b) {
    // One row is enough: after round i, row[j] is the distance between the first i characters of a
    // and the first j of b. The old value is saved in diagonal before it is overwritten, because
    // the next column needs it. トオル against トール differs in one character and gives 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Near: holds the typed text, or is a typing slip or two away from it.
bool isNear(const std::u32string& typed, const std::u32string& name) {
    // A single typed character does not count as contained, since it would suggest far too many
    // names.
    if (typed.size() >= 2 && name.find(typed) != std::u32string::npos) return true;
    const std::size_t allowed = typed.size() >= 6 ? 2 : 1;
    const std::size_t longer = std::max(typed.size(), name.size());
    const std::size_t shorter = std::min(typed.size(), name.size());
    // The difference in length is a lower bound on the distance, so hopeless pairs are dropped
    // before the costly step. The cap of 64 bounds the work for long input.
    return longer - shorter <= allowed && longer <= 64 && editDistance(typed, name) <= allowed;
}

template <class Found>
Match<Found> notFound(std::vector<Found> candidates, bool ambiguous) {
    Match<Found> match;
    match.ambiguous = ambiguous;
    match.candidates = std::move(candidates);
    return match;
}

template <class Found>
Match<Found> found(Found value) {
    Match<Found> match;
    match.found = true;
    match.value = value;
    return match;
}

// Several that fit make the typed text ambiguous.
template <class Found>
Match<Found> oneOf(std::vector<Found> fits) {
    // Callers pass a list that is not empty; an empty one would be reported as ambiguous with no
    // candidates.
    return fits.size() == 1 ? found(fits.front()) : notFound(std::move(fits), true);
}

}  // namespace

const char* labelOf(DemonRef demon) { return labelAt(kRoster, demon.race, demon.slot); }

int levelOf(DemonRef demon) { return levelAt(kRoster, demon.race, demon.slot); }

std::string_view nameOf(DemonRef demon) {
    std::string_view label = labelOf(demon);
    // Skips the two letters "LV", then the digits: "LV58トール" leaves "トール".
    std::size_t start = 2;
    while (start < label.size() && label[start] >= '0' && label[start] <= '9') ++start;
    return label.substr(start);
}

std::vector<DemonRef> demonsOf(RaceId race) {
    std::vector<DemonRef> demons;
    forEachDemon(kRoster, race, [&](int slot) { demons.push_back({race, slot}); });
    return demons;
}

const std::vector<DemonRef>& allDemons() {
    // Built once, on the first call, so the returned reference stays valid. The order is by race
    // and then by slot, and candidate lists inherit it.
    static const std::vector<DemonRef> demons = [] {
        std::vector<DemonRef> all;
        for (RaceId race = 0; race < kRaceCount; ++race) {
            const std::vector<DemonRef> ofRace = demonsOf(race);
            all.insert(all.end(), ofRace.begin(), ofRace.end());
        }
        return all;
    }();
    return demons;
}

Match<DemonRef> findDemon(std::string_view typed) {
    const std::u32string wanted = folded(typed);
    // Empty text is a prefix of every name and would otherwise fit the whole roster.
    if (wanted.empty()) return {};
    std::vector<DemonRef> whole;
    std::vector<DemonRef> prefixed;
    std::vector<DemonRef> near;
    for (const DemonRef demon : allDemons()) {
        const std::u32string name = folded(nameOf(demon));
        const std::u32string label = folded(labelOf(demon));
        if (wanted == name || wanted == label) whole.push_back(demon);
        else if (startsWith(name, wanted) || startsWith(label, wanted)) prefixed.push_back(demon);
        else if (isNear(wanted, name)) near.push_back(demon);
    }
    // A whole match wins over prefixes, so ゾンビ finds that demon although ゾンビアーミー starts the same
    // way.
    if (!whole.empty()) return oneOf(whole);
    if (!prefixed.empty()) return oneOf(prefixed);
    return notFound(near, false);
}

Match<RaceId> findRace(std::string_view typed) {
    const std::u32string wanted = folded(typed);
    std::vector<RaceId> near;
    for (RaceId race = 0; race < kRaceCount; ++race) {
        const std::u32string name = folded(RaceNames[race]);
        if (wanted == name) return found(race);
        // Unlike a demon, a race is not accepted by a unique prefix; the prefix only makes it a
        // candidate.
        if (!wanted.empty() && (isNear(wanted, name) || startsWith(name, wanted))) near.push_back(race);
    }
    return notFound(near, false);
}
