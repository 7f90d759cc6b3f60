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

}  // namespace

Verdict verdictOf(DemonId target, int materials) {
    // Only races 0..34 have recipe lists; the window never offers the others.
    if (target.race < 0 || target.race >= kTargetRaceCount) return Verdict::NotFused;
    if (recipeCountOf(materials, target.race) == 0) return Verdict::NoRecipes;
    const LevelBounds bounds = levelBoundsOf(materials, kDefaultRoster, target.race, target.slot);
    return bounds.sumMax < lowestTotalOf(materials) ? Verdict::LevelTooLow : Verdict::Made;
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
    if (report.verdict == Verdict::LevelTooLow) return report;
    const int count = recipeCountOf(materials, target.race);
    const RaceId* recipes = recipeListOf(materials, target.race);
    for (int row = 0; row < count; ++row) {
        const std::span<const RaceId> races(recipes + row * materials, static_cast<std::size_t>(materials));
        RaceCombination& combination =
            report.combinations.emplace_back(RaceCombination{{races.begin(), races.end()}, raceComboText(materials, target.race, row), {}});
        // At most one row for each choice of a demon of each race: room made
        // at once for as many, up to a few hundred, where growing row by row
        // would copy them over and over.
        constexpr std::size_t kMostAtOnce = 512;
        std::size_t most = 1;
        for (const RaceId race : races) most *= static_cast<std::size_t>(demonsAt(kDefaultRoster, race).count);
        combination.demons.reserve(std::min(most, kMostAtOnce));
        CombinationCollector collector(combination.demons);
        listDemonCombinations(collector, kDefaultRoster, races, bounds, RowText::None);
    }
    return report;
}
