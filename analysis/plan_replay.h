#pragma once

#include <algorithm>
#include <bitset>
#include <map>
#include <string>
#include <vector>

#include "analysis/forward_fusion.h"
#include "analysis/fusion_plan.h"
#include "data/roster.h"

// A plan carried out step by step, knowing nothing of how it was found: what
// it breaks of the rules of a plan, empty when it keeps them all.
inline std::vector<std::string> planFaults(const PlanRequest& request, const FusionPlan& plan) {
    std::vector<std::string> faults;
    auto named = [&](DemonId demon) { return std::string(labelAt(request.roster, demon.race, demon.slot)); };
    if (static_cast<int>(plan.fusions.size()) > request.maxFusions) faults.push_back("more fusions than allowed");

    std::vector<DemonId> partyAgain = plan.used;
    partyAgain.insert(partyAgain.end(), plan.left.begin(), plan.left.end());
    std::vector<DemonId> given = request.party;
    std::sort(partyAgain.begin(), partyAgain.end());
    std::sort(given.begin(), given.end());
    if (partyAgain != given) faults.push_back("used and left are not the party");
    // Kept demons are left, but for a held target, which needs no fusion.
    std::vector<DemonId> left = plan.left;
    std::vector<DemonId> used = plan.used;
    for (const DemonId kept : request.keep)
        if (const auto at = std::find(left.begin(), left.end(), kept); at != left.end()) left.erase(at);
        else if (plan.fusions.empty() && kept == request.target && std::find(used.begin(), used.end(), kept) != used.end())
            used.erase(std::find(used.begin(), used.end(), kept));
        else faults.push_back(named(kept) + " is kept but not left");

    // What is at hand: the party demons the plan says it takes, then each
    // result; beside each demon at hand, the demons that went into it.
    std::map<DemonId, std::vector<std::bitset<kDemonIndexCount>>> atHand;
    for (const DemonId demon : plan.used) {
        std::bitset<kDemonIndexCount> itself;
        itself.set(static_cast<std::size_t>(demonIndexOf(demon)));
        atHand[demon].push_back(itself);
    }
    for (const PlannedFusion& fusion : plan.fusions) {
        std::int32_t total = 0;
        std::bitset<kDemonIndexCount> within;
        for (const DemonId material : fusion.materials) {
            std::vector<std::bitset<kDemonIndexCount>>& copies = atHand[material];
            if (copies.empty()) {
                faults.push_back(named(material) + " used without being at hand");
            } else {
                // Of copies made in different ways, one that its result did not go into.
                const std::size_t result = static_cast<std::size_t>(demonIndexOf(fusion.result));
                auto copy = std::find_if(copies.begin(), copies.end(), [&](const auto& made) { return !made.test(result); });
                if (copy == copies.end()) copy = copies.begin();
                within |= *copy;
                copies.erase(copy);
            }
            total += levelAt(request.roster, material.race, material.slot);
        }
        const FusionOutcome outcome = fuse(request.roster, fusion.materials);
        if (!outcome.slot || DemonId{*outcome.race, *outcome.slot} != fusion.result)
            faults.push_back(named(fusion.result) + " is not what its materials fuse into");
        if (fusion.total != total) faults.push_back("a level total is wrong");
        if (request.level && levelAt(request.roster, fusion.result.race, fusion.result.slot) > *request.level)
            faults.push_back(named(fusion.result) + " is above the level");
        if (within.test(static_cast<std::size_t>(demonIndexOf(fusion.result))))
            faults.push_back(named(fusion.result) + " is made from materials that include it");
        within.set(static_cast<std::size_t>(demonIndexOf(fusion.result)));
        atHand[fusion.result].push_back(within);
    }
    // Left at the end: the target, once, and nothing else.
    std::erase_if(atHand, [](const auto& entry) { return entry.second.empty(); });
    if (atHand.size() != 1 || !atHand.contains(request.target) || atHand[request.target].size() != 1)
        faults.push_back("leaves something besides the target");
    return faults;
}
