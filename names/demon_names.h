#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/forward_fusion.h"
#include "data/races.h"

// The command line reads the roster the window uses by default.
inline constexpr int kRoster = 0;

// A demon as the analysis names it: its race and slot.
using DemonRef = Material;

const char* labelOf(DemonRef demon);
int levelOf(DemonRef demon);
// The label without its "LV" and level: "トール" of "LV58トール".
std::string_view nameOf(DemonRef demon);
// A race's demons from the highest level down, and every demon race by race.
std::vector<DemonRef> demonsOf(RaceId race);
const std::vector<DemonRef>& allDemons();

// A lookup of a typed name: found, or not with the candidates to offer
// (several that it fits, or near ones).
template <class Found>
struct Match {
    bool found = false;
    Found value{};
    bool ambiguous = false;
    std::vector<Found> candidates;
};

// A demon's name or label, or a prefix of either that fits one demon only; a
// whole name or label wins over prefixes. Compared in matchingForm (utf8.h):
// full-width and half-width, either case, hiragana as katakana. Near
// spellings come back as candidates.
Match<DemonRef> findDemon(std::string_view typed);

// A race name, or a prefix of one that fits one race only, compared as
// demon names are; never 合体不能, which marks the races that fuse into nothing.
Match<RaceId> findRace(std::string_view typed);
bool namesTheEndMarker(std::string_view typed);
