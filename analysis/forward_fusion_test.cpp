/*
 * Checks forward fusion against the analysis, which works the other way round. Roster gives every
 * demon a number, and RecipeBook expands every analysis through a recording view, turning the
 * listed label rows back into numbers to note which demon each combination makes. The exhaustive
 * tests then compare fuse() with the book for every pair and triple of different demons. The
 * remaining tests pin single outcomes, including which step failed, and compare the race chart
 * with fuse() on sampled demons.
 */
#include "analysis/forward_fusion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"
#include "analysis/recording_view.h"
#include "data/roster.h"

namespace {

// Lies outside the roster numbers, which start at 0, so it cannot be mistaken for a demon.
constexpr int kNoDemon = -1;

// Every demon of the roster, numbered race by race from the highest level.
struct Roster {
    std::vector<DemonId> demons;
    // The transparent comparator lets numbersIn() look up a string_view without building a string.
    // Labels must be unique, as emplace keeps the first number for a repeated one.
    std::map<std::string, int, std::less<>> numberOfLabel;
    int numberOf[kRaceCount][kRosterSlots] = {};

    Roster() {
        for (RaceId race = 0; race < kRaceCount; ++race)
            forEachDemon(0, race, [&](int slot) {
                numberOfLabel.emplace(labelAt(0, race, slot), static_cast<int>(demons.size()));
                numberOf[race][slot] = static_cast<int>(demons.size());
                demons.push_back({race, slot});
            });
    }
    int size() const { return static_cast<int>(demons.size()); }
};

// Which demon each combination of demons makes, read from what the analysis
// lists as every demon's recipes; kNoDemon where no recipe lists it.
class RecipeBook {
public:
    // The table's size is the index of a combination one past the last demon in each place: with
    // 199 demons, 199 × 200 + 199 = 39999 entries for pairs, and 200³ − 1 = 7999999 for triples.
    RecipeBook(const Roster& roster, int materials)
        : m_roster(roster), m_materials(materials), m_made(indexOf(std::vector<int>(materials, roster.size())), kNoDemon) {}

    // Expands every row of every analysis of this kind; false if a combination
    // is listed for two demons.
    bool readAnalyses() {
        AnalysisState state;
        RecordingView view;
        for (int target = 0; target < m_roster.size(); ++target) {
            const DemonId demon = m_roster.demons[target];
            if (demon.race >= kTargetRaceCount) continue;
            (m_materials == 2 ? analyseTwoBody : analyseThreeBody)(state, view, demon.race, demon.slot, 0);
            // Without recipes the race list holds just a notice, and expandCombination() would
            // return without clearing the demon list, so rows of an earlier target would be read
            // again.
            if (state.mode == AnalysisMode::None) continue;
            for (int row = 0; row < static_cast<int>(view.rows(FusionList::RaceCombos).size()); ++row) {
                // Uses the race and bounds that the analysis above left in state, so the two must
                // run in this order on the same state.
                expandCombination(state, view, row, 0);
                for (const std::string& combination : view.rows(FusionList::DemonCombos)) {
                    int& made = m_made[indexOf(numbersIn(combination))];
                    // A combination met a second time for the same demon fails here as well.
                    if (made != kNoDemon) return false;
                    made = target;
                }
            }
        }
        return true;
    }

    int made(std::span<const int> numbers) const { return m_made[indexOf(numbers)]; }

private:
    // Cuts the row at each separator and looks up the piece before it; the last label has no
    // separator after it and is handled below the loop. Each label must be in the roster, as the
    // lookup result is used unchecked.
    std::vector<int> numbersIn(std::string_view row) const {
        std::vector<int> numbers;
        for (std::size_t at; (at = row.find(kRowSeparator)) != std::string_view::npos; row.remove_prefix(at + kRowSeparator.size()))
            numbers.push_back(m_roster.numberOfLabel.find(row.substr(0, at))->second);
        numbers.push_back(m_roster.numberOfLabel.find(row)->second);
        return numbers;
    }

    // Reads the numbers as digits in base size() + 1. With 199 demons {1, 2} gives 1 × 200 + 2 =
    // 202 but {2, 1} gives 401, so callers must pass the numbers in the order in which the rows
    // list them.
    std::size_t indexOf(std::span<const int> numbers) const {
        std::size_t index = 0;
        for (const int number : numbers) index = index * (m_roster.size() + 1) + number;
        return index;
    }

    // Declared before m_made because that member's initializer calls indexOf(), which reads the
    // roster.
    const Roster& m_roster;
    int m_materials;
    std::vector<int> m_made;
};

class ForwardFusion : public ::testing::Test {
protected:
    // fuse() of the numbered demons, as a roster number or kNoDemon.
    int fused(std::span<const int> numbers) const {
        // Room for three materials, so numbers must hold no more than that.
        DemonId materials[3];
        for (std::size_t k = 0; k < numbers.size(); ++k) materials[k] = roster.demons[numbers[k]];
        const FusionOutcome outcome = fuse(0, std::span<const DemonId>(materials, numbers.size()));
        // Races that make nothing and a total outside every range both come back as kNoDemon,
        // since the book cannot tell them apart.
        return outcome.slot ? roster.numberOf[*outcome.race][*outcome.slot] : kNoDemon;
    }

    Roster roster;
};

// Numbered in race order, so a combination's numbers ascend as its row's labels do.
TEST_F(ForwardFusion, EveryPairMakesExactlyTheDemonWhoseRecipesListIt) {
    ASSERT_EQ(roster.size(), 199);
    RecipeBook book(roster, 2);
    ASSERT_TRUE(book.readAnalyses()) << "a pair is listed among two demons' recipes";
    for (int a = 0; a < roster.size(); ++a)
        for (int b = a + 1; b < roster.size(); ++b) {
            const int pair[] = {a, b};
            const int reversed[] = {b, a};
            ASSERT_EQ(fused(pair), book.made(pair)) << a << " " << b;
            // The book has only the ascending order, so the reversed pair is compared with the
            // same entry.
            ASSERT_EQ(fused(reversed), book.made(pair)) << "order of materials " << a << " " << b;
        }
}

TEST_F(ForwardFusion, EveryTripleMakesExactlyTheDemonWhoseRecipesListIt) {
    RecipeBook book(roster, 3);
    ASSERT_TRUE(book.readAnalyses()) << "a triple is listed among two demons' recipes";
    // Counted so that an empty book, agreeing with a fuse() that makes nothing, cannot pass.
    long made = 0;
    for (int a = 0; a < roster.size(); ++a)
        for (int b = a + 1; b < roster.size(); ++b)
            for (int c = b + 1; c < roster.size(); ++c) {
                const int triple[] = {a, b, c};
                const int expected = book.made(triple);
                ASSERT_EQ(fused(triple), expected) << a << " " << b << " " << c;
                made += expected != kNoDemon;
            }
    EXPECT_GT(made, 0);
}

TEST_F(ForwardFusion, SaysWhetherTheRacesOrTheTotalMadeNothing) {
    struct Case {
        const char* what;
        std::vector<DemonId> materials;
        bool race;
        bool result;
    };
    // Only the first case gets past the race step. The others return before any level is added,
    // either at the count and range checks or because the race tables give kRaceEnd.
    const Case cases[] = {
        {"ヴィシュヌ + ティング・カット: 鬼神 トール", {{0, 0}, {12, 2}}, true, true},
        {"two of one race", {{0, 0}, {0, 1}}, false, false},
        {"three with two of one race", {{7, 0}, {7, 1}, {12, 0}}, false, false},
        {"精霊 is no material", {{35, 0}, {0, 0}}, false, false},
        {"a race outside the roster", {{kRaceCount, 0}, {0, 0}}, false, false},
        {"a race below the roster", {{0, 0}, {-1, 0}, {12, 0}}, false, false},
        {"魔神 + 女神 is no pair recipe", {{0, 0}, {1, 0}}, false, false},
        {"one material", {{0, 0}}, false, false},
        {"four materials", {{0, 0}, {12, 0}, {7, 0}, {8, 0}}, false, false},
    };
    for (const Case& c : cases) {
        const FusionOutcome outcome = fuse(0, c.materials);
        EXPECT_EQ(outcome.race.has_value(), c.race) << c.what;
        EXPECT_EQ(outcome.slot.has_value(), c.result) << c.what;
    }
    // The table above says only whether there is a result; this pins which one, race 4 slot 2.
    const FusionOutcome thor = fuse(0, std::vector<DemonId>{{0, 0}, {12, 2}});
    EXPECT_EQ(thor.race, 4);
    EXPECT_EQ(thor.slot, 2);
}

TEST_F(ForwardFusion, TotalAboveEveryDemonsRangeMakesTheRaceButNoDemon) {
    // 魔神 + 地霊 make 鬼神; 85 + 53 = 138 is above LV71マリシテン's 2 × 71 − 5 = 137.
    const FusionOutcome outcome = fuse(0, std::vector<DemonId>{{0, 0}, {12, 0}});
    // The race is settled before the total is looked up, so it stays set when no slot is found.
    EXPECT_EQ(outcome.race, 4);
    EXPECT_FALSE(outcome.slot.has_value());
}

// Each cell of the chart against fuse() of a demon of each race, drawn from
// a seeded sample; the chart holds every other race once and reads the same
// from either side.
TEST(RaceChart, EachCellIsWhatADemonOfEachRaceFusesInto) {
    // A fixed seed draws the same demons on each run, so a failure can be repeated.
    std::mt19937 draw(32);
    int made = 0;
    for (RaceId race = 0; race < kRaceEnd; ++race) {
        const std::vector<RacePairing> row = chartRowOf(race);
        ASSERT_EQ(row.size(), static_cast<std::size_t>(kRaceEnd - 1));
        for (const RacePairing& cell : row) {
            ASSERT_NE(cell.partner, race);
            const std::vector<DemonId> ours = demonsOf(race), theirs = demonsOf(cell.partner);
            // One demon a side is enough, because the race step ignores slots and levels. Neither
            // list may be empty, as its size is the divisor.
            const std::vector<DemonId> pair{ours[draw() % ours.size()], theirs[draw() % theirs.size()]};
            EXPECT_EQ(fuse(kDefaultRoster, pair).race, cell.result) << RaceNames[race] << " + " << RaceNames[cell.partner];
            const std::vector<RacePairing> other = chartRowOf(cell.partner);
            const auto back = std::ranges::find(other, race, &RacePairing::partner);
            ASSERT_NE(back, other.end());
            EXPECT_EQ(back->result, cell.result);
            made += cell.result ? 1 : 0;
        }
    }
    // Each pair is counted from both of its rows, so more than 100 cells means more than 50 pairs.
    EXPECT_GT(made, 100);
}

}  // namespace
