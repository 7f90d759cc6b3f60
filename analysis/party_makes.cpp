/*
 * Asks one planner, whose search the targets share, for the first plan to each demon outside the
 * party, then sorts the rows found and counts the demons without one.
 */
#include "analysis/party_makes.h"

#include <algorithm>
#include <tuple>

#include "analysis/demon_recipes.h"
#include "analysis/no_plan_hint.h"

PartyMakes everyDemonMade(const PlanRequest& request) {
    PartyMakes answer;
    PartyPlanner planner(request);
    for (const DemonId demon : allDemons()) {
        if (std::find(request.party.begin(), request.party.end(), demon) != request.party.end()) continue;
        // No plan makes what no fusion makes: no search for it.
        if (!madeByAnyFusion(demon)) {
            ++answer.beyondReach;
            continue;
        }
        std::vector<FusionPlan> plans = planner.plansFor(demon, 1, 0, request.maxFusions);
        if (plans.empty()) {
            ++answer.beyondReach;
            continue;
        }
        // Taken before the next line moves the plan away.
        const std::int32_t highest = highestLevelMade(request.roster, plans.front());
        answer.makes.push_back({demon, std::move(plans.front()), highest});
    }
    // The level is negated so that an ascending sort puts the highest first: level 50 by three
    // fusions comes before level 40 by one. The demon settles ties, as std::sort keeps no order
    // among equals.
    auto strength = [&](const MadeByParty& made) {
        return std::tuple(-levelAt(request.roster, made.demon.race, made.demon.slot), made.plan.fusions.size(), made.plan.used.size(),
                          made.demon);
    };
    std::sort(answer.makes.begin(), answer.makes.end(),
              [&](const MadeByParty& x, const MadeByParty& y) { return strength(x) < strength(y); });
    return answer;
}
