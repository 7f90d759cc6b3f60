#pragma once

#include <compare>
#include <optional>
#include <span>
#include <vector>

#include "data/races.h"

// Forward fusion, materials to result: the inverse of the analysis, by the
// same recipe lists and level bounds.

struct Material {
    RaceId race;
    int slot;
    auto operator<=>(const Material&) const = default;
};

struct FusionOutcome {
    std::optional<RaceId> race;  // none: the materials' races make nothing
    std::optional<int> slot;     // none: no demon of the race has the level total in range
};

// Two materials of different races, or three of three different races; any
// other count or a repeated race makes nothing.
FusionOutcome fuse(int roster, std::span<const Material> materials);

// What a demon makes with each other demon by two-body fusion: every
// partner whose pair makes a demon, in roster order (race, then slot).
struct Partnership {
    Material partner;
    Material result;
};
std::vector<Partnership> partnersOf(int roster, Material material);
