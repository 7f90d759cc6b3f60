#include "cli/recipe_report.h"

#include <algorithm>
#include <string_view>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"

namespace {

// Keeps what the analysis hands over, as identities: the race combinations,
// and the demon combinations of the last expansion.
class ReportView : public FusionView {
public:
    void clearList(FusionList list) override {
        if (list == FusionList::DemonCombos) demonRows.clear();
    }
    void appendRow(FusionList list, const FusionRow& row) override {
        if (list == FusionList::RaceCombos) {
            raceRows.emplace_back(row.races.begin(), row.races.end());
            raceTexts.emplace_back(row.text);
            if (row.races.empty()) notice = row.text;
        } else if (list == FusionList::DemonCombos) {
            demonRows.emplace_back(row.demons.begin(), row.demons.end());
        }
    }
    void selectRow(FusionList, int) override {}
    void setBoxText(BoundBox, std::string_view) override {}

    std::vector<std::vector<RaceId>> raceRows;
    std::vector<std::string> raceTexts;
    std::string notice;
    std::vector<std::vector<DemonRef>> demonRows;
};

}  // namespace

KindReport recipesOf(DemonRef target, int materials) {
    KindReport report;
    report.materials = materials;
    // Only races 0..34 have recipe lists; the window never offers the others.
    if (target.race >= kTargetRaceCount) return report;

    ReportView view;
    (materials == 2 ? analyseTwoBody : analyseThreeBody)(view, target.race, target.slot, kRoster);
    if (theAnalysisState.mode == AnalysisMode::None) {
        report.notice = view.notice;
        return report;
    }
    report.madeThisWay = true;
    report.sumMax = theAnalysisState.sumMax;
    report.sumMin = theAnalysisState.sumMin;
    for (int row = 0; row < static_cast<int>(view.raceRows.size()); ++row) {
        expandCombination(view, row, kRoster);
        report.combinations.push_back({std::move(view.raceRows[row]), std::move(view.raceTexts[row]), std::move(view.demonRows)});
        view.demonRows = {};
    }
    return report;
}

bool RecipeFilter::keeps(const std::vector<DemonRef>& materials) const {
    auto holds = [&](DemonRef demon) { return std::find(materials.begin(), materials.end(), demon) != materials.end(); };
    if (maxLevel && std::any_of(materials.begin(), materials.end(), [&](DemonRef m) { return levelOf(m) > *maxLevel; }))
        return false;
    return std::all_of(with.begin(), with.end(), holds) && std::none_of(without.begin(), without.end(), holds);
}

void applyFilter(KindReport& report, const RecipeFilter& filter) {
    for (RaceCombination& combination : report.combinations)
        std::erase_if(combination.demons, [&](const std::vector<DemonRef>& materials) { return !filter.keeps(materials); });
}
