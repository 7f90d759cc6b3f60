// The planner timed against the tests' plain exhaustive search on the same
// seeded questions, taken in turns; then the slowest single question of
// larger parties, which is what a player waits for.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/bench_timing.h"
#include "analysis/fusion_plan.h"
#include "analysis/no_plan_hint.h"
#include "analysis/party_makes.h"
#include "analysis/plain_plan_search.h"
#include "data/roster.h"

namespace {

// Parties of `size` demons; half the targets fused from two of them by
// chance, so that a plan often exists, half any demon at all.
std::vector<PlanRequest> questions(unsigned seed, int count, int size, int maxFusions, bool withLevel) {
    std::vector<DemonId> demons;
    for (RaceId race = 0; race < kRaceCount; ++race) forEachDemon(0, race, [&](int slot) { demons.push_back({race, slot}); });
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::vector<PlanRequest> asked(count);
    for (PlanRequest& request : asked) {
        for (int k = 0; k < size; ++k) request.party.push_back(demons[pick(demons.size())]);
        request.maxFusions = maxFusions;
        if (withLevel && pick(2) == 0) request.level = 30 + static_cast<std::int32_t>(pick(70));
        request.target = demons[pick(demons.size())];
        const FusionOutcome outcome = fuse(0, std::vector<DemonId>{request.party[pick(size)], request.party[pick(size)]});
        if (pick(2) == 0 && outcome.slot) request.target = {*outcome.race, *outcome.slot};
    }
    return asked;
}

}  // namespace

int main() {
    const std::vector<PlanRequest> small = questions(1, 100, 7, 3, true);
    constexpr int kRuns = 5;
    std::vector<double> ketrim;
    std::vector<double> yardstick;
    std::size_t sink = 0;
    for (int run = 0; run < kRuns; ++run) {
        ketrim.push_back(milliseconds([&] {
            for (const PlanRequest& request : small) sink += planFusions(request).size();
        }));
        yardstick.push_back(milliseconds([&] {
            for (const PlanRequest& request : small) sink += PlainPlanSearch(request).everyPlan().size();
        }));
    }
    const double ketrimMs = median(ketrim);
    const double yardstickMs = median(yardstick);
    std::printf("plan: %.2f ms against %.2f ms, ratio %.4f\n", ketrimMs, yardstickMs, ketrimMs / yardstickMs);
    std::printf("  %zu questions of 7 demons, up to 3 fusions, 3 plans; medians of %d runs each\n", small.size(), kRuns);

    double slowest = 0;
    for (const PlanRequest& request : questions(2, 200, 12, 5, true))
        slowest = std::max(slowest, milliseconds([&] { sink += planFusions(request).size(); }));
    std::printf("plan, slowest of 200 questions of 12 demons and up to 5 fusions: %.1f ms\n", slowest);

    // Hard requests: large parties and, for most, a low target, whose
    // materials must come from the party's few low demons; any number of
    // plans, many of them more than the short plans there are; a third with a
    // level, and of those half below the target's own, whose hint searches
    // on without the level. Then the slowest grown by trading one party demon
    // at a time, kept where it is slower still.
    std::mt19937 random(4);
    const std::vector<DemonId>& demons = allDemons();
    std::vector<DemonId> lowTargets;
    for (const DemonId demon : demons)
        if (levelOf(demon) <= 20) lowTargets.push_back(demon);
    auto grownBySlowest = [&](auto timed, auto makeRequest, int requests, PlanRequest& hardest) {
        double worstMs = 0;
        for (int question = 0; question < requests; ++question) {
            const PlanRequest request = makeRequest(question);
            if (const double ms = timed(request); ms > worstMs) std::tie(worstMs, hardest) = std::tuple(ms, request);
        }
        for (int trade = 0; trade < 12; ++trade) {
            PlanRequest traded = hardest;
            traded.party[random() % traded.party.size()] = demons[random() % demons.size()];
            if (const double ms = timed(traded); ms > worstMs) std::tie(worstMs, hardest) = std::tuple(ms, traded);
        }
        return worstMs;
    };
    auto largeParty = [&](std::size_t least, std::size_t most) {
        PlanRequest request;
        for (std::size_t k = 0, size = least + random() % (most - least + 1); k < size; ++k)
            request.party.push_back(demons[random() % demons.size()]);
        return request;
    };
    PlanRequest hardest;
    const double worstMs = grownBySlowest(
        [&](const PlanRequest& request) { return milliseconds([&] { sink += answerPlan(request).plans.size(); }); },
        [&](int question) {
            PlanRequest request = largeParty(30, 40);
            request.maxFusions = 4 + static_cast<int>(random() % 3);
            request.plans = 1 + static_cast<int>(random() % kMostPlans);
            request.target = question % 4 == 3 ? demons[random() % demons.size()] : lowTargets[random() % lowTargets.size()];
            if (random() % 3 == 0)
                request.level = random() % 2 == 0 ? std::max(1, levelOf(request.target) - 1 - static_cast<std::int32_t>(random() % 20))
                                                  : 20 + static_cast<std::int32_t>(random() % 80);
            return request;
        },
        360, hardest);
    std::printf("plan worst: %.1f ms, goal 50 ms\n", worstMs);
    std::printf("  the slowest of 360 requests of 30 to 40 demons, 4 to 6 fusions, 1 to %d plans, three in four a target of\n"
                "  level 20 or below, a third with a level (half of them below the target's), grown by 12 trades\n"
                "  (%zu demons, %d fusions, %d plans, target %s, level %s)\n",
                kMostPlans, hardest.party.size(), hardest.maxFusions, hardest.plans, labelOf(hardest.target),
                hardest.level ? std::to_string(*hardest.level).c_str() : "none");

    PlanRequest hardestParty;
    const double worstAllMs = grownBySlowest(
        [&](const PlanRequest& request) { return milliseconds([&] { sink += everyDemonMade(request).makes.size(); }); },
        [&](int) {
            PlanRequest request = largeParty(36, 40);
            request.maxFusions = kMostPlanFusions;
            if (random() % 2 == 0) request.level = 20 + static_cast<std::int32_t>(random() % 80);
            return request;
        },
        40, hardestParty);
    std::printf("plan all worst: %.1f ms, goal 250 ms\n", worstAllMs);
    std::printf("  the slowest of what 40 parties of 36 to 40 demons make at %d fusions, half with a level, grown by 12 trades\n"
                "  (%zu demons, level %s)\n",
                kMostPlanFusions, hardestParty.party.size(), hardestParty.level ? std::to_string(*hardestParty.level).c_str() : "none");

    // What a party makes against a plan request for every demon, one by one.
    const std::vector<PlanRequest> parties = questions(3, 100, 12, 4, true);
    std::vector<double> table;
    std::vector<double> oneByOne;
    for (int run = 0; run < 3; ++run) {
        table.push_back(milliseconds([&] {
            for (const PlanRequest& request : parties) sink += everyDemonMade(request).makes.size();
        }));
        oneByOne.push_back(milliseconds([&] {
            for (PlanRequest request : parties) {
                request.plans = 1;
                for (const DemonId demon : allDemons()) {
                    request.target = demon;
                    sink += planFusions(request).size();
                }
            }
        }));
    }
    const double tableMs = median(table);
    const double oneByOneMs = median(oneByOne);
    std::printf("plan all: %.1f ms against %.1f ms, ratio %.3f\n", tableMs, oneByOneMs, tableMs / oneByOneMs);
    std::printf("  %zu parties of 12 demons, up to 4 fusions, against 199 separate plan requests each; medians of 3 runs\n",
                parties.size());
    return sink == 0;
}
