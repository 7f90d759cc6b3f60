#include "analysis/no_plan_hint.h"

#include <algorithm>

#include "analysis/demon_recipes.h"
#include "data/roster.h"

bool madeByAnyFusion(DemonId demon) {
    return std::any_of(kFusionKinds.begin(), kFusionKinds.end(),
                       [&](const FusionKind* kind) { return verdictOf(demon, *kind) == Verdict::Made; });
}

PlanAnswer answerPlan(const PlanRequest& request) {
    PlanAnswer answer;
    PlanRequest widened = request;
    widened.maxFusions = std::max(request.maxFusions, kMostPlanFusions);
    PartyPlanner withinLevel(widened);
    answer.plans = withinLevel.plansFor(request.target, request.plans, 0, request.maxFusions);
    if (!answer.plans.empty()) return answer;

    NoPlanHint& hint = answer.hint;
    if (!madeByAnyFusion(request.target)) {
        hint.madeByNoFusion = true;
        return answer;
    }
    // Each search goes on from where the one before ended: no count of
    // fusions is searched twice at one level.
    auto fewestFusions = [&](PartyPlanner& planner, int fewest, int most) -> std::optional<int> {
        const std::vector<FusionPlan> found = planner.plansFor(request.target, 1, fewest, most);
        if (found.empty()) return std::nullopt;
        return static_cast<int>(found.front().fusions.size());
    };
    if (request.maxFusions < kMostPlanFusions)
        hint.fusionsThatWould = fewestFusions(withinLevel, request.maxFusions + 1, kMostPlanFusions);
    // A level at or above every demon's limits nothing: no search to lift it.
    if (request.level && *request.level < kMaxLevel) {
        hint.targetAboveLevel = levelAt(request.roster, request.target.race, request.target.slot) > *request.level;
        widened.level.reset();
        PartyPlanner withoutLevel(widened);
        hint.levelStandsInTheWay = fewestFusions(withoutLevel, 0, request.maxFusions).has_value();
        // Only both limits lifted, the level and the fusions, make it.
        if (!hint.levelStandsInTheWay && !hint.fusionsThatWould && request.maxFusions < kMostPlanFusions) {
            hint.fusionsThatWould = fewestFusions(withoutLevel, request.maxFusions + 1, kMostPlanFusions);
            hint.onlyBoth = hint.fusionsThatWould.has_value();
        }
    }
    return answer;
}
