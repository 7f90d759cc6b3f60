#pragma once

#include <cstdint>

#include "data/races.h"

// The rules that both directions of fusion share: which recipe list a kind of
// fusion reads, and which level totals yield a given demon.

// The pair list (2 materials) or triple list (3) of a target race 0..34.
const RaceId* recipeListOf(int materials, RaceId target);

// Inclusive bounds of the material level total that yields exactly the demon
// in `slot` of the race; both are at least 0.
struct LevelBounds {
    std::int32_t sumMax;
    std::int32_t sumMin;
};
LevelBounds levelBoundsOf(int materials, int roster, RaceId race, int slot);
