#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "data/pair_recipes.h"

// Three-body fusion fuses the second and third materials first, by the pair
// table, and then the first material with that result by this step table: the
// pair table plus the steps that only three-body fusion reaches.

struct ThreeBodyOnlySteps {
    RaceId target;
    std::string_view pairs;  // first+second, as in the pair table
};

inline constexpr ThreeBodyOnlySteps kThreeBodyOnlySteps[] = {
    {0 /* 魔神 */, "1+19, 1+20, 2+20, 2+23, 3+23, 17+23, 1+24, 2+24, 3+27"},
    {1 /* 女神 */, "0+7, 0+8, 3+8, 3+17, 7+17, 12+17, 14+17, 0+18, 14+20, 17+20, 18+20, 3+24, 17+27"},
    {2 /* 破壊神 */, "0+4, 3+4, 3+10, 0+19, 3+21, 0+23, 1+23, 0+27, 4+27, 20+27"},
    {3 /* 地母神 */, "1+4, 1+12, 1+13, 0+14, 4+14, 7+14, 2+21, 14+24, 1+27, 7+27, 8+27, 23+27"},
    {4 /* 鬼神 */, "4+7"},
};

inline constexpr std::size_t kStepCapacity = 64;
using StepSet = RecipeSet<2, kStepCapacity>;

// The target's pair list with its three-body-only steps merged in, in the
// pair table's order.
constexpr StepSet threeBodyStepsOf(RaceId target) {
    StepSet steps;
    const PairSet pairs = pairsOf(target);
    for (std::size_t k = 0; k < pairs.count; ++k) steps.append(pairs.entries[k]);
    for (const ThreeBodyOnlySteps& extra : kThreeBodyOnlySteps) {
        if (extra.target != target) continue;
        const StepSet only = parseRecipes<2, kStepCapacity>(extra.pairs);
        for (std::size_t k = 0; k < only.count; ++k) steps.append(only.entries[k]);
    }
    for (std::size_t k = 1; k < steps.count; ++k)
        for (std::size_t at = k; at > 0 && bySecondThenFirst(steps.entries[at], steps.entries[at - 1]); --at)
            std::swap(steps.entries[at], steps.entries[at - 1]);
    return steps;
}

static_assert(eachPairInOneList(threeBodyStepsOf), "a step fuses into one race only");
