#include "analysis/forward_fusion.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "analysis/fusion_rules.h"
#include "data/roster.h"

namespace {

// Target race by material races in any order, kRaceEnd where the recipe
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
            for (int k = 0; pairList[k * 2] != kRaceEnd; ++k) {
                const RaceId a = pairList[k * 2], b = pairList[k * 2 + 1];
                pairs[a][b] = pairs[b][a] = target;
            }
            const RaceId* tripleList = recipeListOf(3, target);
            for (int k = 0; tripleList[k * 3] != kRaceEnd; ++k) {
                std::array<RaceId, 3> races{tripleList[k * 3], tripleList[k * 3 + 1], tripleList[k * 3 + 2]};
                std::sort(races.begin(), races.end());
                do triples[races[0]][races[1]][races[2]] = target;
                while (std::next_permutation(races.begin(), races.end()));
            }
        }
    }
};

const RecipeIndex& recipeIndex() {
    static const RecipeIndex index;
    return index;
}

// The slot whose analysis bounds hold each level total, by roster, count of
// materials and target race; the planner asks this millions of times.
struct SlotByTotal {
    std::array<std::array<std::array<std::array<std::int8_t, kLargestBound + 1>, kTargetRaceCount>, 2>, kRosterCount> slots;

    SlotByTotal() {
        for (int roster = 0; roster < kRosterCount; ++roster)
            for (int materials = 2; materials <= 3; ++materials)
                for (RaceId race = 0; race < kTargetRaceCount; ++race) {
                    auto& byTotal = slots[roster][materials - 2][race];
                    byTotal.fill(kNoSlot);
                    // From the lowest demon up, so that where bounds of 0 overlap the higher demon wins.
                    const int count = demonsAt(roster, race).count;
                    for (int slot = count - 1; slot >= 0; --slot) {
                        const LevelBounds bounds = levelBoundsOf(materials, roster, race, slot);
                        for (std::int32_t total = bounds.sumMin; total <= bounds.sumMax; ++total)
                            byTotal[total] = static_cast<std::int8_t>(slot);
                    }
                }
    }
};

const SlotByTotal& slotByTotal() {
    static const SlotByTotal table;
    return table;
}

}  // namespace

namespace {

// Only target races are materials of a recipe; 精霊 and 合体不能 are not.
bool isMaterialRace(RaceId race) { return race >= 0 && race < kTargetRaceCount; }

}  // namespace

RaceId fusedRace(RaceId a, RaceId b) {
    if (!isMaterialRace(a) || !isMaterialRace(b) || a == b) return kRaceEnd;
    return recipeIndex().pairs[a][b];
}

RaceId fusedRace(RaceId a, RaceId b, RaceId c) {
    if (!isMaterialRace(a) || !isMaterialRace(b) || !isMaterialRace(c) || a == b || a == c || b == c) return kRaceEnd;
    return recipeIndex().triples[a][b][c];
}

int fusedSlot(int roster, int materials, RaceId race, std::int32_t total) {
    // Totals above the largest bound make nothing.
    if (total < 0 || total > kLargestBound) return kNoSlot;
    return slotByTotal().slots[roster][materials - 2][race][total];
}

FusionOutcome fuse(int roster, std::span<const Material> materials) {
    if (materials.size() != 2 && materials.size() != 3) return {};
    const RaceId target = materials.size() == 2 ? fusedRace(materials[0].race, materials[1].race)
                                                : fusedRace(materials[0].race, materials[1].race, materials[2].race);
    if (target == kRaceEnd) return {};

    std::int32_t total = 0;
    for (const Material& material : materials) total += levelAt(roster, material.race, material.slot);
    const int slot = fusedSlot(roster, static_cast<int>(materials.size()), target, total);
    if (slot == kNoSlot) return {target, std::nullopt};
    return {target, slot};
}

std::vector<Partnership> partnersOf(int roster, Material material) {
    std::vector<Partnership> partners;
    for (RaceId race = 0; race < kRaceCount; ++race)
        forEachDemon(roster, race, [&](int slot) {
            const Material pair[] = {material, {race, slot}};
            const FusionOutcome outcome = fuse(roster, pair);
            if (outcome.slot) partners.push_back({pair[1], {*outcome.race, *outcome.slot}});
        });
    return partners;
}
