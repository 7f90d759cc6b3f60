#include "names/demon_names.h"

#include <algorithm>

#include "names/utf8.h"
#include "data/race_readings.h"
#include "data/roster.h"

namespace {

// A looser form for suggestions: kana that players write either way made
// one (ヴィ, ウィ, ヴイ and ビ; ヂ and ジ), long vowel marks dropped.
std::u32string looseForm(const std::u32string& form) {
    std::u32string loose;
    for (std::size_t at = 0; at < form.size(); ++at) {
        const char32_t point = form[at];
        if (point == U'ー') continue;
        const std::u32string_view small = U"ァィゥェォ", big = U"アイウエオ", plain = U"バビブベボ";
        const char32_t next = at + 1 < form.size() ? form[at + 1] : 0;
        // ヴィ written ウィ or ヴイ, as ビ.
        if (point == U'ヴ' || (point == U'ウ' && small.find(next) != std::u32string_view::npos)) {
            std::size_t vowel = small.find(next);
            if (vowel == std::u32string_view::npos && point == U'ヴ') vowel = big.find(next);
            loose += vowel == std::u32string_view::npos ? U'ブ' : plain[vowel];
            if (vowel != std::u32string_view::npos) ++at;
        } else if (point == U'ヂ') {
            loose += U'ジ';
        } else if (point == U'ヅ') {
            loose += U'ズ';
        } else if (point == U'ヲ') {
            loose += U'オ';
        } else {
            loose += point;
        }
    }
    return loose;
}

bool startsWith(const std::u32string& text, const std::u32string& prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

// Edits (insert, delete, replace) between two short texts.
std::size_t editDistance(const std::u32string& a, const std::u32string& b) {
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

// Near: holds the typed text, or is a typing slip or two away from it; both
// in their loose forms. One character is too little to guess a name from:
// it is a slip from every name of two that holds it.
bool isNear(const std::u32string& typed, const std::u32string& name) {
    if (typed.size() < 2) return false;
    if (typed == name || name.find(typed) != std::u32string::npos) return true;
    const std::size_t allowed = typed.size() >= 6 ? 2 : 1;
    const std::size_t longer = std::max(typed.size(), name.size());
    const std::size_t shorter = std::min(typed.size(), name.size());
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
    return fits.size() == 1 ? found(fits.front()) : notFound(std::move(fits), true);
}

}  // namespace

namespace {

// Each demon's name and label in the forms they are compared in, made once:
// a party of many names typed loosely compares every one with each.
struct DemonForms {
    std::u32string name, label;
    std::u32string looseName, looseLabel;
};

const std::vector<DemonForms>& demonForms() {
    static const std::vector<DemonForms> forms = [] {
        std::vector<DemonForms> made;
        for (const DemonId demon : allDemons()) {
            const std::u32string name = matchingForm(nameOf(demon));
            const std::u32string label = matchingForm(labelOf(demon));
            made.push_back({name, label, looseForm(name), looseForm(label)});
        }
        return made;
    }();
    return forms;
}

}  // namespace

Match<DemonId> findDemon(std::string_view typed) {
    // Far longer than any name: a paste by mistake, which names no one and
    // is compared with nothing.
    if (typed.size() > kLongestTypedName) return {};
    // A name or label typed exactly needs no normalising of every other.
    std::vector<DemonId> exact;
    for (const DemonId demon : allDemons())
        if (typed == nameOf(demon) || typed == labelOf(demon)) exact.push_back(demon);
    if (exact.size() == 1) return found(exact.front());
    const std::u32string wanted = matchingForm(typed);
    if (wanted.empty()) return {};
    const std::u32string looseWanted = looseForm(wanted);
    std::vector<DemonId> whole;
    std::vector<DemonId> prefixed;
    std::vector<DemonId> near;
    for (std::size_t at = 0; at < allDemons().size(); ++at) {
        const DemonId demon = allDemons()[at];
        const DemonForms& forms = demonForms()[at];
        if (wanted == forms.name || wanted == forms.label) whole.push_back(demon);
        else if (startsWith(forms.name, wanted) || startsWith(forms.label, wanted)) prefixed.push_back(demon);
        else if (isNear(looseWanted, forms.looseName) || isNear(looseWanted, forms.looseLabel)) near.push_back(demon);
    }
    if (!whole.empty()) return oneOf(whole);
    if (!prefixed.empty()) return oneOf(prefixed);
    return notFound(near, false);
}

std::vector<DemonId> demonsFitting(std::string_view typed) {
    if (typed.size() > kLongestTypedName) return {};
    const std::u32string wanted = matchingForm(typed);
    std::vector<DemonId> fits;
    for (std::size_t at = 0; at < allDemons().size(); ++at)
        if (startsWith(demonForms()[at].name, wanted) || startsWith(demonForms()[at].label, wanted)) fits.push_back(allDemons()[at]);
    return fits;
}

Match<RaceId> findRace(std::string_view typed) {
    const std::u32string wanted = matchingForm(typed);
    if (wanted.empty()) return {};
    std::vector<RaceId> prefixed;
    std::vector<RaceId> near;
    // 合体不能 ends recipe lists and names no race of demons.
    for (RaceId race = 0; race < kRaceEnd; ++race) {
        const std::u32string name = matchingForm(RaceNames[race]);
        const std::u32string reading = matchingForm(RaceReadings[race]);
        if (wanted == name || wanted == reading) return found(race);
        if (startsWith(name, wanted) || startsWith(reading, wanted)) prefixed.push_back(race);
        else if (isNear(looseForm(wanted), looseForm(name)) || isNear(looseForm(wanted), looseForm(reading))) near.push_back(race);
    }
    if (!prefixed.empty()) return oneOf(prefixed);
    return notFound(near, false);
}

bool namesTheEndMarker(std::string_view typed) {
    const std::u32string wanted = matchingForm(typed);
    return wanted == matchingForm(RaceNames[kRaceEnd]) || wanted == matchingForm(RaceReadings[kRaceEnd]);
}
