/*
 * Collects every recipe for one target demon and one kind of fusion into a KindReport, then
 * narrows, orders and cuts such reports in place. The analysis writes its rows into a collecting
 * view, while its mode and sums are read back from the shared theAnalysisState, so no other
 * analysis may run in between. Filter before limiting, or combinations the filter drops would use
 * up the limit. A race combination emptied on the way stays in its report.
 */
#include "cli/recipe_report.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"
#include "data/roster.h"

namespace {

// Keeps what the analysis hands over, as identities: the race combinations,
// and the demon combinations of the last expansion.
class ReportView : public FusionView {
public:
    // Race rows survive the clearing that comes with an expansion, so one view serves a single
    // analysis.
    void clearList(FusionList list) override {
        if (list == FusionList::DemonCombos) demonRows.clear();
    }
    void appendRow(FusionList list, const FusionRow& row) override {
        if (list == FusionList::RaceCombos) {
            raceRows.emplace_back(row.races.begin(), row.races.end());
            raceTexts.emplace_back(row.text);
            // A row without races carries a message instead of a combination.
            if (row.races.empty()) notice = row.text;
        } else if (list == FusionList::DemonCombos) {
            demonRows.emplace_back(row.demons);
        }
    }
    // Selection and box texts can be dropped: recipesOf takes the sums as numbers from the state.
    void selectRow(FusionList, int) override {}
    void setBoxText(BoundBox, std::string_view) override {}

    std::vector<std::vector<RaceId>> raceRows;
    std::vector<std::string> raceTexts;
    std::string notice;
    std::vector<DemonCombination> demonRows;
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
    // A row's number is its position in the order the analysis appended it.
    for (int row = 0; row < static_cast<int>(view.raceRows.size()); ++row) {
        expandCombination(view, row, kRoster);
        report.combinations.push_back({std::move(view.raceRows[row]), std::move(view.raceTexts[row]), std::move(view.demonRows)});
        // A moved-from vector has unspecified contents, so the next expansion gets a fresh one.
        view.demonRows = {};
    }
    return report;
}

bool RecipeFilter::keeps(std::span<const DemonRef> materials) const {
    auto holds = [&](DemonRef demon) { return std::find(materials.begin(), materials.end(), demon) != materials.end(); };
    if (maxLevel && std::any_of(materials.begin(), materials.end(), [&](DemonRef m) { return levelOf(m) > *maxLevel; }))
        return false;
    if (have) {
        // Each material uses up one entry of the copy: with A and B at hand, A + A fails on the
        // second A.
        std::vector<DemonRef> atHand = *have;
        for (const DemonRef material : materials) {
            const auto found = std::find(atHand.begin(), atHand.end(), material);
            if (found == atHand.end()) return false;
            atHand.erase(found);
        }
    }
    return std::all_of(with.begin(), with.end(), holds) && std::none_of(without.begin(), without.end(), holds);
}

void applyFilter(KindReport& report, const RecipeFilter& filter) {
    // An empty `have` that is set still filters: nothing at hand makes nothing.
    if (!filter.maxLevel && filter.with.empty() && filter.without.empty() && !filter.have) return;
    for (RaceCombination& combination : report.combinations)
        std::erase_if(combination.demons, [&](const DemonCombination& materials) { return !filter.keeps(materials.demons()); });
}

int levelTotal(std::span<const DemonRef> materials) {
    int total = 0;
    for (const DemonRef material : materials) total += levelOf(material);
    return total;
}

namespace {

// Pairs compare highest first, then total: levels 30 and 20 give {30, 50}, ahead of 31 and 5 with
// {31, 36}.
std::pair<int, int> levelKey(std::span<const DemonRef> materials) {
    int highest = 0;
    for (const DemonRef material : materials) highest = std::max(highest, levelOf(material));
    return {highest, levelTotal(materials)};
}

}  // namespace

void sortByLevel(KindReport& report) {
    for (RaceCombination& combination : report.combinations)
        std::stable_sort(combination.demons.begin(), combination.demons.end(),
                         [](const auto& x, const auto& y) { return levelKey(x.demons()) < levelKey(y.demons()); });
    // Race combinations without a demon combination go last.
    auto firstKey = [](const RaceCombination& combination) {
        // Reads only the front, so the demon combinations must already be sorted.
        return combination.demons.empty() ? std::pair{kMaxLevel + 1, 0} : levelKey(combination.demons.front().demons());
    };
    std::stable_sort(report.combinations.begin(), report.combinations.end(),
                     [&](const RaceCombination& x, const RaceCombination& y) { return firstKey(x) < firstKey(y); });
}

void limitCombinations(std::vector<KindReport>& kinds, std::size_t limit, bool byLevel) {
    // Where the combinations are sorted by level, the lowest `limit` of all
    // stay wherever they stand; otherwise the first `limit` in order.
    std::vector<std::pair<std::pair<int, int>, std::size_t>> ranked;
    for (const KindReport& kind : kinds)
        for (const RaceCombination& combination : kind.combinations)
            for (const DemonCombination& demons : combination.demons)
                ranked.push_back({byLevel ? levelKey(demons.demons()) : std::pair{0, 0}, ranked.size()});
    if (ranked.size() <= limit) return;
    // Stable, so ties keep their order, and without byLevel all keys tie. Keys {40, 70}, {30, 50},
    // {35, 60} with limit 2 keep numbers 1 and 2.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<bool> kept(ranked.size(), false);
    for (std::size_t k = 0; k < limit; ++k) kept[ranked[k].second] = true;
    // Counts on across all kinds, in the same nesting as the ranking loop, so each number means
    // the same combination.
    std::size_t order = 0;
    for (KindReport& kind : kinds)
        for (RaceCombination& combination : kind.combinations)
            std::erase_if(combination.demons, [&](const DemonCombination&) { return !kept[order++]; });
}
