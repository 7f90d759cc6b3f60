#include "analysis/plan_tree.h"

#include <cstddef>

std::vector<std::vector<int>> materialSources(const FusionPlan& plan) {
    std::vector<std::vector<int>> sources;
    // Results made and not yet taken: a made demon is always taken before a
    // party demon of the same name, so that every result goes into a later fusion.
    std::vector<bool> taken(plan.fusions.size(), false);
    for (std::size_t at = 0; at < plan.fusions.size(); ++at) {
        std::vector<int>& fusionSources = sources.emplace_back();
        for (const DemonId material : plan.fusions[at].materials) {
            int source = kFromParty;
            for (std::size_t earlier = at; earlier-- > 0;)
                if (!taken[earlier] && plan.fusions[earlier].result == material) {
                    taken[earlier] = true;
                    source = static_cast<int>(earlier);
                    break;
                }
            fusionSources.push_back(source);
        }
    }
    return sources;
}
