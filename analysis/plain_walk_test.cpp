// The analysis takes short cuts: it prunes walks that cannot reach the
// bounds and shares the text of a row's outer materials. Here every analysis
// and every expansion of every row, both kinds, is held against a plain
// nested walk that takes none, and each row's identities against its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"
#include "analysis/recording_view.h"
#include "data/pair_recipes.h"
#include "data/roster.h"
#include "data/triple_recipes.h"

namespace {

std::vector<int> slotsOf(RaceId race) {
    std::vector<int> slots;
    for (int slot = 0; levelAt(0, race, slot) != 0; ++slot) slots.push_back(slot);
    return slots;
}

// Every combination of one demon of each race, the first race outermost,
// whose level total lies within the bounds.
std::vector<std::string> plainWalk(const std::vector<RaceId>& races, int sumMin, int sumMax) {
    std::vector<std::string> rows;
    std::vector<int> slots(races.size(), 0);
    auto visit = [&](auto& self, std::size_t material, int total, const std::string& row) -> void {
        if (material == races.size()) {
            if (sumMin <= total && total <= sumMax) rows.push_back(row);
            return;
        }
        for (const int slot : slotsOf(races[material]))
            self(self, material + 1, total + levelAt(0, races[material], slot),
                 row + (material > 0 ? "＆" : "") + labelAt(0, races[material], slot));
    };
    visit(visit, 0, 0, "");
    return rows;
}

TEST(PlainWalk, EveryAnalysisAndExpansionOfBothKinds) {
    RecordingView view;
    long expansions = 0;
    for (const int materials : {2, 3})
        for (RaceId race = 0; race < kTargetRaceCount; ++race) {
            const RaceId* list = materials == 2 ? kPairRecipes[race].data() : kTripleRecipes[race].data();
            std::vector<std::vector<RaceId>> recipes;
            for (int k = 0; list[k * materials] != kRaceEnd; ++k)
                recipes.emplace_back(list + k * materials, list + (k + 1) * materials);
            for (const int slot : slotsOf(race)) {
                SCOPED_TRACE(testing::Message() << materials << " materials, race " << race << ", slot " << slot);
                AnalysisState state;
                (materials == 2 ? analyseTwoBody : analyseThreeBody)(state, view, race, slot, 0);
                if (recipes.empty()) {
                    EXPECT_EQ(state.mode, AnalysisMode::None);
                    continue;
                }
                std::vector<std::string> raceRows;
                for (const std::vector<RaceId>& recipe : recipes) {
                    std::string row;
                    for (const RaceId material : recipe) row += (row.empty() ? "" : "＆") + std::string(RaceNames[material]);
                    raceRows.push_back(row);
                }
                ASSERT_EQ(view.rows(FusionList::RaceCombos), raceRows);
                ASSERT_EQ(view.list(FusionList::RaceCombos).races, recipes);
                const int level = levelAt(0, race, slot);
                const int next = levelAt(0, race, slot + 1);
                const int sumMax = std::max(0, materials == 2 ? 2 * level - 5 : 3 * level - 10);
                const int sumMin = std::max(0, materials == 2 ? 2 * next - 4 : 3 * next - 9);
                ASSERT_EQ(view.box(BoundBox::SumMax), std::to_string(sumMax));
                ASSERT_EQ(view.box(BoundBox::SumMin), std::to_string(sumMin));
                for (std::size_t row = 0; row < recipes.size(); ++row) {
                    expandCombination(state, view, static_cast<int>(row), 0);
                    ASSERT_EQ(view.rows(FusionList::DemonCombos), plainWalk(recipes[row], sumMin, sumMax)) << "row " << row;
                    // Each row's demons are the ones its text names.
                    const RecordingView::List& demonRows = view.list(FusionList::DemonCombos);
                    for (std::size_t k = 0; k < demonRows.rows.size(); ++k) {
                        std::string labels;
                        for (const DemonId demon : demonRows.demons[k])
                            labels += (labels.empty() ? "" : "＆") + std::string(labelAt(0, demon.race, demon.slot));
                        ASSERT_EQ(labels, demonRows.rows[k]);
                    }
                    ++expansions;
                }
            }
        }
    EXPECT_GT(expansions, 20000);
}

}  // namespace
