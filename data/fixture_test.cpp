// The tables against the game's own, kept apart in another form: a typo in a
// label, a level, a race name, a reading or a pair shows as a difference.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/pair_recipes.h"
#include "data/race_readings.h"
#include "data/races.h"
#include "data/roster.h"

namespace {

// The lines of a fixture, comments left out, each as its words split at spaces.
std::vector<std::vector<std::string>> fixture(const std::string& name) {
    // KETRIM_FIXTURES is the directory, set by the build as a string.
    std::ifstream file(std::string(KETRIM_FIXTURES) + "/" + name);
    // ASSERT_TRUE would need a function returning void. A file that does not open gives no lines,
    // and the size check in each test then stops it.
    EXPECT_TRUE(file) << name;
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        lines.emplace_back();
        for (std::string word; words >> word;) lines.back().push_back(word);
    }
    return lines;
}

// The fixtures put a colon after the word that heads a list; a word without one comes back
// unchanged.
std::string withoutColon(std::string word) {
    if (!word.empty() && word.back() == ':') word.pop_back();
    return word;
}

// A line holds the race's number, its name, its reading with a colon, then its demons in slot
// order. A demon whose counted level differs from its label carries it after '=', as in
// "LV84ヴィシュヌ=85".
TEST(Fixture, EveryRaceNameReadingAndDemonInOrderWithItsCountedLevel) {
    const auto races = fixture("roster.txt");
    ASSERT_EQ(races.size(), static_cast<std::size_t>(kRaceCount));
    int demons = 0;
    for (const auto& line : races) {
        ASSERT_GE(line.size(), 3u);
        // The number is used as an index below, so its range is asserted first.
        const RaceId race = std::stoi(line[0]);
        SCOPED_TRACE(line[1]);
        ASSERT_TRUE(race >= 0 && race < kRaceCount);
        EXPECT_EQ(RaceNames[race], line[1]);
        EXPECT_EQ(RaceReadings[race], withoutColon(line[2]));
        const std::vector<DemonId> shipped = demonsOf(race);
        // Three words precede the demons. The loop indexes both lists by the same k, so unequal
        // lengths must stop the test.
        ASSERT_EQ(shipped.size(), line.size() - 3);
        for (std::size_t k = 0; k < shipped.size(); ++k) {
            const std::string& written = line[3 + k];
            const std::size_t equals = written.find('=');
            // Without '=' the position is npos, and substr takes the whole word.
            const std::string label = written.substr(0, equals);
            EXPECT_EQ(labelOf(shipped[k]), label) << "slot " << k;
            // A demon without '=' must count at the level on its label.
            const int level = equals == std::string::npos ? labelledLevelOf(shipped[k]) : std::stoi(written.substr(equals + 1));
            EXPECT_EQ(levelOf(shipped[k]), level) << label;
            // The label's own number is the fixture's as well.
            EXPECT_EQ("LV" + std::to_string(labelledLevelOf(shipped[k])) + std::string(nameOf(shipped[k])), label);
            // The counted level must be the same in every roster.
            for (int roster = 0; roster < kRosterCount; ++roster) EXPECT_EQ(levelAt(roster, race, static_cast<int>(k)), level);
        }
        demons += static_cast<int>(shipped.size());
    }
    EXPECT_EQ(demons, 199);
}

// Line n of the fixture belongs to target race n. The comparison covers order as well as content,
// so the same pairs in another order, or "7+1" for "1+7", fail.
TEST(Fixture, EveryTargetRacesPairsInListOrder) {
    std::map<std::string, RaceId> raceNamed;
    for (RaceId race = 0; race < kRaceCount; ++race) raceNamed[RaceNames[race]] = race;
    const auto targets = fixture("pairs.txt");
    ASSERT_EQ(targets.size(), static_cast<std::size_t>(kTargetRaceCount));
    for (RaceId target = 0; target < kTargetRaceCount; ++target) {
        const auto& line = targets[target];
        SCOPED_TRACE(line[0]);
        EXPECT_EQ(withoutColon(line[0]), RaceNames[target]);
        std::vector<RaceId> written;
        for (std::size_t k = 1; k < line.size(); ++k) {
            const std::size_t plus = line[k].find('+');
            ASSERT_NE(plus, std::string::npos) << line[k];
            for (const std::string& name : {line[k].substr(0, plus), line[k].substr(plus + 1)}) {
                // Checked before the lookup below, since operator[] would add an unknown name as
                // race 0.
                ASSERT_TRUE(raceNamed.count(name)) << name;
                written.push_back(raceNamed[name]);
            }
        }
        // recipeCount gives pairs, each two ints long: a list of 6 pairs compares its first 12
        // ints and leaves out the end marker and what follows.
        const std::vector<RaceId> stored(kPairRecipes[target].begin(),
                                         kPairRecipes[target].begin() + 2 * recipeCount(kPairRecipes[target].data(), 2));
        EXPECT_EQ(stored, written);
    }
}

}  // namespace
