#include "analysis/fusion_analysis.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "analysis/analysis_state.h"
#include "analysis/fusion_rules.h"
#include "data/recipe_list.h"
#include "data/roster.h"

namespace {

// What differs between two-body and three-body fusion in what is shown.
struct FusionKind {
    AnalysisMode mode;
    int materials;
    std::string_view notice;
};

constexpr FusionKind kTwoBody{AnalysisMode::TwoBody, 2, "2身合体では作成不可"};
constexpr FusionKind kThreeBody{AnalysisMode::ThreeBody, 3, "3身合体では作成不可"};

int materialsOf(AnalysisMode mode) { return mode == AnalysisMode::TwoBody ? 2 : 3; }

std::string decimal(std::int32_t value) {
    char text[12];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

void analyse(FusionView& view, const FusionKind& kind, RaceId race, int slot, int roster) {
    AnalysisState& state = theAnalysisState;
    state.mode = kind.mode;
    state.race = race;
    view.clearList(FusionList::RaceCombos);

    const RaceId* recipes = recipeListOf(kind.materials, race);
    const int count = recipeCount(recipes, kind.materials);
    if (count == 0) {
        // Bounds, boxes and demon combinations keep what they showed.
        state.mode = AnalysisMode::None;
        view.appendRow(FusionList::RaceCombos, kind.notice);
        return;
    }
    for (int k = 0; k < count; ++k) {
        std::string row;
        for (int material = 0; material < kind.materials; ++material) {
            if (material > 0) row += kRowSeparator;
            row += RaceNames[recipes[k * kind.materials + material]];
        }
        view.appendRow(FusionList::RaceCombos, row);
    }
    view.selectRow(FusionList::RaceCombos, 0);

    const LevelBounds bounds = levelBoundsOf(kind.materials, roster, race, slot);
    state.sumMax = bounds.sumMax;
    state.sumMin = bounds.sumMin;
    view.setBoxText(BoundBox::SumMax, decimal(state.sumMax));
    view.setBoxText(BoundBox::SumMin, decimal(state.sumMin));
}

struct Expansion {
    FusionView& view;
    int roster;
    const RaceId* races;
    int materials;
    std::int32_t sumMin;
    std::int32_t sumMax;
};

// One nested walk per material, the first outermost, so rows come out by the
// first material's slot, then the second's, then the third's.
void appendCombinations(const Expansion& expansion, int material, std::int32_t levelSum, const std::string& row) {
    const RaceId race = expansion.races[material];
    forEachDemon(expansion.roster, race, [&](int slot) {
        const std::int32_t sum = levelSum + levelAt(expansion.roster, race, slot);
        std::string longer = material == 0 ? std::string() : row + std::string(kRowSeparator);
        longer += labelAt(expansion.roster, race, slot);
        if (material + 1 < expansion.materials)
            appendCombinations(expansion, material + 1, sum, longer);
        else if (expansion.sumMin <= sum && sum <= expansion.sumMax)
            expansion.view.appendRow(FusionList::DemonCombos, longer);
    });
}

}  // namespace

void listRoster(FusionView& view, int roster, RaceId race) {
    view.clearList(FusionList::TargetDemons);
    forEachDemon(roster, race, [&](int slot) { view.appendRow(FusionList::TargetDemons, labelAt(roster, race, slot)); });
    view.selectRow(FusionList::TargetDemons, 0);
}

void analyseTwoBody(FusionView& view, RaceId race, int slot, int roster) { analyse(view, kTwoBody, race, slot, roster); }

void analyseThreeBody(FusionView& view, RaceId race, int slot, int roster) {
    analyse(view, kThreeBody, race, slot, roster);
}

void expandCombination(FusionView& view, int row, int roster) {
    const AnalysisState& state = theAnalysisState;
    if (state.mode == AnalysisMode::None) return;
    const int materials = materialsOf(state.mode);
    const RaceId* recipes = recipeListOf(materials, state.race);
    // A list box can report no selection; such a row names no recipe.
    if (row < 0 || row >= recipeCount(recipes, materials)) return;

    view.clearList(FusionList::DemonCombos);
    appendCombinations({view, roster, recipes + row * materials, materials, state.sumMin, state.sumMax}, 0, 0, {});
}
