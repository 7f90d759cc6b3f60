#pragma once

#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "analysis/fusion_plan.h"

// What a recipe lacks from a party, and how near the party is to it: each
// material beyond the party with the fewest fusions a plan from the party
// makes it in, the recipe's other materials kept at hand (a plan that used
// them up would leave the recipe no nearer).

struct LackedMaterial {
    DemonId demon{};
    std::optional<int> fusions;  // none where no plan within the limits makes it
};

class LackingPlans {
public:
    // The party, the player's level and the fusion limit of `limits`; its
    // target, kept demons and plan count are not read.
    explicit LackingPlans(PlanRequest limits);

    // The materials beyond the party, in the row's order, each with its plan's fusions.
    std::vector<LackedMaterial> of(std::span<const DemonId> materials);

    const std::vector<DemonId>& party() const { return m_limits.party; }

private:
    PlanRequest m_limits;
    // By the demon and the row's materials at hand: rows share them often.
    std::map<std::pair<DemonId, std::vector<DemonId>>, std::optional<int>> m_found;
};
