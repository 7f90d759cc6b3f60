#pragma once

#include <optional>
#include <vector>

#include "analysis/fusion_plan.h"

// Why a request has no plan, where a search on from its limits can tell:
// no fusion makes the target at all; or the fewest fusions (up to
// kMostPlanFusions) that would do, within the level or, where only lifting
// it too helps, without; and whether lifting the level alone would.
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

// Whether any fusion of either kind makes the demon: where none does, only a
// party that holds it has it.
bool madeByAnyFusion(DemonId demon);
