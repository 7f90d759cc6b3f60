#pragma once

#include <cstdint>
#include <vector>

#include "analysis/fusion_plan.h"

// Every demon a party can make: for each demon not in the party, the first
// plan that planFusions gives for it, within the request's limits.

struct MadeByParty {
    DemonId demon{};
    FusionPlan plan;               // the first plan for it, as planFusions gives it
    std::int32_t highestLevel = 0;  // the highest level that plan makes
};

struct PartyMakes {
    // The strongest first: counted level, highest first; then fewest fusions;
    // then fewest party demons; then roster order.
    std::vector<MadeByParty> makes;
    int beyondReach = 0;  // demons not in the party that no plan makes
};

// The request's target and plan count are not read: every demon is a target,
// with one plan each.
PartyMakes everyDemonMade(const PlanRequest& request);
