#include "analysis/race_materials.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <utility>
#include <vector>

#include "analysis/demon_recipes.h"
#include "analysis/fusion_kind.h"
#include "data/roster.h"

namespace {

// What each race is a material for, read the other way: from every demon's
// recipes, both kinds, the races of the materials of each of their rows.
std::set<std::pair<RaceId, DemonId>> materialRacesOfEveryRecipe() {
    std::set<std::pair<RaceId, DemonId>> found;
    for (const DemonId demon : allDemons())
        for (const FusionKind* kind : kFusionKinds)
            for (const RaceCombination& combination : recipesOf(demon, *kind).combinations)
                for (const DemonCombination& row : combination.demons)
                    for (std::size_t k = 0; k < row.size(); ++k) found.insert({row[k].race, demon});
    return found;
}

TEST(RaceMaterials, EveryRaceIsAMaterialForExactlyTheDemonsWhoseRecipesUseIt) {
    const std::set<std::pair<RaceId, DemonId>> recipes = materialRacesOfEveryRecipe();
    for (RaceId race = 0; race < kRaceCount; ++race) {
        std::vector<DemonId> expected;
        for (const DemonId demon : allDemons())
            if (recipes.contains({race, demon})) expected.push_back(demon);
        EXPECT_EQ(demonsMadeWithRace(0, race), expected) << RaceNames[race];
    }
}

// The ends of the race numbering: 精霊 is a material of no recipe and
// 合体不能 has no demons; the first target race is a material of many.
TEST(RaceMaterials, ARaceNoRecipeNamesIsAMaterialForNothing) {
    EXPECT_TRUE(demonsMadeWithRace(0, 35).empty());
    EXPECT_TRUE(demonsMadeWithRace(0, kRaceEnd).empty());
    EXPECT_FALSE(demonsMadeWithRace(0, 0).empty());
    EXPECT_EQ(demonsMadeWithRace(0, 4), demonsMadeWithRace(1, 4));
}

}  // namespace
