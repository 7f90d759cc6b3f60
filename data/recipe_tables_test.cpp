/*
 * Checks the pair and triple recipe tables against fixed counts, against recipes spelled out as
 * text, and against the layout rules of the stored lists. Flat lists are read back by stored,
 * texts go through parseRecipes by way of written, and both give vectors of recipes, so a
 * comparison covers order as well as content. The layout checks find the marker with recipeCount
 * and look at the raw integers behind it. The last test feeds the parser texts it has to refuse.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "data/pair_recipes.h"
#include "data/triple_recipes.h"

namespace {

// Looks for kRaceEnd only where a recipe would start, and nothing but that marker stops the walk.
// With Arity 3, recipe 2 is read from integers 6, 7 and 8.
template <int Arity>
std::vector<Recipe<Arity>> stored(const RaceId* list) {
    std::vector<Recipe<Arity>> recipes;
    for (int k = 0; list[k * Arity] != kRaceEnd; ++k) {
        Recipe<Arity> recipe;
        for (int material = 0; material < Arity; ++material) recipe[material] = list[k * Arity + material];
        recipes.push_back(recipe);
    }
    return recipes;
}

// The capacity of 300 leaves room for the longest list expected here, 249 triples; a longer text
// throws. Only the first count entries are copied, since those behind them are zero recipes.
template <int Arity>
std::vector<Recipe<Arity>> written(std::string_view text) {
    const auto set = parseRecipes<Arity, 300>(text);
    return {set.entries.begin(), set.entries.begin() + set.count};
}

std::vector<Recipe<2>> pairList(RaceId target) { return stored<2>(kPairRecipes[target].data()); }
std::vector<Recipe<3>> tripleList(RaceId target) { return stored<3>(kTripleRecipes[target].data()); }

// After the marker entry (kRaceEnd, 0, ...) the array holds only zeros.
template <std::size_t Ints>
void expectMarkerThenZeros(const std::array<RaceId, Ints>& list, int arity, RaceId target) {
    const std::size_t marker = recipeCount(list.data(), arity) * arity;
    // The whole marker entry has to fit: after 28 pairs it starts at integer 56 and needs 58
    // integers.
    ASSERT_LE(marker + arity, Ints) << "race " << target;
    EXPECT_EQ(list[marker], kRaceEnd) << "race " << target;
    // ASSERT leaves this helper at the first stray value, so a bad list reports once and the
    // caller goes on to the next race.
    for (std::size_t at = marker + 1; at < Ints; ++at) ASSERT_EQ(list[at], 0) << "race " << target << " at " << at;
}

template <class Table>
void expectCounts(const Table& table, int arity, const int (&counts)[kTargetRaceCount], int total) {
    int all = 0;
    for (RaceId target = 0; target < kTargetRaceCount; ++target) {
        EXPECT_EQ(recipeCount(table[target].data(), arity), counts[target]) << "race " << target;
        all += recipeCount(table[target].data(), arity);
    }
    // The sum comes from the table rather than from counts, so the total is a second, separately
    // written figure.
    EXPECT_EQ(all, total);
}

TEST(PairRecipes, CountsPerTargetRace) {
    const int counts[kTargetRaceCount] = {0,  0,  0,  0,  14, 8,  5,  14, 16, 9, 17, 7,  9,  17, 16, 28, 23, 6,
                                          6,  13, 9,  7,  15, 10, 8,  10, 15, 15, 13, 23, 4,  9,  16, 24, 12};
    expectCounts(kPairRecipes, 2, counts, 398);
}

TEST(PairRecipes, ListsEndInAMarkerWithZeroCompanions) {
    for (RaceId target = 0; target < kTargetRaceCount; ++target) expectMarkerThenZeros(kPairRecipes[target], 2, target);
    // A marker in the very first integer is an empty list: no pair fuses into races 0 to 3.
    for (RaceId target = 0; target <= 3; ++target) EXPECT_EQ(kPairRecipes[target][0], kRaceEnd);
}

TEST(PairRecipes, LongestListIsThatOfTheEvilOgres) {
    const auto pairs = pairList(15);
    ASSERT_EQ(pairs.size(), 28u);
    EXPECT_EQ(pairs.back(), (Recipe<2>{29, 33}));
    // Pairs are ordered by their second race, then by their first, which is why 13+17 stands
    // before 7+24.
    EXPECT_EQ(pairList(4), written<2>("0+12, 0+13, 2+13, 3+13, 7+13, 13+17, 7+24, 13+27, 14+27, 24+27, 12+28, 23+28, 27+28, 0+30"));
}

TEST(TripleRecipes, CountsPerTargetRace) {
    const int counts[kTargetRaceCount] = {65,  79,  89,  117, 115, 37, 54, 88,  112, 76,  126, 73, 43,  152, 149, 226, 247, 46,
                                          24,  71,  32,  39,  97,  72, 20, 55,  136, 114, 122, 125, 31, 68,  110, 249, 45};
    expectCounts(kTripleRecipes, 3, counts, 3304);
}

TEST(TripleRecipes, WholeListsInStoredOrder) {
    EXPECT_EQ(tripleList(18), written<3>("7+8+12, 7+12+21, 7+18+21, 7+8+30, 9+20+23, 9+23+24, 9+21+27, 9+17+30, "
                                         "9+18+30, 17+18+21, 9+16+18, 9+10+20, 9+16+21, 9+21+22, 9+18+25, 9+13+28, "
                                         "17+21+22, 17+18+25, 9+14+18, 9+17+18, 9+14+21, 9+17+21, 9+21+23, 9+21+24"));
    EXPECT_EQ(tripleList(24), written<3>("19+20+24, 7+10+12, 7+9+22, 7+10+23, 7+9+24, 7+13+24, 7+19+24, 7+8+26, "
                                         "7+9+26, 7+20+30, 7+24+30, 9+10+12, 9+10+23, 9+13+24, 9+19+24, 9+20+30, "
                                         "9+24+30, 20+24+30, 23+24+30, 18+21+26"));
}

TEST(TripleRecipes, ListOfTheGodsBeginsAsShipped) {
    const auto triples = tripleList(0);
    // The third race drops from 28 back to 18 at the last triple because a new step begins: the
    // triples up to 1+13+28 come from step 1+19, and 1+7+18 from step 1+20.
    const auto begins = written<3>("1+9+13, 1+8+18, 1+16+18, 1+4+20, 1+10+20, 1+8+21, 1+9+21, 1+16+21, 1+21+22, "
                                   "1+18+25, 1+13+28, 1+7+18");
    // Has to stop the test on a shorter list, or the range built below would run past its end.
    ASSERT_GE(triples.size(), begins.size());
    EXPECT_EQ(std::vector<Recipe<3>>(triples.begin(), triples.begin() + begins.size()), begins);
}

TEST(TripleRecipes, EveryTripleIsAscendingTargetRacesInOneListOnly) {
    // Shared by all targets, so a triple repeated within one list fails just like one found in
    // two. As races must ascend, the same materials cannot slip by in another order.
    std::set<Recipe<3>> seen;
    for (RaceId target = 0; target < kTargetRaceCount; ++target) {
        expectMarkerThenZeros(kTripleRecipes[target], 3, target);
        for (const Recipe<3>& triple : tripleList(target)) {
            EXPECT_TRUE(0 <= triple[0] && triple[0] < triple[1] && triple[1] < triple[2] && triple[2] < kTargetRaceCount)
                << triple[0] << "+" << triple[1] << "+" << triple[2];
            EXPECT_TRUE(seen.insert(triple).second) << triple[0] << "+" << triple[1] << "+" << triple[2];
        }
    }
}

TEST(TripleRecipes, MarkerReadsAsATripleOfEndAndZeros) {
    const RaceId* list = kTripleRecipes[33].data();
    const int marker = recipeCount(list, 3) * 3;
    EXPECT_EQ(marker, 249 * 3);
    EXPECT_EQ((Recipe<3>{list[marker], list[marker + 1], list[marker + 2]}), (Recipe<3>{kRaceEnd, 0, 0}));
}

TEST(RecipeText, RejectsWhatTheTablesMustNotHold) {
    // In turn: equal races, descending races, race 35, a missing second race, nothing after the
    // comma, no plus sign, and a third material in a pair. The parser runs at run time here, so
    // its throws can be caught; the extra parentheses keep the macro from splitting at the
    // template's comma.
    for (const char* text : {"12+12", "13+12", "0+35", "1+", "1+2,", "1 2", "1+2+3"})
        EXPECT_ANY_THROW((parseRecipes<2, 4>(text))) << text;
    // The text is well formed, but its second pair exceeds the capacity of 1.
    EXPECT_ANY_THROW((parseRecipes<2, 1>("1+2, 3+4")));
}

}  // namespace
