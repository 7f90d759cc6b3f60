#include "analysis/plan_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "analysis/forward_fusion.h"
#include "data/roster.h"

namespace {

// The plan's tree carried out from its leaves: each fusion's materials are
// party demons or what the fusion named as their source made, and fuse into
// its result; every fusion but the root feeds exactly one later fusion; the
// leaves are the party demons the plan uses.
void expectATreeOf(const PlanRequest& request, const FusionPlan& plan) {
    const std::vector<std::vector<int>> sources = materialSources(plan);
    ASSERT_EQ(sources.size(), plan.fusions.size());
    std::vector<int> feeds(plan.fusions.size(), 0);
    std::vector<DemonId> leaves;
    for (std::size_t at = 0; at < plan.fusions.size(); ++at) {
        const PlannedFusion& fusion = plan.fusions[at];
        ASSERT_EQ(sources[at].size(), fusion.materials.size());
        for (std::size_t k = 0; k < fusion.materials.size(); ++k) {
            const int source = sources[at][k];
            if (source == kFromParty) {
                leaves.push_back(fusion.materials[k]);
                continue;
            }
            ASSERT_GE(source, 0);
            ASSERT_LT(source, static_cast<int>(at));
            EXPECT_EQ(plan.fusions[static_cast<std::size_t>(source)].result, fusion.materials[k]);
            ++feeds[static_cast<std::size_t>(source)];
        }
        const FusionOutcome outcome = fuse(request.roster, fusion.materials);
        ASSERT_TRUE(outcome.race && outcome.slot);
        EXPECT_EQ((DemonId{*outcome.race, *outcome.slot}), fusion.result);
    }
    if (plan.fusions.empty()) return;
    EXPECT_EQ(plan.fusions.back().result, request.target);
    EXPECT_EQ(feeds.back(), 0);
    feeds.pop_back();
    EXPECT_TRUE(std::all_of(feeds.begin(), feeds.end(), [](int count) { return count == 1; }));
    std::vector<DemonId> used = plan.used;
    std::sort(used.begin(), used.end());
    std::sort(leaves.begin(), leaves.end());
    EXPECT_EQ(leaves, used);
}

}  // namespace

// Random parties toward random targets, at every fusion limit, every plan
// each finds; a demon given twice among them.
TEST(PlanTree, EveryPlanFoundIsATreeFromThePartyToTheTarget) {
    std::mt19937 random(20261221);
    const std::vector<DemonId>& demons = allDemons();
    auto any = [&] { return demons[std::uniform_int_distribution<std::size_t>(0, demons.size() - 1)(random)]; };
    int trees = 0;
    int deepest = 0;
    for (int maxFusions = 1; maxFusions <= kMostPlanFusions; ++maxFusions) {
        for (int round = 0; round < 40; ++round) {
            PlanRequest request;
            request.maxFusions = maxFusions;
            request.target = any();
            for (int k = 0; k < 7; ++k) request.party.push_back(any());
            request.party.push_back(request.party.front());
            for (const FusionPlan& plan : planFusions(request)) {
                SCOPED_TRACE(labelOf(request.target));
                expectATreeOf(request, plan);
                ++trees;
                deepest = std::max(deepest, static_cast<int>(plan.fusions.size()));
            }
        }
    }
    // The sweep reaches plans of several fusions, where the tree has a shape.
    EXPECT_GT(trees, 50);
    EXPECT_GE(deepest, 3);
}
