#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/forward_fusion.h"

// A plan from the demons a player has to a target: fusions that consume their
// materials, each demon used once, none making a demon above the player's level.

struct PlanRequest {
    int roster = 0;
    DemonId target{};
    std::vector<DemonId> party;        // a demon given twice is two demons
    std::vector<DemonId> keep;         // party demons no plan may use up, each once as given
    std::optional<std::int32_t> level;  // no fusion may make a demon above it
    int maxFusions = 4;
    int plans = 3;
};

struct PlannedFusion {
    std::vector<DemonId> materials;  // ascending by race
    DemonId result{};
    std::int32_t total = 0;           // the materials' level total
};

struct FusionPlan {
    // In an order a player can carry out; the last makes the target.
    std::vector<PlannedFusion> fusions;
    // Party demons, in the party's order, as often as taken or not taken.
    std::vector<DemonId> used;
    std::vector<DemonId> left;
};

// The request's best plans, at most `plans` of them: fewest fusions, then
// fewest party demons used, then the lowest highest level made, then by their
// fusions, each as its result and then its materials in roster order (race,
// then slot), the fusions of each plan taken in that order and compared one
// by one. Exact: empty only when no plan of at most `maxFusions` fusions
// exists. A plan is a tree: each fusion's result is a material of a later one
// or the target, and no demon is made from materials that include it, there
// or further down (such a fusion only uses demons up).
std::vector<FusionPlan> planFusions(const PlanRequest& request);

// The limits a request may ask for.
inline constexpr int kMostPlanFusions = 6;
inline constexpr int kMostPlans = 20;

// The highest level a plan makes; 0 for a plan without fusions.
std::int32_t highestLevelMade(int roster, const FusionPlan& plan);

// Plans for one party toward many targets: what the party reaches within its
// level is found once, as far as any target's search needs it.
class PartyReach;
class PartyPlanner {
public:
    explicit PartyPlanner(const PlanRequest& request);  // its target, plan count and fusions are not read
    ~PartyPlanner();
    PartyPlanner(const PartyPlanner&) = delete;
    PartyPlanner& operator=(const PartyPlanner&) = delete;

    // As planFusions for this target, plan count and fusions, of which
    // fewer than `fewestFusions` are not tried.
    std::vector<FusionPlan> plansFor(DemonId target, int plans, int fewestFusions, int mostFusions);

private:
    PlanRequest m_request;
    std::unique_ptr<PartyReach> m_reach;
};
