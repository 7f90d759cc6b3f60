// What a party can make, against the plain exhaustive search: a demon is
// listed exactly when some plan makes it, with the planner's first plan for
// it, the strongest first.
#include "analysis/party_makes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/plain_plan_search.h"
#include "data/roster.h"

namespace {

// A plan as its fusions, materials and results, to compare whole.
std::vector<std::vector<DemonId>> fusionsOf(const FusionPlan& plan) {
    std::vector<std::vector<DemonId>> fusions;
    for (const PlannedFusion& fusion : plan.fusions) {
        fusions.push_back(fusion.materials);
        fusions.back().push_back(fusion.result);
    }
    return fusions;
}

TEST(PartyMakes, EveryDemonThatAPlanMakesAndNoOtherInOrderOfStrength) {
    std::mt19937 random(20261222);
    const std::vector<DemonId>& demons = allDemons();
    auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    std::size_t rows = 0;
    for (int question = 0; question < 12; ++question) {
        PlanRequest request;
        for (std::size_t k = 0, size = 3 + pick(3); k < size; ++k) request.party.push_back(demons[pick(demons.size())]);
        request.maxFusions = 1 + static_cast<int>(pick(2));
        if (pick(2) == 0) request.level = 20 + static_cast<std::int32_t>(pick(60));
        SCOPED_TRACE("question " + std::to_string(question));
        const PartyMakes answer = everyDemonMade(request);

        int outside = 0;
        std::vector<DemonId> made;
        for (const DemonId demon : demons) {
            if (std::find(request.party.begin(), request.party.end(), demon) != request.party.end()) continue;
            ++outside;
            PlanRequest one = request;
            one.target = demon;
            if (!PlainPlanSearch(one).everyPlan().empty()) made.push_back(demon);
        }
        rows += made.size();
        std::vector<DemonId> listed;
        for (const MadeByParty& row : answer.makes) listed.push_back(row.demon);
        std::vector<DemonId> sortedListed = listed;
        std::sort(sortedListed.begin(), sortedListed.end());
        EXPECT_EQ(sortedListed, made);
        EXPECT_EQ(answer.beyondReach, outside - static_cast<int>(made.size()));

        for (std::size_t k = 0; k < answer.makes.size(); ++k) {
            const MadeByParty& row = answer.makes[k];
            PlanRequest one = request;
            one.target = row.demon;
            one.plans = 1;
            const std::vector<FusionPlan> first = planFusions(one);
            ASSERT_EQ(first.size(), 1u);
            EXPECT_EQ(row.plan.fusions.size(), first.front().fusions.size());
            EXPECT_EQ(row.plan.used, first.front().used);
            EXPECT_EQ(row.highestLevel, highestLevelMade(0, first.front()));
            if (k > 0) {
                const MadeByParty& before = answer.makes[k - 1];
                EXPECT_LE(std::tuple(-levelOf(before.demon), before.plan.fusions.size(), before.plan.used.size()),
                          std::tuple(-levelOf(row.demon), row.plan.fusions.size(), row.plan.used.size()))
                    << "row " << k << " out of order";
            }
        }
    }
    EXPECT_GT(rows, 30u) << "the sample makes demons";
}

// The table shares one search of what the party reaches among its targets;
// each target's plan must be the one a request of its own gets, at every
// fusion count the sharing grows through.
TEST(PartyMakes, EachRowIsThePlanOfARequestOfItsOwn) {
    std::mt19937 random(20261220);
    const std::vector<DemonId>& demons = allDemons();
    auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    for (int question = 0; question < 6; ++question) {
        PlanRequest request;
        for (std::size_t k = 0, size = 6 + pick(5); k < size; ++k) request.party.push_back(demons[pick(demons.size())]);
        request.maxFusions = 3 + static_cast<int>(pick(2));
        if (pick(2) == 0) request.level = 40 + static_cast<std::int32_t>(pick(50));
        SCOPED_TRACE("question " + std::to_string(question));
        const PartyMakes answer = everyDemonMade(request);
        std::size_t row = 0;
        int beyond = 0;
        for (const DemonId demon : demons) {
            if (std::find(request.party.begin(), request.party.end(), demon) != request.party.end()) continue;
            PlanRequest one = request;
            one.target = demon;
            one.plans = 1;
            const std::vector<FusionPlan> own = planFusions(one);
            if (own.empty()) {
                ++beyond;
                continue;
            }
            const auto listed = std::find_if(answer.makes.begin(), answer.makes.end(),
                                             [&](const MadeByParty& made) { return made.demon == demon; });
            ASSERT_NE(listed, answer.makes.end()) << labelOf(demon);
            EXPECT_EQ(fusionsOf(listed->plan), fusionsOf(own.front())) << labelOf(demon);
            EXPECT_EQ(listed->plan.used, own.front().used) << labelOf(demon);
            ++row;
        }
        EXPECT_EQ(row, answer.makes.size());
        EXPECT_EQ(answer.beyondReach, beyond);
    }
}

}  // namespace
