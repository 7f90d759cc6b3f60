// The verdict of every demon and kind against its own expansion.
#include "analysis/demon_recipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "analysis/fusion_rules.h"
#include "analysis/no_plan_hint.h"
#include "data/demon_printing.h"
#include "data/roster.h"

namespace {

}  // namespace

void PrintTo(Verdict verdict, std::ostream* out) {
    constexpr const char* kNames[] = {"made", "not fused", "no recipes", "level too low", "no demon combination"};
    *out << kNames[static_cast<int>(verdict)];
}

namespace {

bool anyDemons(const KindReport& kind) {
    return std::any_of(kind.combinations.begin(), kind.combinations.end(),
                       [](const RaceCombination& combination) { return !combination.demons.empty(); });
}

// "Made" exactly where some demon combination exists; every race combination
// the window lists is in the answer whatever the verdict; and a plan says no
// fusion makes a demon exactly where neither kind does.
TEST(DemonRecipes, MadeExactlyWhereADemonCombinationExists) {
    for (const DemonId demon : allDemons()) {
        SCOPED_TRACE(labelOf(demon));
        bool madeByEither = false;
        for (const FusionKind* fusion : kFusionKinds) {
            SCOPED_TRACE(fusion->materials);
            const KindReport kind = recipesOf(demon, *fusion);
            EXPECT_EQ(kind.fusion, fusion);
            EXPECT_EQ(kind.verdict, verdictOf(demon, *fusion));
            EXPECT_EQ(kind.verdict == Verdict::Made, anyDemons(kind));
            const bool hasRecipes = kind.verdict != Verdict::NotFused && kind.verdict != Verdict::NoRecipes;
            EXPECT_EQ(kind.combinations.size(), hasRecipes ? static_cast<std::size_t>(fusion->recipeCount(demon.race)) : 0u);
            madeByEither = madeByEither || kind.verdict == Verdict::Made;
        }
        PlanRequest request;
        request.target = demon;
        request.party = {demonAtIndex(demonIndexOf(demon) == 0 ? 1 : 0)};
        EXPECT_EQ(answerPlan(request).hint.madeByNoFusion, !madeByEither);
    }
}

// The demons whose races fuse but whose levels no demons reach, kept here as
// a second copy of what the tables give.
TEST(DemonRecipes, NamedVerdicts) {
    struct Case {
        std::string_view label;
        Verdict two;
        Verdict three;
        std::size_t twoCombinations;
    };
    const Case cases[] = {
        {"LV99ルシファー", Verdict::NoDemonCombination, Verdict::NoDemonCombination, 0},
        {"LV7ヘルハウンド", Verdict::NoDemonCombination, Verdict::NoDemonCombination, 0},
        {"LV4グレムリン", Verdict::NoDemonCombination, Verdict::LevelTooLow, 0},
        {"LV4ガキ", Verdict::NoDemonCombination, Verdict::LevelTooLow, 0},
        {"LV9ジャックランタン", Verdict::NoDemonCombination, Verdict::Made, 0},
        {"LV6カブソ", Verdict::Made, Verdict::NoDemonCombination, 0},
        {"LV3ピクシー", Verdict::LevelTooLow, Verdict::LevelTooLow, 9},
        {"LV58トール", Verdict::Made, Verdict::Made, 14},
    };
    for (const Case& c : cases) {
        const auto demon = std::find_if(allDemons().begin(), allDemons().end(), [&](DemonId d) { return c.label == labelOf(d); });
        ASSERT_NE(demon, allDemons().end()) << c.label;
        SCOPED_TRACE(c.label);
        EXPECT_EQ(verdictOf(*demon, kTwoBody), c.two);
        EXPECT_EQ(verdictOf(*demon, kThreeBody), c.three);
        if (c.twoCombinations > 0) {
            EXPECT_EQ(recipesOf(*demon, kTwoBody).combinations.size(), c.twoCombinations);
        }
    }
}

}  // namespace
