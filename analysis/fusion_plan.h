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
// fewest party demons used, then the lowest highest level made, then a fixed
// order. Exact: empty only when no plan of at most `maxFusions` fusions exists.
std::vector<FusionPlan> planFusions(const PlanRequest& request);

// Why a request has no plan, where a search on from its limits can tell:
// no fusion makes the target at all; or the fewest fusions (up to
// kMostPlanFusions) that would do, within the level or, where only lifting
// it too helps, without; and whether lifting the level alone would.
inline constexpr int kMostPlanFusions = 6;
inline constexpr int kMostPlans = 20;  // plans a request may ask for
struct NoPlanHint {
    bool madeByNoFusion = false;  // then nothing else is searched
    std::optional<int> fusionsThatWould;
    bool levelStandsInTheWay = false;
    bool targetAboveLevel = false;  // then no plan at all is within the level
    bool onlyBoth = false;          // neither lifted alone would do, both together do
};

// The request's plans, as planFusions gives them, and where there are none
// the hint, from the same search carried on.
struct PlanAnswer {
    std::vector<FusionPlan> plans;
    NoPlanHint hint;  // read only where there are no plans
};
PlanAnswer answerPlan(const PlanRequest& request);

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
