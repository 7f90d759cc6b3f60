/*
 * Holds the two-body fusion pairs as readable text and turns them into a flat integer table while
 * compiling. pairsOf parses one target's text; the assertions check the parsed lists, and
 * encodePairTable packs the same lists into kPairRecipes. kPairCounts is then counted from the
 * packed table. An edit belongs in the text alone, since everything after it is derived, and one
 * that breaks the ordering stops the build.
 */
#pragma once

#include <array>
#include <string_view>

#include "data/recipe_list.h"

// Two-body fusion: per target race, the race pairs (first+second) that fuse into it.
inline constexpr std::size_t kPairListInts = 60;
using PairRecipeList = std::array<RaceId, kPairListInts>;
using PairRecipeTable = std::array<PairRecipeList, kTargetRaceCount>;
// Two ints a pair, so 30 pairs at most. The longest list, that of 邪鬼, has 28 pairs and fills 56 of
// the 60 ints; a list that outgrows the room needs a larger kPairListInts.
inline constexpr std::size_t kPairCapacity = kPairListInts / 2;

// The position in the array is the target's race id, and the numbers in the text are race ids too:
// "0+12" under 鬼神 is 魔神 with 地霊. The lower id comes first in each pair, and a new pair goes where
// the ordering below puts it, not at the end.
inline constexpr std::string_view kPairRecipeText[kTargetRaceCount] = {
    /*  0 魔神 */ "",
    /*  1 女神 */ "",
    /*  2 破壊神 */ "",
    /*  3 地母神 */ "",
    /*  4 鬼神 */ "0+12, 0+13, 2+13, 3+13, 7+13, 13+17, 7+24, 13+27, 14+27, 24+27, 12+28, 23+28, 27+28, 0+30",
    /*  5 邪神 */ "2+17, 11+18, 2+19, 11+19, 2+27, 12+27, 25+29, 26+29",
    /*  6 死神 */ "5+11, 6+11, 5+32, 6+32, 11+32",
    /*  7 幻魔 */ "1+8, 4+8, 8+10, 0+17, 1+17, 4+17, 2+18, 4+18, 3+20, 20+23, 23+24, 21+27, 17+30, 18+30",
    /*  8 妖魔 */ "3+7, 1+9, 4+9, 0+10, 9+10, 10+11, 10+17, 13+18, 12+20, 19+20, 10+21, 15+21, 24+25, 25+26, 9+30, 10+33",
    /*  9 妖精 */ "7+8, 1+10, 7+10, 8+12, 12+21, 18+21, 1+30, 7+30, 8+30",
    /* 10 夜魔 */ "0+9, 5+9, 6+9, 8+9, 8+11, 9+11, 9+12, 15+18, 4+19, 8+19, 13+20, 19+21, 18+22, 14+23, 14+25, 7+28, 18+33",
    /* 11 魔王 */ "2+4, 5+10, 6+10, 8+17, 3+19, 10+29, 22+29",
    /* 12 地霊 */ "13+14, 13+19, 4+28, 19+30, 27+30, 28+30, 8+31, 9+31, 14+31",
    /* 13 妖鬼 */ "5+8, 6+8, 2+9, 12+14, 8+15, 9+15, 12+18, 8+25, 12+25, 19+25, 21+25, 14+28, 12+30, 14+30, 9+32, 8+33, 21+33",
    /* 14 鬼女 */ "3+9, 2+10, 4+10, 3+12, 8+13, 12+13, 9+16, 10+16, 15+16, 10+19, 13+21, 19+22, 19+28, 21+28, 3+30, 13+32",
    /* 15 邪鬼 */ "5+12, 6+12, 5+13, 6+13, 10+13, 5+14, 6+14, 12+19, 12+22, 13+22, 22+25, 14+26, 22+28, 26+28, 13+29, 14+29, 28+29, 10+31, 12+31, 13+31, 21+31, 25+31, 5+33, 6+33, 9+33, 13+33, 25+33, 29+33",
    /* 16 幽鬼 */ "11+12, 11+13, 11+14, 10+15, 13+15, 14+15, 15+19, 14+22, 15+22, 15+29, 5+31, 6+31, 15+31, 8+32, 10+32, 14+32, 25+32, 11+33, 8+34, 9+34, 10+34, 15+34, 18+34",
    /* 17 大天使 */ "1+7, 1+18, 3+18, 0+20, 7+20, 7+23",
    /* 18 天使 */ "7+9, 9+17, 9+19, 17+19, 9+20, 20+21",
    /* 19 堕天使 */ "9+13, 8+18, 16+18, 4+20, 10+20, 0+21, 1+21, 8+21, 9+21, 16+21, 21+22, 18+25, 13+28",
    /* 20 霊鳥 */ "7+18, 14+18, 17+18, 7+21, 14+21, 17+21, 21+23, 21+24, 8+28",
    /* 21 妖鳥 */ "9+14, 9+18, 10+18, 7+19, 14+19, 18+19, 10+25",
    /* 22 凶鳥 */ "5+18, 6+18, 5+19, 6+19, 16+19, 4+21, 5+21, 6+21, 18+26, 11+28, 11+29, 18+29, 19+29, 21+29, 19+33",
    /* 23 神獣 */ "2+8, 0+24, 4+24, 17+24, 18+24, 20+24, 0+25, 1+25, 17+25, 9+27",
    /* 24 聖獣 */ "19+23, 7+25, 9+25, 20+25, 23+25, 25+27, 18+28, 25+28",
    /* 25 魔獣 */ "10+12, 9+22, 10+23, 9+24, 13+24, 19+24, 8+26, 9+26, 20+30, 24+30",
    /* 26 妖獣 */ "8+16, 5+22, 6+22, 8+22, 10+22, 10+24, 5+25, 6+25, 13+25, 15+25, 16+25, 5+29, 6+29, 21+30, 25+30",
    /* 27 龍神 */ "2+7, 2+12, 1+14, 4+23, 18+23, 2+25, 0+28, 1+28, 2+28, 3+28, 17+28, 20+28, 24+28, 2+30, 4+30",
    /* 28 龍王 */ "4+12, 4+13, 8+14, 8+20, 9+23, 13+23, 3+25, 4+25, 21+26, 10+27, 8+29, 9+29, 13+30",
    /* 29 邪龍 */ "2+14, 3+14, 10+14, 11+21, 11+22, 8+24, 11+25, 5+26, 6+26, 11+26, 19+26, 22+26, 18+27, 19+27, 5+28, 6+28, 10+28, 15+28, 16+28, 23+30, 18+31, 19+31, 28+32",
    /* 30 神樹 */ "7+12, 12+23, 12+24, 9+28",
    /* 31 妖樹 */ "12+16, 10+26, 12+29, 10+30, 12+32, 29+32, 12+33, 28+34, 29+34",
    /* 32 悪霊 */ "11+15, 11+16, 13+16, 14+16, 16+26, 11+31, 14+33, 16+33, 22+33, 26+33, 11+34, 21+34, 22+34, 31+34, 32+34, 33+34",
    /* 33 屍鬼 */ "5+15, 6+15, 12+15, 5+16, 6+16, 16+22, 12+26, 13+26, 15+26, 16+29, 16+31, 22+31, 26+31, 15+32, 26+32, 5+34, 6+34, 12+34, 13+34, 14+34, 16+34, 19+34, 25+34, 26+34",
    /* 34 外道 */ "28+31, 29+31, 16+32, 18+32, 19+32, 21+32, 22+32, 31+32, 15+33, 28+33, 31+33, 32+33",
};

using PairSet = RecipeSet<2, kPairCapacity>;

// Parses the text anew at each call, which suits the checks and the encoding here; kPairRecipes
// holds the finished result for lookups.
constexpr PairSet pairsOf(RaceId target) { return parseRecipes<2, kPairCapacity>(kPairRecipeText[target]); }

// Both the stored order and the three-body step lists rely on this order.
constexpr bool bySecondThenFirst(const Recipe<2>& earlier, const Recipe<2>& later) {
    // The second race decides and the first breaks ties: 13+27 comes before 14+27, and 0+30 comes
    // after 27+28 although 0 is the smallest first race. The comparison is strict, so neither of
    // two equal pairs is before the other.
    return earlier[1] < later[1] || (earlier[1] == later[1] && earlier[0] < later[0]);
}

// Compares neighbours only, which is enough because the order is transitive. As equal neighbours
// fail too, a pair written twice in one list is caught here, and a list of one pair or none
// passes.
constexpr bool pairListsAreOrdered() {
    for (RaceId target = 0; target < kTargetRaceCount; ++target) {
        const PairSet pairs = pairsOf(target);
        for (std::size_t k = 1; k < pairs.count; ++k)
            if (!bySecondThenFirst(pairs.entries[k - 1], pairs.entries[k])) return false;
    }
    return true;
}
static_assert(pairListsAreOrdered(), "pairs are ordered by second race, then first");

// The three-body rule depends on it.
static_assert(eachPairInOneList(pairsOf));

// Lays each list out as consecutive ints, first race then second, so "0+12, 0+13" begins 0, 12, 0,
// 13.
constexpr PairRecipeTable encodePairTable() {
    PairRecipeTable table{};
    for (RaceId target = 0; target < kTargetRaceCount; ++target)
        table[target] = encodeRecipes<kPairListInts>(pairsOf(target));
    return table;
}

// The form that readers index by target race; each must stop at the list's end marker or use the
// count below.
inline constexpr PairRecipeTable kPairRecipes = encodePairTable();

// Entries of each list up to its end marker.
constexpr std::array<int, kTargetRaceCount> countPairs() {
    // Counts are in pairs, not ints: 28 for 邪鬼, whose pairs take 56 ints.
    std::array<int, kTargetRaceCount> counts{};
    for (RaceId target = 0; target < kTargetRaceCount; ++target) counts[target] = recipeCount(kPairRecipes[target].data(), 2);
    return counts;
}
// Computed once while compiling, so a reader need not search for the end marker.
inline constexpr std::array<int, kTargetRaceCount> kPairCounts = countPairs();
