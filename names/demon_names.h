#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/roster.h"
#include "data/races.h"

// A lookup of a typed name: found, or not with the candidates to offer
// (several that it fits, or near ones).
template <class Found>
struct Match {
    bool found = false;
    Found value{};
    bool ambiguous = false;
    std::vector<Found> candidates;
};

// Typed text longer than this names no demon and is offered none.
inline constexpr std::size_t kLongestTypedName = 256;

// A demon's name or label, or a prefix of either that fits one demon only; a
// whole name or label wins over prefixes. Compared in matchingForm (utf8.h):
// full-width and half-width, either case, hiragana as katakana. Near
// spellings come back as candidates.
Match<DemonId> findDemon(std::string_view typed);

// Every demon whose name or label the typed text is, or starts, compared as
// findDemon compares them; in roster order. For lists filtered as one types:
// empty text fits every demon.
std::vector<DemonId> demonsFitting(std::string_view typed);

// A race name, or a prefix of one that fits one race only, compared as
// demon names are; never 合体不能, which marks the races that fuse into nothing.
Match<RaceId> findRace(std::string_view typed);
bool namesTheEndMarker(std::string_view typed);
