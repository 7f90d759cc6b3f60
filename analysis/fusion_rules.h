#pragma once

#include <cstdint>

#include "data/races.h"
#include "data/roster.h"

// The rules that both directions of fusion share: which recipe list a kind of
// fusion reads, and which level totals yield a given demon.

// The pair list (2 materials) or triple list (3) of a target race 0..34.
const RaceId* recipeListOf(int materials, RaceId target);
// Its entries up to the end marker.
int recipeCountOf(int materials, RaceId target);

// The level total up to which `materials` materials yield a demon of `level`
// (before the bound is raised to 0); the total from which they yield it is
// one more than the same figure for the next demon down.
constexpr std::int32_t highestTotalFor(int materials, std::int32_t level) {
    return materials * level - (materials == 2 ? 5 : 10);
}

// Inclusive bounds of the material level total that yields exactly the demon
// in `slot` of the race; both are at least 0.
struct LevelBounds {
    std::int32_t sumMax;
    std::int32_t sumMin;
};
LevelBounds levelBoundsOf(int materials, int roster, RaceId race, int slot);

// The least level total that `materials` materials can have: that many of the
// lowest demon of any race that is a material.
std::int32_t lowestTotalOf(int materials);

// No bound is larger: three materials at the highest level.
inline constexpr std::int32_t kLargestBound = highestTotalFor(3, kMaxLevel);
