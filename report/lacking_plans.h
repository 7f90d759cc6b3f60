#pragma once

#include <map>
#include <memory>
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
    // target, kept demons and plan count are not read. `bestPlans` (1 to
    // kMostPlans): how many of a demon's best plans are looked through for
    // one that leaves a row's materials before the party is searched again.
    explicit LackingPlans(PlanRequest limits, int bestPlans = kMostPlans);
    ~LackingPlans();
    LackingPlans(const LackingPlans&) = delete;
    LackingPlans& operator=(const LackingPlans&) = delete;

    // The materials beyond the party, in the row's order, each with its plan's fusions.
    std::vector<LackedMaterial> of(std::span<const DemonId> materials);

private:
    std::optional<int> fewestFusions(DemonId demon, const std::vector<DemonId>& atHand);

    PlanRequest m_limits;
    int m_bestPlans;
    // What the party reaches, found once for every row.
    std::unique_ptr<PartyPlanner> m_planner;
    // Each lacked demon's best plans from the whole party.
    std::map<DemonId, std::vector<FusionPlan>> m_best;
    // By the demon and the row's materials at hand: rows share them often.
    std::map<std::pair<DemonId, std::vector<DemonId>>, std::optional<int>> m_found;
};
