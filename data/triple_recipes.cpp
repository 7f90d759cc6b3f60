#include "data/triple_recipes.h"

#include "data/three_body_steps.h"

namespace {

inline constexpr std::size_t kTripleCapacity = kTripleListInts / 3;
using TripleSet = RecipeSet<3, kTripleCapacity>;

// Triple (a, b, c) fuses b+c into m by the pair table, then a with m by the
// step table. Collected step by step, both ways round: a = first and m = second,
// then a = second and m = first; within each in the order of m's pairs.
constexpr TripleSet triplesOf(RaceId target) {
    TripleSet triples;
    const StepSet steps = threeBodyStepsOf(target);
    for (std::size_t k = 0; k < steps.count; ++k) {
        const Recipe<2> step = steps.entries[k];
        for (int side = 0; side < 2; ++side) {
            const RaceId first = step[side];
            const PairSet middles = pairsOf(step[1 - side]);
            for (std::size_t p = 0; p < middles.count; ++p)
                if (middles.entries[p][0] > first)
                    triples.append({first, middles.entries[p][0], middles.entries[p][1]});
        }
    }
    return triples;
}

constexpr TripleRecipeTable generateTripleTable() {
    TripleRecipeTable table{};
    for (RaceId target = 0; target < kTargetRaceCount; ++target)
        table[target] = encodeRecipes<kTripleListInts>(triplesOf(target));
    return table;
}

}  // namespace

// Constant-initialised: the table is in the image, nothing runs at start-up.
constexpr TripleRecipeTable kTripleRecipes = generateTripleTable();

constexpr std::array<int, kTargetRaceCount> kTripleCounts = [] {
    std::array<int, kTargetRaceCount> counts{};
    for (RaceId target = 0; target < kTargetRaceCount; ++target) counts[target] = recipeCount(kTripleRecipes[target].data(), 3);
    return counts;
}();
