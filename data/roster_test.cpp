/*
 * Checks the roster through its public lookups against labels, levels and totals written out here.
 * Walks are compared as lists of labels, while the tests on empty slots and on the two rosters
 * read slot by slot and cover each label's full field. A conversion with iconv measures the labels
 * in code page 932.
 */
#include "data/roster.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> labelsOf(int roster, RaceId race) {
    std::vector<std::string> labels;
    forEachDemon(roster, race, [&](int slot) { labels.emplace_back(labelAt(roster, race, slot)); });
    return labels;
}

// Bytes the text takes in code page 932, or -1 if it has no such form.
int cp932Bytes(const std::string& utf8) {
    iconv_t convert = iconv_open("CP932", "UTF-8");
    EXPECT_NE(convert, reinterpret_cast<iconv_t>(-1));
    // A copy, because iconv takes its input through a pointer to non-const characters.
    std::string in = utf8;
    char out[64];
    char* inAt = in.data();
    char* outAt = out;
    size_t inLeft = in.size();
    size_t outLeft = sizeof out;
    const size_t converted = iconv(convert, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(convert);
    // On success iconv returns a count of inexact conversions, not a length, so the size comes
    // from how far the output pointer moved. No terminator is included.
    return converted == static_cast<size_t>(-1) ? -1 : static_cast<int>(outAt - out);
}

TEST(Roster, WalksStopAtTheFirstEmptySlot) {
    struct Case {
        RaceId race;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {9, {"LV58オベロン", "LV52ティターニア", "LV47トロール", "LV40ヴィヴィアン", "LV31ローレライ", "LV23ドモヴォーイ",
             "LV14エルフ", "LV9ジャックランタン", "LV8ジャックフロスト", "LV3ピクシー"}},
        {35, {"LV20サラマンダー", "LV17ウンディーネ", "LV14シルフ", "LV11ノーム"}},
        {36, {}},
        {23, {"LV64バロン", "LV51アヌビス", "LV43ゲンブ"}},
    };
    for (const Case& c : cases) EXPECT_EQ(labelsOf(0, c.race), c.labels) << "race " << c.race;
    // Ten demons fill slots 0 to 9, so slot 10 is the first empty one.
    EXPECT_EQ(levelAt(0, 9, 10), 0);
    EXPECT_STREQ(labelAt(0, 36, 0), "合体できません");
}

TEST(Roster, LevelIsNotAlwaysTheLabelsNumber) {
    EXPECT_EQ(levelAt(0, 0, 0), 85);
    EXPECT_STREQ(labelAt(0, 0, 0), "LV84ヴィシュヌ");
    EXPECT_EQ(levelAt(0, 0, 1), 73);
    EXPECT_EQ(levelAt(0, 4, 2), 58);
}

TEST(Roster, HoldsEveryDemonOnceInEachRoster) {
    int demons = 0;
    // Counts roster 0 only; the next test ties roster 1 to it.
    for (RaceId race = 0; race < kRaceCount; ++race) demons += static_cast<int>(labelsOf(0, race).size());
    EXPECT_EQ(demons, 199);
}

TEST(Roster, BothRostersAgreeRecordForRecord) {
    for (RaceId race = 0; race < kRaceCount; ++race)
        for (int slot = 0; slot < kRosterSlots; ++slot) {
            EXPECT_EQ(levelAt(0, race, slot), levelAt(1, race, slot)) << race << "/" << slot;
            // Compares all 32 bytes, including those after the terminator, which a string
            // comparison would skip.
            EXPECT_EQ(std::memcmp(labelAt(0, race, slot), labelAt(1, race, slot), kLabelBytes), 0) << race << "/" << slot;
        }
}

TEST(Roster, EmptySlotsAreZeroFilled) {
    // Stops short of race 36, whose first slot has level 0 but still holds a text.
    for (RaceId race = 0; race < kRaceEnd; ++race) {
        int slot = 0;
        while (levelAt(0, race, slot) != 0) ++slot;
        for (; slot < kRosterSlots; ++slot) {
            const char* label = labelAt(0, race, slot);
            // Both strings are built with an explicit length, so the NULs themselves are compared.
            EXPECT_EQ(std::string(label, label + kLabelBytes), std::string(kLabelBytes, '\0')) << race << "/" << slot;
        }
    }
}

TEST(Roster, EveryLabelFitsItsFieldInCodePage932) {
    int longest = 0;
    for (RaceId race = 0; race < kRaceCount; ++race)
        for (int slot = 0; slot < kRosterSlots; ++slot) {
            const char* label = labelAt(0, race, slot);
            // Has to come first, as the conversion below reads the label up to its NUL.
            ASSERT_NE(std::memchr(label, '\0', kLabelBytes), nullptr);
            const int bytes = cp932Bytes(label);
            ASSERT_GE(bytes, 0) << label;
            // Strictly less, to leave a byte for the terminator.
            EXPECT_LT(bytes, kLabelBytes) << label;
            if (bytes > longest) longest = bytes;
        }
    // Reached by "LV29プリンシパリティ", for one: 4 ASCII bytes and 8 characters of 2 bytes each.
    EXPECT_EQ(longest, 20);
}

}  // namespace
