/*
 * Drives findDemon, demonsFitting, findRace and namesTheEndMarker with typed text and compares
 * what comes back with the roster's labels and the races' names. findDemon goes from exact text to
 * whole normalised form, then prefix, then near spelling, and the tests follow those stages by
 * reading found, ambiguous and candidates together. Accepted spellings come from a JSON file of
 * pairs, the typed text first and the expected name second. Several expectations name particular
 * demons, their order and their number, so a change to the roster data has to be followed here.
 */
#include "names/demon_names.h"
#include "names/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "names/utf8.h"

namespace {

// Keeps the order it is given, so comparing the result with a list also checks roster order.
std::vector<std::string> labels(const std::vector<DemonId>& demons) {
    std::vector<std::string> shown;
    for (const DemonId demon : demons) shown.emplace_back(labelOf(demon));
    return shown;
}

// The typed forms and whom they find, shared with the page's tests.
nlohmann::json typedNames() {
    std::ifstream file(KETRIM_TYPED_NAMES);
    // Text that does not parse throws here, so a broken file fails the calling test instead of
    // giving it no cases.
    return nlohmann::json::parse(file);
}

TEST(DemonNames, FindsOneDemonByNameLabelOrUniquePrefix) {
    const nlohmann::json cases = typedNames()["demons"];
    // The loop below would pass on an empty list. A missing key gives a null value, whose size is
    // 0, and so fails here as well.
    ASSERT_GT(cases.size(), 10u);
    for (const nlohmann::json& c : cases) {
        const std::string typed = c[0];
        const Match<DemonId> match = findDemon(typed);
        // On a miss value is just a default DemonId, so the test stops here rather than compare
        // its label.
        ASSERT_TRUE(match.found) << typed;
        EXPECT_EQ(labelOf(match.value), c[1].get<std::string>()) << typed;
    }
}

TEST(DemonNames, AmbiguousAndUnknownNamesComeWithCandidates) {
    const Match<DemonId> jack = findDemon("ジャック");
    EXPECT_FALSE(jack.found);
    EXPECT_TRUE(jack.ambiguous);
    // Both names start with the typed text, so oneOf returns the two as candidates, in roster
    // order: LV9 before LV8.
    EXPECT_EQ(labels(jack.candidates), (std::vector<std::string>{"LV9ジャックランタン", "LV8ジャックフロスト"}));

    const Match<DemonId> lv5 = findDemon("LV5");
    EXPECT_TRUE(lv5.ambiguous);
    EXPECT_GT(lv5.candidates.size(), 2u);

    // The loose form of トール drops the long mark and is トル. トオル is one deletion away from it, the
    // single slip that a text of three characters is allowed.
    const Match<DemonId> slip = findDemon("トオル");
    EXPECT_FALSE(slip.found);
    EXPECT_FALSE(slip.ambiguous);
    EXPECT_EQ(labels(slip.candidates).front(), "LV58トール");

    // Three ways to stay unfound: empty text returns at once, xyz is near no name, and LV starts
    // more than one label and so is ambiguous.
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
    // None of these is a whole form or a prefix, so findDemon falls through to the loose forms.
    // ドッペレゲソガー loses its final long mark there and keeps seven characters, two replacements away
    // from ドッペルゲンガ. In the last entry matchingForm first removes the space and (58), which leaves
    // lv57トール, one digit off.
    const Case cases[] = {
        {"LV57トール", "LV58トール"},     // a label one slip away
        {"LV58トオル", "LV58トール"},
        {"ビシュヌ", "LV84ヴィシュヌ"},     // ヴィ written ビ
        {"バルキリー", "LV63ヴァルキリー"},  // ヴァ written バ
        {"トル", "LV58トール"},            // the long mark left out
        {"ビクシー", "LV3ピクシー"},
        {"ビシュノ", "LV84ヴィシュヌ"},     // ヴィ written ビ, and a second slip
        {"ヴィシュノ", "LV84ヴィシュヌ"},
        {"ドッペレゲソガー", "LV55ドッペルゲンガー"},  // two slips: allowed from six characters
        {"ケレヌンノヌ", "LV63ケルヌンノス"},
        {"アリラウネ", "LV40アルラウネ"},            // one slip in five
        {"ウィシュヌ", "LV84ヴィシュヌ"},           // ヴィ written ウィ, ヴイ, うぃ
        {"ヴイシュヌ", "LV84ヴィシュヌ"},
        {"うぃしゅぬ", "LV84ヴィシュヌ"},
        {"LV57トール (58)", "LV58トール"},
    };
    for (const Case& c : cases) {
        const Match<DemonId> match = findDemon(c.typed);
        EXPECT_FALSE(match.found) << c.typed;
        EXPECT_NE(std::find(labels(match.candidates).begin(), labels(match.candidates).end(), c.suggested),
                  labels(match.candidates).end())
            << c.typed << " suggests " << ::testing::PrintToString(labels(match.candidates));
    }
}

TEST(DemonNames, TwoSlipsOnlyFromSixCharacters) {
    // Five characters with two slips are too far from any name.
    for (const char* typed : {"アリラウヌ", "ケレヌンノ"}) {
        // アリラウヌ differs from アルラウネ in its second and fifth characters, two edits where a text of
        // five is allowed one.
        const Match<DemonId> match = findDemon(typed);
        EXPECT_FALSE(match.found) << typed;
        EXPECT_TRUE(match.candidates.empty()) << typed << " suggests " << ::testing::PrintToString(labels(match.candidates));
    }
}

// One character is too little to guess from: where it starts no demon's name
// or label, and no race's name or reading, nothing is offered.
TEST(DemonNames, OneCharacterThatStartsNoNameSuggestsNothing) {
    // Every character of the kana, the Latin letters and digits, and of the
    // races' names and the demons' labels.
    std::set<char32_t> points;
    // Both ends of each pair are included, and the set merges characters that the races and labels
    // below bring again.
    const std::pair<char32_t, char32_t> ranges[] = {{U'0', U'9'}, {U'A', U'Z'}, {U'a', U'z'}, {U'ぁ', U'ゖ'},
                                                    {U'ァ', U'ヺ'}, {U'ー', U'ー'}, {U'Ａ', U'Ｚ'}, {U'ｦ', U'ﾝ'}};
    for (const auto& [first, last] : ranges)
        for (char32_t point = first; point <= last; ++point) points.insert(point);
    for (const char* race : RaceNames)
        for (const char32_t point : codePointsOf(race)) points.insert(point);
    for (const DemonId demon : allDemons())
        for (const char32_t point : codePointsOf(labelOf(demon))) points.insert(point);
    std::size_t startingNone = 0;
    for (const char32_t point : points) {
        const std::string typed = utf8Of(std::u32string(1, point));
        const Match<DemonId> demon = findDemon(typed);
        // Neither found nor ambiguous means the character is no whole form and no prefix, so a
        // candidate could come just from isNear, which refuses texts shorter than two characters.
        if (!demon.found && !demon.ambiguous) {
            ++startingNone;
            EXPECT_TRUE(demon.candidates.empty()) << typed << " suggests " << ::testing::PrintToString(labels(demon.candidates));
        }
        const Match<RaceId> race = findRace(typed);
        if (!race.found && !race.ambiguous) {
            EXPECT_TRUE(race.candidates.empty()) << typed << " suggests a race";
        }
    }
    // Shows that the check on empty candidates really ran for many characters and was not skipped
    // by the condition around it.
    EXPECT_GT(startingNone, 100u);
}

TEST(DemonNames, RacesByNameReadingOrUniquePrefixAsDemonsAre) {
    const nlohmann::json cases = typedNames()["races"];
    ASSERT_GT(cases.size(), 10u);
    for (const nlohmann::json& c : cases) {
        const std::string typed = c[0];
        const Match<RaceId> match = findRace(typed);
        ASSERT_TRUE(match.found) << typed;
        EXPECT_EQ(RaceNames[match.value], c[1].get<std::string>()) << typed;
    }
    EXPECT_FALSE(findRace("").found);
    const Match<RaceId> several = findRace("妖");  // 妖魔, 妖精, 妖鬼, ...
    EXPECT_TRUE(several.ambiguous);
    EXPECT_GT(several.candidates.size(), 3u);
    // findRace stops before kRaceEnd, so the marker is never compared there; namesTheEndMarker
    // reads that entry itself.
    EXPECT_FALSE(findRace("合体不能").found);
    EXPECT_TRUE(namesTheEndMarker("合体不能"));
    EXPECT_TRUE(namesTheEndMarker("がったいふのう"));
    EXPECT_FALSE(namesTheEndMarker("鬼神"));
}

TEST(DemonNames, NameIsTheLabelWithoutItsLevel) {
    EXPECT_EQ(nameOf({0, 0}), "ヴィシュヌ");
    // The counted level is 85 although the label reads LV84ヴィシュヌ, so a level must not be read off
    // the label.
    EXPECT_EQ(levelOf({0, 0}), 85);
    EXPECT_EQ(nameOf({9, 9}), "ピクシー");
    EXPECT_EQ(allDemons().size(), 199u);
}

// Each prefix of a name or label, cut between characters, fits that demon
// and only demons whose name or label starts with it.
TEST(DemonNames, EveryDemonATypedPrefixFits) {
    for (const DemonId demon : allDemons())
        for (const std::string& whole : {std::string(nameOf(demon)), std::string(labelOf(demon))})
            for (std::size_t cut = 1; cut <= whole.size(); ++cut) {
                // A byte of the form 10xxxxxx continues a character, so a cut before it would
                // split one. ト is E3 83 88: cuts 1 and 2 land before 83 and 88 and are skipped,
                // cut 3 is used.
                if (cut < whole.size() && (static_cast<unsigned char>(whole[cut]) & 0xC0) == 0x80) continue;
                const std::string typed = whole.substr(0, cut);
                const std::vector<DemonId> fits = demonsFitting(typed);
                EXPECT_NE(std::find(fits.begin(), fits.end(), demon), fits.end()) << typed;
                // Works the forms out afresh from the roster, so the check does not lean on the
                // ones demonForms keeps.
                for (const DemonId fit : fits)
                    EXPECT_TRUE(matchingForm(nameOf(fit)).starts_with(matchingForm(typed)) ||
                                matchingForm(labelOf(fit)).starts_with(matchingForm(typed)))
                        << typed;
            }
}

TEST(DemonNames, TypedFormsFitAsFindDemonReadsThem) {
    const std::vector<std::string> jacks{"LV9ジャックランタン", "LV8ジャックフロスト"};
    // Folding joins the half-width ｼ and its sound mark into ジ, and hiragana is shifted to
    // katakana, so the three spellings share one form.
    for (const std::string typed : {"ジャック", "じゃっく", "ｼﾞｬｯｸ"}) EXPECT_EQ(labels(demonsFitting(typed)), jacks) << typed;
    // An empty prefix starts every form, whereas findDemon answers empty text with no match.
    EXPECT_EQ(demonsFitting("").size(), allDemons().size());
    EXPECT_TRUE(demonsFitting("ゾゾゾ").empty());
    // The limit counts bytes of UTF-8, not characters; this text is one byte past it.
    EXPECT_TRUE(demonsFitting(std::string(kLongestTypedName + 1, 'a')).empty());
    const nlohmann::json names = typedNames();
    for (const nlohmann::json& c : names["demons"]) {
        const std::vector<std::string> fits = labels(demonsFitting(c[0].get<std::string>()));
        // Whatever findDemon settles on, by exact text, whole form or sole prefix, starts with the
        // typed form, so the filtered list has to hold it too.
        if (findDemon(c[0].get<std::string>()).found && std::ranges::find(fits, c[1].get<std::string>()) == fits.end())
            ADD_FAILURE() << c[0];
    }
}

}  // namespace
