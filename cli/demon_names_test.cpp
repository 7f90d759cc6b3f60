/*
 * Checks the lookups and the label helpers against the built-in roster, so the expected labels,
 * indices and counts are tied to its data and must follow when it changes. Found names are
 * compared through their labels, which makes failures readable.
 */
#include "cli/demon_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> labels(const std::vector<DemonRef>& demons) {
    std::vector<std::string> shown;
    for (const DemonRef demon : demons) shown.emplace_back(labelOf(demon));
    return shown;
}

// Each spelling must lead to exactly one demon: by whole name, by whole label, or by a prefix that
// no other demon shares, as "LV84" does.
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
    };
    for (const Case& c : cases) {
        const Match<DemonRef> match = findDemon(c.typed);
        // Stops here on a miss, because the value of a failed match means nothing.
        ASSERT_TRUE(match.found) << c.typed;
        EXPECT_STREQ(labelOf(match.value), c.label) << c.typed;
    }
}

TEST(DemonNames, AmbiguousAndUnknownNamesComeWithCandidates) {
    const Match<DemonRef> jack = findDemon("ジャック");
    EXPECT_FALSE(jack.found);
    EXPECT_TRUE(jack.ambiguous);
    // The order is the roster's, not by level, so the level 9 demon comes before the level 8 one.
    EXPECT_EQ(labels(jack.candidates), (std::vector<std::string>{"LV9ジャックランタン", "LV8ジャックフロスト"}));

    const Match<DemonRef> lv5 = findDemon("LV5");
    EXPECT_TRUE(lv5.ambiguous);
    EXPECT_GT(lv5.candidates.size(), 2u);

    // One replaced character is within the single edit allowed for a name this short, so トール is
    // suggested but not chosen.
    const Match<DemonRef> slip = findDemon("トオル");
    EXPECT_FALSE(slip.found);
    EXPECT_FALSE(slip.ambiguous);
    EXPECT_EQ(labels(slip.candidates), (std::vector<std::string>{"LV58トール"}));

    // These fail for different reasons: empty text is turned away at once, "xyz" is near nothing,
    // and "LV" begins every label and so is ambiguous.
    for (const char* typed : {"", "xyz", "LV"}) {
        const Match<DemonRef> match = findDemon(typed);
        EXPECT_FALSE(match.found) << typed;
    }
    EXPECT_TRUE(findDemon("xyz").candidates.empty());
}

TEST(DemonNames, RacesByTheirWholeName) {
    const Match<RaceId> kishin = findRace("鬼神");
    ASSERT_TRUE(kishin.found);
    EXPECT_EQ(kishin.value, 4);
    EXPECT_EQ(findRace("精霊").value, 35);

    const Match<RaceId> partial = findRace("天");
    EXPECT_FALSE(partial.found);
    EXPECT_FALSE(findRace("").found);
    const Match<RaceId> slip = findRace("大天");
    EXPECT_FALSE(slip.found);
    // Other races may be near as well, so only the presence of the expected one is checked.
    EXPECT_NE(std::find(slip.candidates.begin(), slip.candidates.end(), 17), slip.candidates.end());
}

TEST(DemonNames, NameIsTheLabelWithoutItsLevel) {
    EXPECT_EQ(nameOf({0, 0}), "ヴィシュヌ");
    // The label of this demon says 84, so this shows that the level is not taken from the label.
    EXPECT_EQ(levelOf({0, 0}), 85);
    EXPECT_EQ(nameOf({9, 9}), "ピクシー");
    EXPECT_EQ(allDemons().size(), 199u);
}

}  // namespace
