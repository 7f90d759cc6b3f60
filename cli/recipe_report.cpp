#include "cli/recipe_report.h"

#include <algorithm>
#include <string_view>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"
#include "analysis/recording_view.h"

namespace {

std::vector<std::string> splitRow(std::string_view row) {
    std::vector<std::string> parts;
    for (std::size_t at; (at = row.find(kRowSeparator)) != std::string_view::npos; row.remove_prefix(at + kRowSeparator.size()))
        parts.emplace_back(row.substr(0, at));
    parts.emplace_back(row);
    return parts;
}

}  // namespace

KindReport recipesOf(DemonRef target, int materials) {
    KindReport report;
    report.materials = materials;
    // Only races 0..34 have recipe lists; the window never offers the others.
    if (target.race >= kTargetRaceCount) return report;

    RecordingView view;
    (materials == 2 ? analyseTwoBody : analyseThreeBody)(view, target.race, target.slot, kRoster);
    const std::vector<std::string>& raceRows = view.rows(FusionList::RaceCombos);
    if (theAnalysisState.mode == AnalysisMode::None) {
        report.notice = raceRows.empty() ? std::string() : raceRows.front();
        return report;
    }
    report.madeThisWay = true;
    report.sumMax = theAnalysisState.sumMax;
    report.sumMin = theAnalysisState.sumMin;
    for (int row = 0; row < static_cast<int>(raceRows.size()); ++row) {
        RaceCombination combination{splitRow(raceRows[row]), {}};
        expandCombination(view, row, kRoster);
        for (const std::string& demonRow : view.rows(FusionList::DemonCombos)) {
            std::vector<DemonRef> demons;
            for (const std::string& label : splitRow(demonRow)) demons.push_back(demonByLabel(label));
            combination.demons.push_back(std::move(demons));
        }
        report.combinations.push_back(std::move(combination));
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
