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

std::span<const RaceId> racesOfRow(int materials, RaceId target, int row) {
    return {recipeListOf(materials, target) + row * materials, static_cast<std::size_t>(materials)};
}

// The verdict as the bounds and recipe lists alone tell it.
Verdict verdictByBounds(DemonId target, int materials) {
    // Only races 0..34 have recipe lists; the window never offers the others.
    if (target.race < 0 || target.race >= kTargetRaceCount) return Verdict::NotFused;
    if (recipeCountOf(materials, target.race) == 0) return Verdict::NoRecipes;
    const LevelBounds bounds = levelBoundsOf(materials, kDefaultRoster, target.race, target.slot);
    return bounds.sumMax < lowestTotalOf(materials) ? Verdict::LevelTooLow : Verdict::Made;
}

// Whether some race combination has a demon combination: the expansion of
// each in turn until one has.
bool anyDemonCombination(DemonId target, int materials) {
    const LevelBounds bounds = levelBoundsOf(materials, kDefaultRoster, target.race, target.slot);
    for (int row = 0; row < recipeCountOf(materials, target.race); ++row) {
        CombinationCounter counter;
        listDemonCombinations(counter, kDefaultRoster, racesOfRow(materials, target.race, row), bounds, RowText::None);
        if (counter.rows() > 0) return true;
    }
    return false;
}

}  // namespace

Verdict verdictOf(DemonId target, int materials) {
    const Verdict byBounds = verdictByBounds(target, materials);
    if (byBounds != Verdict::Made) return byBounds;
    // Decided once for every demon: the table answers read it for each demon.
    static const auto combined = [] {
        std::array<std::array<bool, kDemonIndexCount>, 2> exists{};
        for (const DemonId demon : allDemons())
            for (const int kind : {2, 3})
                exists[kind - 2][demonIndexOf(demon)] = verdictByBounds(demon, kind) == Verdict::Made && anyDemonCombination(demon, kind);
        return exists;
    }();
    return combined[materials - 2][demonIndexOf(target)] ? Verdict::Made : Verdict::NoDemonCombination;
}

KindReport recipesOf(DemonId target, int materials) {
    KindReport report;
    report.materials = materials;
    report.verdict = verdictOf(target, materials);
    if (report.verdict == Verdict::NotFused) return report;
    if (report.verdict == Verdict::NoRecipes) {
        report.notice = noRecipeNotice(materials);
        return report;
    }
    const LevelBounds bounds = levelBoundsOf(materials, kDefaultRoster, target.race, target.slot);
    report.sumMax = bounds.sumMax;
    report.sumMin = bounds.sumMin;
    const int count = recipeCountOf(materials, target.race);
    // Each combination's rows are walked into one list kept for them all,
    // then copied into room of their own size: grown row by row, the answer's
    // tens of thousands would take twice their memory, every page of it new.
    std::vector<DemonCombination> walked;
    for (int row = 0; row < count; ++row) {
        const std::span<const RaceId> races = racesOfRow(materials, target.race, row);
        RaceCombination& combination =
            report.combinations.emplace_back(RaceCombination{{races.begin(), races.end()}, raceComboText(materials, target.race, row), {}});
        walked.clear();
        CombinationCollector collector(walked);
        listDemonCombinations(collector, kDefaultRoster, races, bounds, RowText::None);
        combination.demons.assign(walked.begin(), walked.end());
    }
    return report;
}
