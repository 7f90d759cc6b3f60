#pragma once

#include <cstdint>

#include "analysis/fusion_kind.h"
#include "data/races.h"
#include "data/roster.h"

// The rules that both directions of fusion share: which level totals of a
// kind of fusion yield a given demon (the recipe lists it reads are the
// kind's own, in fusion_kind.h).

// The level total up to which materials of the kind yield a demon of `level`
// (before the bound is raised to 0); the total from which they yield it is
// one more than the same figure for the next demon down.
constexpr std::int32_t highestTotalFor(const FusionKind& kind, std::int32_t level) {
    return kind.materials * level - kind.boundsOffset;
}

// Inclusive bounds of the material level total that yields exactly the demon
// in `slot` of the race; both are at least 0.
struct LevelBounds {
    std::int32_t sumMax;
    std::int32_t sumMin;
};
LevelBounds levelBoundsOf(const FusionKind& kind, int roster, RaceId race, int slot);

// The least level total that materials of the kind can have: that many of the
// lowest demon of any race that is a material.
std::int32_t lowestTotalOf(const FusionKind& kind);

// No bound is larger: three materials at the highest level.
inline constexpr std::int32_t kLargestBound = highestTotalFor(kThreeBody, kMaxLevel);
