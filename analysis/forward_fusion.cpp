/*
 * Works out what two or three demons fuse into by table lookup. The FusionSteps constructor turns
 * the recipe lists and level bounds round once, on the first fusionSteps() call, into arrays that
 * lead from races to target race and from level total to slot. fuse() checks its materials, reads
 * the race, adds up the levels and reads the slot; partnersOf() runs it against a whole roster,
 * while chartRowOf() needs the race step alone.
 */
#include "analysis/forward_fusion.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "analysis/fusion_rules.h"
#include "data/roster.h"

FusionSteps::FusionSteps() {
    // The lists below write only combinations that make something, so the rest must already read
    // kRaceEnd.
    for (auto& row : pairs) std::fill(std::begin(row), std::end(row), kRaceEnd);
    for (auto& plane : triples)
        for (auto& row : plane) std::fill(std::begin(row), std::end(row), kRaceEnd);
    // Races by the recipe lists themselves; only target races are materials
    // of a recipe (精霊 and 合体不能 are not).
    for (RaceId target = 0; target < kTargetRaceCount; ++target) {
        const RaceId* pairList = kTwoBody.recipeList(target);
        for (int k = 0; k < kTwoBody.recipeCount(target); ++k) {
            const RaceId a = pairList[k * 2], b = pairList[k * 2 + 1];
            // Both orders are written, so a lookup needs no sorting. If two targets listed one
            // pair, the later target would stay.
            pairs[a][b] = pairs[b][a] = static_cast<std::int8_t>(target);
        }
        const RaceId* tripleList = kThreeBody.recipeList(target);
        for (int k = 0; k < kThreeBody.recipeCount(target); ++k) {
            std::array<RaceId, 3> races{tripleList[k * 3], tripleList[k * 3 + 1], tripleList[k * 3 + 2]};
            // next_permutation stops after the last order, so only a sorted start reaches them
            // all: races 12, 0, 7 become 0, 7, 12 and fill six entries.
            std::sort(races.begin(), races.end());
            do triples[races[0]][races[1]][races[2]] = static_cast<std::int8_t>(target);
            while (std::next_permutation(races.begin(), races.end()));
        }
    }
    // A repeated race makes nothing, whatever a list holds.
    for (RaceId a = 0; a < kRaceCount; ++a) {
        pairs[a][a] = kRaceEnd;
        for (RaceId b = 0; b < kRaceCount; ++b) triples[a][a][b] = triples[a][b][a] = triples[b][a][a] = kRaceEnd;
    }
    // Built after the repeated races are cleared, so that no race appears as its own partner.
    for (RaceId a = 0; a < kRaceCount; ++a) {
        pairPartners[a] = 0;
        for (RaceId b = 0; b < kRaceCount; ++b) {
            if (pairs[a][b] != kRaceEnd) pairPartners[a] |= setOf(b);
            tripleThirds[a][b] = 0;
            for (RaceId c = 0; c < kRaceCount; ++c)
                if (triples[a][b][c] != kRaceEnd) tripleThirds[a][b] |= setOf(c);
        }
    }
    // Slots by the analysis bounds, from the lowest demon up, so that where
    // bounds of 0 overlap the higher demon wins.
    for (int roster = 0; roster < kRosterCount; ++roster)
        for (const FusionKind* kind : kFusionKinds)
            for (RaceId race = 0; race < kTargetRaceCount; ++race) {
                auto& byTotal = slots[roster][kind->index][race];
                std::fill(std::begin(byTotal), std::end(byTotal), kNoSlot);
                for (int slot = demonsAt(roster, race).count - 1; slot >= 0; --slot) {
                    // Both bounds serve as indexes into byTotal and must stay within
                    // 0..kLargestBound. Totals that no demon's range covers keep kNoSlot.
                    const LevelBounds bounds = levelBoundsOf(*kind, roster, race, slot);
                    for (std::int32_t total = bounds.sumMin; total <= bounds.sumMax; ++total)
                        byTotal[total] = static_cast<std::int8_t>(slot);
                }
            }
}

FusionOutcome fuse(int roster, std::span<const DemonId> materials) {
    if (materials.size() != 2 && materials.size() != 3) return {};
    // Races index the tables unchecked, so they are tested here first. Slots are not tested: the
    // caller must pass ones the roster has.
    for (const DemonId& material : materials)
        if (material.race < 0 || material.race >= kRaceCount) return {};
    const RaceId target = materials.size() == 2 ? fusedRace(materials[0].race, materials[1].race)
                                                : fusedRace(materials[0].race, materials[1].race, materials[2].race);
    // The slot table has rows for target races only, so kRaceEnd must not get as far as
    // fusedSlot().
    if (target == kRaceEnd) return {};

    std::int32_t total = 0;
    for (const DemonId& material : materials) total += levelAt(roster, material.race, material.slot);
    const int slot = fusedSlot(roster, fusionKindOf(materials.size()), target, total);
    if (slot == kNoSlot) return {target, std::nullopt};
    return {target, slot};
}

std::vector<Partnership> partnersOf(int roster, DemonId material) {
    std::vector<Partnership> partners;
    for (RaceId race = 0; race < kRaceCount; ++race)
        forEachDemon(roster, race, [&](int slot) {
            const DemonId pair[] = {material, {race, slot}};
            // The material's own race is walked too but adds nothing, since a repeated race has no
            // result.
            const FusionOutcome outcome = fuse(roster, pair);
            if (outcome.slot) partners.push_back({pair[1], {*outcome.race, *outcome.slot}});
        });
    return partners;
}

// The race goes straight into the pair table, so it must be a valid race index; its own column is
// left out of the row.
std::vector<RacePairing> chartRowOf(RaceId race) {
    std::vector<RacePairing> row;
    for (RaceId partner = 0; partner < kRaceEnd; ++partner) {
        if (partner == race) continue;
        const RaceId result = fusedRace(race, partner);
        row.push_back({partner, result == kRaceEnd ? std::nullopt : std::optional<RaceId>(result)});
    }
    return row;
}
