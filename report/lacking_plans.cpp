#include "report/lacking_plans.h"

#include <algorithm>

#include "report/recipe_query.h"

LackingPlans::LackingPlans(PlanRequest limits, int bestPlans)
    : m_limits(std::move(limits)), m_bestPlans(std::clamp(bestPlans, 1, kMostPlans)) {
    m_limits.keep.clear();
    m_limits.plans = 1;
    m_planner = std::make_unique<PartyPlanner>(m_limits);
}

LackingPlans::~LackingPlans() = default;

std::vector<LackedMaterial> LackingPlans::of(std::span<const DemonId> materials) {
    const std::vector<DemonId> lacked = lacking(materials, m_limits.party);
    // The row's materials at hand: each lacked one taken out once.
    std::vector<DemonId> atHand(materials.begin(), materials.end());
    for (const DemonId demon : lacked) atHand.erase(std::find(atHand.begin(), atHand.end(), demon));
    std::sort(atHand.begin(), atHand.end());
    std::vector<LackedMaterial> out;
    for (const DemonId demon : lacked) {
        auto [at, fresh] = m_found.try_emplace({demon, atHand});
        if (fresh) at->second = fewestFusions(demon, atHand);
        out.push_back({demon, at->second});
    }
    return out;
}

// The party's best plans are searched once a demon, and the first that
// leaves the row's materials at hand is the fewest fusions of any that
// does: every plan of fewer fusions comes before it. Only where every one of
// the best takes some of them is the party searched again with them kept.
std::optional<int> LackingPlans::fewestFusions(DemonId demon, const std::vector<DemonId>& atHand) {
    auto [best, fresh] = m_best.try_emplace(demon);
    if (fresh) best->second = m_planner->plansFor(demon, m_bestPlans, 0, m_limits.maxFusions);
    auto leaves = [&](const FusionPlan& plan) {
        std::vector<DemonId> left = m_limits.party;
        for (const std::vector<DemonId>* taken : {&plan.used, &atHand})
            for (const DemonId each : *taken) {
                const auto found = std::find(left.begin(), left.end(), each);
                if (found == left.end()) return false;
                left.erase(found);
            }
        return true;
    };
    for (const FusionPlan& plan : best->second)
        if (leaves(plan)) return static_cast<int>(plan.fusions.size());
    if (best->second.size() < static_cast<std::size_t>(m_bestPlans)) return std::nullopt;
    PlanRequest request = m_limits;
    request.target = demon;
    request.keep = atHand;
    const std::vector<FusionPlan> kept = planFusions(request);
    if (kept.empty()) return std::nullopt;
    return static_cast<int>(kept.front().fusions.size());
}
