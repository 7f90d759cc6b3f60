#include "analysis/fusion_analysis.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/fusion_rules.h"
#include "data/roster.h"

namespace {

// The rows of one recipe list, each its races joined.
std::vector<std::string> joinedRows(const FusionKind& kind, RaceId target) {
    std::vector<std::string> rows;
    const RaceId* recipes = kind.recipeList(target);
    for (int k = 0; k < kind.recipeCount(target); ++k) {
        std::string row;
        for (int material = 0; material < kind.materials; ++material) {
            if (material > 0) row += kRowSeparator;
            row += RaceNames[recipes[k * kind.materials + material]];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string decimal(std::int32_t value) {
    char text[12];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

void analyse(AnalysisState& state, FusionView& view, const FusionKind& kind, RaceId race, int slot, int roster) {
    state.mode = kind.mode;
    state.race = race;
    view.clearList(FusionList::RaceCombos);

    const RaceId* recipes = kind.recipeList(race);
    const int count = kind.recipeCount(race);
    if (count == 0) {
        // Bounds, boxes and demon combinations keep what they showed.
        state.mode = AnalysisMode::None;
        view.appendRow(FusionList::RaceCombos, {{}, {}, kind.notice});
        return;
    }
    for (int k = 0; k < count; ++k)
        view.appendRow(FusionList::RaceCombos, {std::span(recipes + k * kind.materials, static_cast<std::size_t>(kind.materials)),
                                                {},
                                                raceComboText(kind, race, k)});
    view.selectRow(FusionList::RaceCombos, 0);

    const LevelBounds bounds = levelBoundsOf(kind, roster, race, slot);
    state.sumMax = bounds.sumMax;
    state.sumMin = bounds.sumMin;
    view.setBoxText(BoundBox::SumMax, decimal(state.sumMax));
    view.setBoxText(BoundBox::SumMin, decimal(state.sumMin));
}

namespace {

// One nested walk per material, the first outermost, so rows come out by the
// first material's slot, then the second's, then the third's. Each walk
// visits only the slots whose level can still bring the total into the
// bounds, and a row's text keeps the labels of the outer materials while the
// inner ones change.
class Expansion {
public:
    Expansion(FusionView& view, int roster, const RaceId* races, int materials, std::int32_t sumMin, std::int32_t sumMax,
              RowText text)
        : m_view(view), m_materials(materials), m_sumMin(sumMin), m_sumMax(sumMax), m_joined(text == RowText::Joined) {
        for (int material = 0; material < materials; ++material) {
            m_races[material] = &demonsAt(roster, races[material]);
            m_demons[material].race = races[material];
        }
        // What the materials after each one can add at most and at least.
        for (int material = materials - 1; material >= 0; --material) {
            const RaceDemons& race = *m_races[material];
            m_highestAfter[material] = m_highestAfter[material + 1] + (race.count > 0 ? race.levels[0] : 0);
            m_lowestAfter[material] = m_lowestAfter[material + 1] + (race.count > 0 ? race.levels[race.count - 1] : 0);
        }
    }

    void appendRows() { walk(0, 0, 0); }

private:
    void walk(int material, std::int32_t total, std::size_t length) {
        const RaceDemons& race = *m_races[material];
        // Levels descend, so the slots too high even with the least of the
        // rest come first, and those too low even with the most come last.
        const int first = race.firstSlotAtMost(m_sumMax - total - m_lowestAfter[material + 1]);
        const int end = race.firstSlotAtMost(m_sumMin - total - m_highestAfter[material + 1] - 1);
        if (material > 0 && m_joined) length = append(length, kRowSeparator);
        const bool last = material + 1 == m_materials;
        for (int slot = first; slot < end; ++slot) {
            const std::size_t rowEnd = m_joined ? appendLabel(length, race.labels[slot]) : 0;
            m_demons[material].slot = slot;
            if (last)
                m_view.appendRow(FusionList::DemonCombos, {{}, std::span(m_demons.data(), static_cast<std::size_t>(m_materials)),
                                                           std::string_view(m_row.data(), rowEnd)});
            else
                walk(material + 1, total + race.levels[slot], rowEnd);
        }
    }

    std::size_t append(std::size_t at, std::string_view text) {
        std::copy(text.begin(), text.end(), m_row.begin() + at);
        return at + text.size();
    }

    // A label is the start of its record's fixed field: copying the whole
    // field, a size known here, is quicker than copying the text's own length.
    std::size_t appendLabel(std::size_t at, std::string_view label) {
        std::memcpy(m_row.data() + at, label.data(), kLabelBytes);
        return at + label.size();
    }

    FusionView& m_view;
    int m_materials;
    std::int32_t m_sumMin;
    std::int32_t m_sumMax;
    bool m_joined;
    std::array<const RaceDemons*, 3> m_races{};
    std::array<DemonId, 3> m_demons{};  // the row's, outer ones kept like their labels
    std::array<std::int32_t, 4> m_highestAfter{};
    std::array<std::int32_t, 4> m_lowestAfter{};
    // Three label fields and two separators.
    std::array<char, 3 * kLabelBytes + 2 * kRowSeparator.size()> m_row{};
};

}  // namespace

std::string_view raceComboText(const FusionKind& kind, RaceId target, int row) {
    // Each list joined when first asked for: most answers ask for one race's.
    static std::array<std::array<std::vector<std::string>, kTargetRaceCount>, kFusionKinds.size()> texts;
    std::vector<std::string>& rows = texts[kind.index][target];
    if (rows.empty()) rows = joinedRows(kind, target);
    return rows[row];
}

std::string demonComboText(int roster, std::span<const DemonId> demons) {
    std::string text;
    for (const DemonId demon : demons) {
        if (!text.empty()) text += kRowSeparator;
        text += labelAt(roster, demon.race, demon.slot);
    }
    return text;
}

void listRoster(FusionView& view, int roster, RaceId race) {
    view.clearList(FusionList::TargetDemons);
    forEachDemon(roster, race, [&](int slot) {
        const DemonId demon{race, slot};
        view.appendRow(FusionList::TargetDemons, {{}, std::span(&demon, 1), labelAt(roster, race, slot)});
    });
    view.selectRow(FusionList::TargetDemons, 0);
}

void analyseTwoBody(AnalysisState& state, FusionView& view, RaceId race, int slot, int roster) {
    analyse(state, view, kTwoBody, race, slot, roster);
}

void analyseThreeBody(AnalysisState& state, FusionView& view, RaceId race, int slot, int roster) {
    analyse(state, view, kThreeBody, race, slot, roster);
}

void expandCombination(const AnalysisState& state, FusionView& view, int row, int roster) {
    if (state.mode == AnalysisMode::None) return;
    const FusionKind& kind = fusionKindOf(state.mode);
    const RaceId* recipes = kind.recipeList(state.race);
    // A list box can report no selection; such a row names no recipe.
    if (row < 0 || row >= kind.recipeCount(state.race)) return;

    view.clearList(FusionList::DemonCombos);
    listDemonCombinations(view, roster, std::span(recipes + row * kind.materials, static_cast<std::size_t>(kind.materials)),
                          {state.sumMax, state.sumMin});
}

void listDemonCombinations(FusionView& view, int roster, std::span<const RaceId> races, LevelBounds bounds, RowText text) {
    Expansion(view, roster, races.data(), static_cast<int>(races.size()), bounds.sumMin, bounds.sumMax, text).appendRows();
}
