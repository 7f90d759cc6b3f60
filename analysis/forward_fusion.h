#pragma once

#include <compare>
#include <cstdint>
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

// fuse()'s two steps, for searches that fuse hundreds of thousands of times:
// the race that materials of these races make, in any order (kRaceEnd for
// none), and the slot of that race whose level bounds hold the materials'
// level total (kNoSlot for none).
inline constexpr int kNoSlot = -1;
RaceId fusedRace(RaceId a, RaceId b);
RaceId fusedRace(RaceId a, RaceId b, RaceId c);
int fusedSlot(int roster, int materials, RaceId race, std::int32_t total);

// What a demon makes with each other demon by two-body fusion: every
// partner whose pair makes a demon, in roster order (race, then slot).
struct Partnership {
    Material partner;
    Material result;
};
std::vector<Partnership> partnersOf(int roster, Material material);
