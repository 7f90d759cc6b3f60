/*
 * Tries every pair and triple fusion that includes a demon of the race and flags each result by
 * demon index, so a demon made many ways is listed once.
 */
#include "analysis/race_materials.h"

#include <array>
#include <span>

#include "analysis/forward_fusion.h"

std::vector<DemonId> demonsMadeWithRace(int roster, RaceId race) {
    std::array<bool, kDemonIndexCount> made{};
    const std::vector<DemonId>& every = allDemons();
    auto note = [&](std::span<const DemonId> materials) {
        const FusionOutcome outcome = fuse(roster, materials);
        // A fusion without a slot marks nothing.
        if (outcome.slot) made[demonIndexOf({*outcome.race, *outcome.slot})] = true;
    };
    for (const DemonId material : demonsOf(race))
        for (std::size_t second = 0; second < every.size(); ++second) {
            const DemonId pair[] = {material, every[second]};
            note(pair);
            // Starting past second tries two different partners in one order only.
            for (std::size_t third = second + 1; third < every.size(); ++third) {
                const DemonId triple[] = {material, every[second], every[third]};
                note(triple);
            }
        }
    std::vector<DemonId> demons;
    for (const DemonId demon : every)
        if (made[demonIndexOf(demon)]) demons.push_back(demon);
    return demons;
}
