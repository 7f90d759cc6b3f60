#include "names/demon_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> labels(const std::vector<DemonId>& demons) {
    std::vector<std::string> shown;
    for (const DemonId demon : demons) shown.emplace_back(labelOf(demon));
    return shown;
}

TEST(DemonNames, FindsOneDemonByNameLabelOrUniquePrefix) {
    struct Case {
        const char* typed;
        const char* label;
    };
    const Case cases[] = {
        {"トール", "LV58トール"},
        {"LV58トール", "LV58トール"},
        {"とーる", "LV58トール"},          // hiragana reads as katakana
        {"lv58トール", "LV58トール"},
        {"ゾンビ", "LV2ゾンビ"},            // whole name over ゾンビアーミー and ゾンビコップ
        {"ゾンビア", "LV9ゾンビアーミー"},
        {"ヴィシ", "LV84ヴィシュヌ"},
        {"LV84", "LV84ヴィシュヌ"},
        {"LV84ヴィシュヌ", "LV84ヴィシュヌ"},
        {"みじゃくじさま", "LV35ミジャクジさま"},  // the roster's own hiragana
        {"ミジャクジサマ", "LV35ミジャクジさま"},
        {"サラマンダー", "LV20サラマンダー"},      // 精霊 are demons too
        {"ティング・カット", "LV25ティング・カット"},
        {"ＬＶ５８トール", "LV58トール"},  // full-width
        {"ﾄｰﾙ", "LV58トール"},            // half-width katakana
        {"ｌｖ58トール", "LV58トール"},
        {"  トール　", "LV58トール"},      // surrounding spaces, full-width too
        {"ｳﾞｨｼｭﾇ", "LV84ヴィシュヌ"},      // a half-width sound mark composes
    };
    for (const Case& c : cases) {
        const Match<DemonId> match = findDemon(c.typed);
        ASSERT_TRUE(match.found) << c.typed;
        EXPECT_STREQ(labelOf(match.value), c.label) << c.typed;
    }
}

TEST(DemonNames, AmbiguousAndUnknownNamesComeWithCandidates) {
    const Match<DemonId> jack = findDemon("ジャック");
    EXPECT_FALSE(jack.found);
    EXPECT_TRUE(jack.ambiguous);
    EXPECT_EQ(labels(jack.candidates), (std::vector<std::string>{"LV9ジャックランタン", "LV8ジャックフロスト"}));

    const Match<DemonId> lv5 = findDemon("LV5");
    EXPECT_TRUE(lv5.ambiguous);
    EXPECT_GT(lv5.candidates.size(), 2u);

    const Match<DemonId> slip = findDemon("トオル");
    EXPECT_FALSE(slip.found);
    EXPECT_FALSE(slip.ambiguous);
    EXPECT_EQ(labels(slip.candidates).front(), "LV58トール");

    for (const char* typed : {"", "xyz", "LV"}) {
        const Match<DemonId> match = findDemon(typed);
        EXPECT_FALSE(match.found) << typed;
    }
    EXPECT_TRUE(findDemon("xyz").candidates.empty());
}

TEST(DemonNames, NearSpellingsComeAsCandidates) {
    struct Case {
        const char* typed;
        const char* suggested;
    };
    const Case cases[] = {
        {"LV57トール", "LV58トール"},     // a label one slip away
        {"LV58トオル", "LV58トール"},
        {"ビシュヌ", "LV84ヴィシュヌ"},     // ヴィ written ビ
        {"バルキリー", "LV63ヴァルキリー"},  // ヴァ written バ
        {"トル", "LV58トール"},            // the long mark left out
        {"ビクシー", "LV3ピクシー"},
    };
    for (const Case& c : cases) {
        const Match<DemonId> match = findDemon(c.typed);
        EXPECT_FALSE(match.found) << c.typed;
        EXPECT_NE(std::find(labels(match.candidates).begin(), labels(match.candidates).end(), c.suggested),
                  labels(match.candidates).end())
            << c.typed << " suggests " << ::testing::PrintToString(labels(match.candidates));
    }
}

TEST(DemonNames, RacesByNameOrUniquePrefixAsDemonsAre) {
    struct Case {
        const char* typed;
        RaceId race;
    };
    const Case cases[] = {{"鬼神", 4}, {"きしん", 4}, {"精霊", 35}, {"大天", 17}, {"天", 18}, {" 鬼神 ", 4}, {"キシン", 4}, {"だいて", 17}, {"せいれい", 35}};
    for (const Case& c : cases) {
        const Match<RaceId> match = findRace(c.typed);
        ASSERT_TRUE(match.found) << c.typed;
        EXPECT_EQ(match.value, c.race) << c.typed;
    }
    EXPECT_FALSE(findRace("").found);
    const Match<RaceId> several = findRace("妖");  // 妖魔, 妖精, 妖鬼, ...
    EXPECT_TRUE(several.ambiguous);
    EXPECT_GT(several.candidates.size(), 3u);
    EXPECT_FALSE(findRace("合体不能").found);
    EXPECT_TRUE(namesTheEndMarker("合体不能"));
    EXPECT_TRUE(namesTheEndMarker("がったいふのう"));
    EXPECT_FALSE(namesTheEndMarker("鬼神"));
}

TEST(DemonNames, NameIsTheLabelWithoutItsLevel) {
    EXPECT_EQ(nameOf({0, 0}), "ヴィシュヌ");
    EXPECT_EQ(levelOf({0, 0}), 85);
    EXPECT_EQ(nameOf({9, 9}), "ピクシー");
    EXPECT_EQ(allDemons().size(), 199u);
}

}  // namespace
