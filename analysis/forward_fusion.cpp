#include "analysis/forward_fusion.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "analysis/fusion_rules.h"
#include "data/roster.h"

namespace {

// Target race by material races in ascending order, kRaceEnd where the recipe
// lists hold none; built once from the lists themselves.
struct RecipeIndex {
    std::array<std::array<RaceId, kTargetRaceCount>, kTargetRaceCount> pairs;
    std::array<std::array<std::array<RaceId, kTargetRaceCount>, kTargetRaceCount>, kTargetRaceCount> triples;

    RecipeIndex() {
        for (auto& row : pairs) row.fill(kRaceEnd);
        for (auto& plane : triples)
            for (auto& row : plane) row.fill(kRaceEnd);
        for (RaceId target = 0; target < kTargetRaceCount; ++target) {
            const RaceId* pairList = recipeListOf(2, target);
            for (int k = 0; pairList[k * 2] != kRaceEnd; ++k) pairs[pairList[k * 2]][pairList[k * 2 + 1]] = target;
            const RaceId* tripleList = recipeListOf(3, target);
            for (int k = 0; tripleList[k * 3] != kRaceEnd; ++k)
                triples[tripleList[k * 3]][tripleList[k * 3 + 1]][tripleList[k * 3 + 2]] = target;
        }
    }
};

const RecipeIndex& recipeIndex() {
    static const RecipeIndex index;
    return index;
}

std::optional<RaceId> targetOf(std::span<const Material> materials) {
    std::array<RaceId, 3> races{};
    for (std::size_t k = 0; k < materials.size(); ++k) races[k] = materials[k].race;
    std::sort(races.begin(), races.begin() + materials.size());
    // Only target races are materials of a recipe; 精霊 and 合体不能 are not.
    for (std::size_t k = 0; k < materials.size(); ++k)
        if (races[k] < 0 || races[k] >= kTargetRaceCount || (k > 0 && races[k - 1] == races[k])) return std::nullopt;

    const RecipeIndex& index = recipeIndex();
    const RaceId target = materials.size() == 2 ? index.pairs[races[0]][races[1]] : index.triples[races[0]][races[1]][races[2]];
    if (target == kRaceEnd) return std::nullopt;
    return target;
}

}  // namespace

FusionOutcome fuse(int roster, std::span<const Material> materials) {
    if (materials.size() != 2 && materials.size() != 3) return {};
    const std::optional<RaceId> target = targetOf(materials);
    if (!target) return {};

    std::int32_t total = 0;
    for (const Material& material : materials) total += levelAt(roster, material.race, material.slot);
    const int count = static_cast<int>(materials.size());
    std::optional<int> result;
    // The first demon, from the highest down, whose analysis bounds hold the total.
    forEachDemon(roster, *target, [&](int slot) {
        const LevelBounds bounds = levelBoundsOf(count, roster, *target, slot);
        if (!result && bounds.sumMin <= total && total <= bounds.sumMax) result = slot;
    });
    return {target, result};
}
