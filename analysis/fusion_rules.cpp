/*
 * Looks up a race's recipe lists and works out which material level totals yield a given demon; a
 * list comes without its length, so read it only up to the matching count.
 */
#include "analysis/fusion_rules.h"

#include <algorithm>

#include "data/pair_recipes.h"
#include "data/triple_recipes.h"

namespace {

std::int32_t atLeastZero(std::int32_t value) { return value < 0 ? 0 : value; }

}  // namespace

const RaceId* pairRecipeList(RaceId target) { return kPairRecipes[target].data(); }
int pairRecipeCount(RaceId target) { return kPairCounts[target]; }
const RaceId* tripleRecipeList(RaceId target) { return kTripleRecipes[target].data(); }
int tripleRecipeCount(RaceId target) { return kTripleCounts[target]; }

// For a pair, with the demon at level 30 and the next at 20, the totals run from 2 × 20 − 4 = 36
// to 2 × 30 − 5 = 55.
LevelBounds levelBoundsOf(const FusionKind& kind, int roster, RaceId race, int slot) {
    // sumMax = n × level − (2: 5, 3: 10); sumMin = n × next level − (2: 4, 3: 9).
    // The next slot is the empty one, level 0, when the demon is the race's last.
    return {atLeastZero(highestTotalFor(kind, levelAt(roster, race, slot))),
            atLeastZero(highestTotalFor(kind, levelAt(roster, race, slot + 1)) + 1)};
}

std::int32_t lowestTotalOf(const FusionKind& kind) {
    static const std::int32_t lowestLevel = [] {
        std::int32_t lowest = kMaxLevel;
        for (RaceId race = 0; race < kTargetRaceCount; ++race) {
            const RaceDemons& demons = demonsAt(kDefaultRoster, race);
            // Levels fall as slots rise, so the last slot holds the race's lowest; an empty race
            // has no such slot.
            if (demons.count > 0) lowest = std::min(lowest, demons.levels[demons.count - 1]);
        }
        return lowest;
    }();
    return kind.materials * lowestLevel;
}
