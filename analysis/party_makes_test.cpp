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

#include "analysis/plain_tree_search.h"
#include "analysis/plan_replay.h"
#include "data/demon_printing.h"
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

// Every row against the plain search over every tree the party makes, at
// every depth a request may ask for: the demons listed, each row's plan the
// best there is (fusions, party demons, highest level and the fusions
// themselves), and the rows in order of strength, ties included.
TEST(PartyMakes, EveryDemonThatAPlanMakesAndNoOtherInOrderOfStrength) {
    std::mt19937 random(20261222);
    const std::vector<DemonId>& demons = allDemons();
    auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    struct Depth {
        int maxFusions;
        std::size_t leastParty;
        std::size_t mostParty;
    };
    const Depth depths[] = {{1, 3, 6}, {2, 3, 6}, {3, 4, 7}, {4, 5, 7}, {5, 6, 8}, {6, 7, 8}};
    static_assert(std::size(depths) == kMostPlanFusions);
    std::size_t rows = 0;
    std::size_t tiedRows = 0;  // rows whose level and fusions equal the row before's
    for (const Depth& depth : depths)
        for (int question = 0; question < 8; ++question) {
            PlanRequest request;
            for (std::size_t k = 0, size = depth.leastParty + pick(depth.mostParty - depth.leastParty + 1); k < size; ++k)
                request.party.push_back(demons[pick(demons.size())]);
            request.maxFusions = depth.maxFusions;
            if (pick(2) == 0) request.level = 20 + static_cast<std::int32_t>(pick(70));
            if (pick(3) == 0) request.keep.push_back(request.party[pick(request.party.size())]);
            SCOPED_TRACE("at most " + std::to_string(depth.maxFusions) + " fusions, question " + std::to_string(question));
            const PartyMakes answer = everyDemonMade(request);
            const PlainTreeSearch plain(request);

            struct Expected {
                DemonId demon;
                PlainPlan best;
            };
            std::vector<Expected> expected;
            int outside = 0;
            for (const DemonId demon : demons) {
                if (std::find(request.party.begin(), request.party.end(), demon) != request.party.end()) continue;
                ++outside;
                std::vector<PlainPlan> plans = plain.everyPlanFor(demon);
                if (plans.empty()) continue;
                expected.push_back({demon, *std::min_element(plans.begin(), plans.end(), [](const PlainPlan& x, const PlainPlan& y) {
                    return std::tie(x.fusions, x.used, x.highest, x.made) < std::tie(y.fusions, y.used, y.highest, y.made);
                })});
            }
            std::stable_sort(expected.begin(), expected.end(), [](const Expected& x, const Expected& y) {
                return std::tuple(-levelOf(x.demon), x.best.fusions, x.best.used, x.demon) <
                       std::tuple(-levelOf(y.demon), y.best.fusions, y.best.used, y.demon);
            });
            ASSERT_EQ(answer.makes.size(), expected.size());
            EXPECT_EQ(answer.beyondReach, outside - static_cast<int>(expected.size()));
            for (std::size_t k = 0; k < expected.size(); ++k) {
                const MadeByParty& row = answer.makes[k];
                SCOPED_TRACE("row " + std::to_string(k) + ", " + labelOf(expected[k].demon));
                EXPECT_EQ(row.demon, expected[k].demon);
                EXPECT_EQ(madeBy(row.plan), expected[k].best.made);
                EXPECT_EQ(static_cast<int>(row.plan.used.size()), expected[k].best.used);
                EXPECT_EQ(row.highestLevel, expected[k].best.highest);
                PlanRequest one = request;
                one.target = row.demon;
                const std::vector<std::string> faults = planFaults(one, row.plan);
                EXPECT_TRUE(faults.empty()) << faults.front();
                if (k > 0 && levelOf(expected[k - 1].demon) == levelOf(expected[k].demon) &&
                    expected[k - 1].best.fusions == expected[k].best.fusions)
                    ++tiedRows;
            }
            rows += expected.size();
        }
    EXPECT_GT(rows, 100u) << "the sample makes demons";
    EXPECT_GT(tiedRows, 0u) << "the sample holds ties of level and fusions";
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
