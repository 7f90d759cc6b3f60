#include "analysis/demon_recipes.h"

#include "analysis/fusion_analysis.h"
#include "analysis/fusion_rules.h"

namespace {

// Collects what the expansion hands over, as identities.
class CombinationCollector final : public FusionView {
public:
    explicit CombinationCollector(std::vector<DemonCombination>& into) : m_into(into) {}
    void clearList(FusionList) override {}
    void appendRow(FusionList, const FusionRow& row) override { m_into.emplace_back(row.demons); }
    void selectRow(FusionList, int) override {}
    void setBoxText(BoundBox, std::string_view) override {}

private:
    std::vector<DemonCombination>& m_into;
};

// Counts what the expansion hands over.
class CombinationCounter final : public FusionView {
public:
    void clearList(FusionList) override {}
    void appendRow(FusionList, const FusionRow&) override { ++m_rows; }
    void selectRow(FusionList, int) override {}
    void setBoxText(BoundBox, std::string_view) override {}
    int rows() const { return m_rows; }

private:
    int m_rows = 0;
};

std::span<const RaceId> racesOfRow(const FusionKind& kind, RaceId target, int row) {
    return {kind.recipeList(target) + row * kind.materials, static_cast<std::size_t>(kind.materials)};
}

// The verdict as the bounds and recipe lists alone tell it.
Verdict verdictByBounds(DemonId target, const FusionKind& kind) {
    // Only races 0..34 have recipe lists; the window never offers the others.
    if (target.race < 0 || target.race >= kTargetRaceCount) return Verdict::NotFused;
    if (kind.recipeCount(target.race) == 0) return Verdict::NoRecipes;
    const LevelBounds bounds = levelBoundsOf(kind, kDefaultRoster, target.race, target.slot);
    return bounds.sumMax < lowestTotalOf(kind) ? Verdict::LevelTooLow : Verdict::Made;
}

// Whether some race combination has a demon combination: the expansion of
// each in turn until one has.
bool anyDemonCombination(DemonId target, const FusionKind& kind) {
    const LevelBounds bounds = levelBoundsOf(kind, kDefaultRoster, target.race, target.slot);
    for (int row = 0; row < kind.recipeCount(target.race); ++row) {
        CombinationCounter counter;
        listDemonCombinations(counter, kDefaultRoster, racesOfRow(kind, target.race, row), bounds, RowText::None);
        if (counter.rows() > 0) return true;
    }
    return false;
}

}  // namespace

Verdict verdictOf(DemonId target, const FusionKind& kind) {
    const Verdict byBounds = verdictByBounds(target, kind);
    if (byBounds != Verdict::Made) return byBounds;
    // Decided once for every demon: the table answers read it for each demon.
    static const auto combined = [] {
        std::array<std::array<bool, kDemonIndexCount>, kFusionKinds.size()> exists{};
        for (const DemonId demon : allDemons())
            for (const FusionKind* each : kFusionKinds)
                exists[each->index][demonIndexOf(demon)] =
                    verdictByBounds(demon, *each) == Verdict::Made && anyDemonCombination(demon, *each);
        return exists;
    }();
    return combined[kind.index][demonIndexOf(target)] ? Verdict::Made : Verdict::NoDemonCombination;
}

KindReport recipesOf(DemonId target, const FusionKind& kind) {
    KindReport report;
    report.fusion = &kind;
    report.verdict = verdictOf(target, kind);
    if (report.verdict == Verdict::NotFused || report.verdict == Verdict::NoRecipes) return report;
    const LevelBounds bounds = levelBoundsOf(kind, kDefaultRoster, target.race, target.slot);
    report.sumMax = bounds.sumMax;
    report.sumMin = bounds.sumMin;
    const int count = kind.recipeCount(target.race);
    // Each combination's rows are walked into one list kept for them all,
    // then copied into room of their own size: grown row by row, the answer's
    // tens of thousands would take twice their memory, every page of it new.
    std::vector<DemonCombination> walked;
    for (int row = 0; row < count; ++row) {
        const std::span<const RaceId> races = racesOfRow(kind, target.race, row);
        RaceCombination& combination =
            report.combinations.emplace_back(RaceCombination{{races.begin(), races.end()}, raceComboText(kind, target.race, row), {}});
        walked.clear();
        CombinationCollector collector(walked);
        listDemonCombinations(collector, kDefaultRoster, races, bounds, RowText::None);
        combination.demons.assign(walked.begin(), walked.end());
    }
    return report;
}
