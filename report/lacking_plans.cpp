#include "report/lacking_plans.h"

#include <algorithm>

#include "report/recipe_query.h"

LackingPlans::LackingPlans(PlanRequest limits) : m_limits(std::move(limits)) {
    m_limits.keep.clear();
    m_limits.plans = 1;
}

std::vector<LackedMaterial> LackingPlans::of(std::span<const DemonId> materials) {
    const std::vector<DemonId> lacked = lacking(materials, m_limits.party);
    // The row's materials at hand: each lacked one taken out once.
    std::vector<DemonId> atHand(materials.begin(), materials.end());
    for (const DemonId demon : lacked) atHand.erase(std::find(atHand.begin(), atHand.end(), demon));
    std::sort(atHand.begin(), atHand.end());
    std::vector<LackedMaterial> out;
    for (const DemonId demon : lacked) {
        auto [at, fresh] = m_found.try_emplace({demon, atHand});
        if (fresh) {
            PlanRequest request = m_limits;
            request.target = demon;
            request.keep = atHand;
            const std::vector<FusionPlan> plans = planFusions(request);
            if (!plans.empty()) at->second = static_cast<int>(plans.front().fusions.size());
        }
        out.push_back({demon, at->second});
    }
    return out;
}
