#include "analysis/fusion_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "analysis/plain_plan_search.h"
#include "data/roster.h"

namespace {

std::vector<DemonId> everyDemon() {
    std::vector<DemonId> demons;
    for (RaceId race = 0; race < kRaceCount; ++race) forEachDemon(0, race, [&](int slot) { demons.push_back({race, slot}); });
    return demons;
}

DemonId demonLabelled(std::string_view label) {
    for (const DemonId demon : everyDemon())
        if (label == labelAt(0, demon.race, demon.slot)) return demon;
    ADD_FAILURE() << "no demon " << label;
    return {};
}

std::vector<DemonId> party(std::initializer_list<std::string_view> labels) {
    std::vector<DemonId> demons;
    for (const std::string_view label : labels) demons.push_back(demonLabelled(label));
    return demons;
}


std::string describe(const PlanRequest& request) {
    std::ostringstream text;
    text << "target " << labelOf(request.target) << ", level " << request.level.value_or(0) << ", at most "
         << request.maxFusions << " fusions, party";
    for (const DemonId demon : request.party) text << ' ' << labelOf(demon);
    return text.str();
}

// What the plan breaks of the rules of a plan; empty when it keeps them all.
std::vector<std::string> faultsOf(const PlanRequest& request, const FusionPlan& plan) {
    std::vector<std::string> faults;
    if (static_cast<int>(plan.fusions.size()) > request.maxFusions) faults.push_back("more fusions than allowed");

    std::vector<DemonId> partyAgain = plan.used;
    partyAgain.insert(partyAgain.end(), plan.left.begin(), plan.left.end());
    std::vector<DemonId> given = request.party;
    std::sort(partyAgain.begin(), partyAgain.end());
    std::sort(given.begin(), given.end());
    if (partyAgain != given) faults.push_back("used and left are not the party");

    // What is at hand: the party demons the plan says it takes, then each result.
    std::map<DemonId, int> atHand;
    for (const DemonId demon : plan.used) ++atHand[demon];
    for (const PlannedFusion& fusion : plan.fusions) {
        std::int32_t total = 0;
        for (const DemonId material : fusion.materials) {
            if (atHand[material]-- <= 0) faults.push_back(std::string(labelOf(material)) + " used without being at hand");
            total += levelOf(material);
        }
        const FusionOutcome outcome = fuse(0, fusion.materials);
        if (!outcome.slot || DemonId{*outcome.race, *outcome.slot} != fusion.result)
            faults.push_back(std::string(labelOf(fusion.result)) + " is not what its materials fuse into");
        if (fusion.total != total) faults.push_back("a level total is wrong");
        if (request.level && levelOf(fusion.result) > *request.level) faults.push_back(std::string(labelOf(fusion.result)) + " is above the level");
        ++atHand[fusion.result];
    }
    // Left at the end: the target, once, and nothing else.
    std::erase_if(atHand, [](const auto& entry) { return entry.second == 0; });
    if (atHand != std::map<DemonId, int>{{request.target, 1}}) faults.push_back("leaves something besides the target");
    return faults;
}

std::tuple<int, int, std::int32_t> rank(const FusionPlan& plan) {
    return {static_cast<int>(plan.fusions.size()), static_cast<int>(plan.used.size()), highestLevelMade(0, plan)};
}

std::tuple<int, int, std::int32_t> rank(const PlainPlan& plan) { return {plan.fusions, plan.used, plan.highest}; }

std::vector<std::vector<DemonId>> madeBy(const FusionPlan& plan) {
    std::vector<std::vector<DemonId>> made;
    for (const PlannedFusion& fusion : plan.fusions) {
        std::vector<DemonId> row = fusion.materials;
        std::sort(row.begin(), row.end());
        row.insert(row.begin(), fusion.result);
        made.push_back(row);
    }
    std::sort(made.begin(), made.end());
    return made;
}

// The planner against brute force on seeded small questions: the same
// best, "no plan" alike, every plan sound, in order, distinct, and none left
// out that beats one given.
TEST(FusionPlan, AgreesWithAPlainSearchOnRandomParties) {
    const unsigned seed = std::getenv("KETRIM_PLAN_SEED") ? std::strtoul(std::getenv("KETRIM_PLAN_SEED"), nullptr, 10) : 20261220;
    std::mt19937 random(seed);
    const std::vector<DemonId> demons = everyDemon();
    auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    int withPlan = 0;
    int withoutPlan = 0;
    for (int question = 0; question < 400; ++question) {
        PlanRequest request;
        const std::size_t size = 2 + pick(6);
        for (std::size_t k = 0; k < size; ++k) request.party.push_back(demons[pick(demons.size())]);
        if (pick(4) == 0) request.party.push_back(request.party.front());
        request.maxFusions = 1 + static_cast<int>(pick(3));
        request.plans = 1 + static_cast<int>(pick(5));
        if (pick(2) == 0) request.level = 10 + static_cast<std::int32_t>(pick(90));
        // Half the targets are made from the party by chance, so that plans exist.
        request.target = demons[pick(demons.size())];
        if (pick(2) == 0) {
            const DemonId a = request.party[pick(size)];
            const DemonId b = request.party[pick(size)];
            const FusionOutcome outcome = fuse(0, std::vector<DemonId>{a, b});
            if (outcome.slot) request.target = {*outcome.race, *outcome.slot};
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ", question " + std::to_string(question) + ": " + describe(request));

        const std::vector<PlainPlan> plain = PlainPlanSearch(request).everyPlan();
        const std::vector<FusionPlan> plans = planFusions(request);
        ASSERT_EQ(plans.empty(), plain.empty());
        if (plain.empty()) {
            ++withoutPlan;
            continue;
        }
        ++withPlan;
        const PlainPlan& best = *std::min_element(plain.begin(), plain.end(), [](const PlainPlan& x, const PlainPlan& y) {
            return rank(x) < rank(y);
        });
        EXPECT_EQ(rank(plans.front()), rank(best));

        std::set<std::vector<std::vector<DemonId>>> distinct;
        for (const PlainPlan& plan : plain) distinct.insert(plan.made);
        EXPECT_EQ(plans.size(), std::min<std::size_t>(request.plans, distinct.size()));
        std::set<std::vector<std::vector<DemonId>>> given;
        for (std::size_t k = 0; k < plans.size(); ++k) {
            const std::vector<std::string> faults = faultsOf(request, plans[k]);
            EXPECT_TRUE(faults.empty()) << "plan " << k << ": " << faults.front();
            EXPECT_TRUE(given.insert(madeBy(plans[k])).second) << "plan " << k << " given twice";
            EXPECT_TRUE(distinct.contains(madeBy(plans[k]))) << "plan " << k << " unknown to the plain search";
            if (k > 0) {
                EXPECT_LE(rank(plans[k - 1]), rank(plans[k])) << "plan " << k << " out of order";
            }
        }
        for (const PlainPlan& plan : plain)
            if (!given.contains(plan.made)) {
                EXPECT_LE(rank(plans.back()), rank(plan)) << "a better plan was left out";
            }

        // The whole list, in order, ties included: the plain search's distinct
        // plans by rank, then by their fusions (results, then materials, by
        // race and slot), the first `plans` of them.
        std::vector<PlainPlan> ordered;
        for (const PlainPlan& plan : plain)
            if (std::none_of(ordered.begin(), ordered.end(), [&](const PlainPlan& kept) { return kept.made == plan.made; }))
                ordered.push_back(plan);
        std::sort(ordered.begin(), ordered.end(), [](const PlainPlan& x, const PlainPlan& y) {
            return std::tie(x.fusions, x.used, x.highest, x.made) < std::tie(y.fusions, y.used, y.highest, y.made);
        });
        ordered.resize(std::min<std::size_t>(ordered.size(), static_cast<std::size_t>(request.plans)));
        std::vector<std::vector<std::vector<DemonId>>> expected, planned;
        for (const PlainPlan& plan : ordered) expected.push_back(plan.made);
        for (const FusionPlan& plan : plans) planned.push_back(madeBy(plan));
        EXPECT_EQ(planned, expected) << "the plans in their documented order";
    }
    // The sample holds both kinds of answer.
    EXPECT_GT(withPlan, 50);
    EXPECT_GT(withoutPlan, 50);
}

// Keeping party demons plans as a party without them would, and leaves them.
TEST(FusionPlan, KeptDemonsAreNeverUsedAndStayInWhatIsLeft) {
    std::mt19937 random(20261221);
    const std::vector<DemonId> demons = everyDemon();
    auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    int withPlan = 0;
    for (int question = 0; question < 200; ++question) {
        PlanRequest request;
        const std::size_t size = 3 + pick(5);
        for (std::size_t k = 0; k < size; ++k) request.party.push_back(demons[pick(demons.size())]);
        request.maxFusions = 1 + static_cast<int>(pick(3));
        const FusionOutcome outcome = fuse(0, std::vector<DemonId>{request.party[0], request.party[1]});
        request.target = outcome.slot ? DemonId{*outcome.race, *outcome.slot} : demons[pick(demons.size())];
        PlanRequest without = request;
        for (std::size_t kept = 1 + pick(2); kept > 0; --kept) {
            const std::size_t at = pick(without.party.size());
            request.keep.push_back(without.party[at]);
            without.party.erase(without.party.begin() + static_cast<std::ptrdiff_t>(at));
        }
        SCOPED_TRACE("question " + std::to_string(question) + ": " + describe(request));
        const std::vector<FusionPlan> kept = planFusions(request);
        const std::vector<FusionPlan> plain = planFusions(without);
        ASSERT_EQ(kept.size(), plain.size());
        withPlan += kept.empty() ? 0 : 1;
        for (std::size_t k = 0; k < kept.size(); ++k) {
            EXPECT_EQ(madeBy(kept[k]), madeBy(plain[k]));
            EXPECT_EQ(kept[k].used, plain[k].used);
            std::vector<DemonId> left = plain[k].left;
            left.insert(left.end(), request.keep.begin(), request.keep.end());
            std::vector<DemonId> keptLeft = kept[k].left;
            std::sort(left.begin(), left.end());
            std::sort(keptLeft.begin(), keptLeft.end());
            EXPECT_EQ(keptLeft, left);
        }
    }
    EXPECT_GT(withPlan, 20);
}

struct NamedCase {
    const char* what;
    PlanRequest request;
    std::vector<std::vector<std::string_view>> fusions;  // the best plan's, materials then result; empty: no plan
};

TEST(FusionPlan, NamedCases) {
    auto request = [](std::string_view target, std::vector<DemonId> demons, std::optional<int> level, int maxFusions) {
        PlanRequest asked;
        asked.target = demonLabelled(target);
        asked.party = std::move(demons);
        asked.level = level;
        asked.maxFusions = maxFusions;
        return asked;
    };
    const NamedCase cases[] = {
        {"the target in the party needs no fusion",
         request("LV58トール", party({"LV84ヴィシュヌ", "LV58トール", "LV25ティング・カット"}), std::nullopt, 4), {}},
        {"the target in the party needs no fusion even when none is allowed",
         request("LV58トール", party({"LV84ヴィシュヌ", "LV58トール", "LV25ティング・カット"}), std::nullopt, 0), {}},
        {"a demon given twice is used twice",
         request("LV35テング", party({"LV32タナトス", "LV14キキーモラ", "LV14キキーモラ"}), std::nullopt, 4),
         {{"LV14キキーモラ", "LV32タナトス", "LV48バロール"}, {"LV14キキーモラ", "LV48バロール", "LV35テング"}}},
        {"only a three-body fusion does it",
         request("LV29ヤカー", party({"LV16アプサラス", "LV30ナタタイシ", "LV1ゴースト", "LV40ダンタリアン"}), std::nullopt, 1),
         {{"LV16アプサラス", "LV40ダンタリアン", "LV1ゴースト", "LV29ヤカー"}}},
        {"without a level two fusions do it",
         request("LV34ユキジョロウ",
                 party({"LV51ルーグ", "LV7ナハトコボルト", "LV8ハーピー", "LV29ヤカー", "LV7ヘルハウンド", "LV1ゴースト"}), std::nullopt, 4),
         {{"LV51ルーグ", "LV29ヤカー", "LV8ハーピー", "LV49セイテンタイセイ"}, {"LV49セイテンタイセイ", "LV7ナハトコボルト", "LV34ユキジョロウ"}}},
        {"level 48 rules out LV49セイテンタイセイ and leaves three fusions",
         request("LV34ユキジョロウ",
                 party({"LV51ルーグ", "LV7ナハトコボルト", "LV8ハーピー", "LV29ヤカー", "LV7ヘルハウンド", "LV1ゴースト"}), 48, 4),
         {{"LV7ナハトコボルト", "LV7ヘルハウンド", "LV10ジュボッコ"},
          {"LV8ハーピー", "LV10ジュボッコ", "LV26ラームジェルグ"},
          {"LV26ラームジェルグ", "LV29ヤカー", "LV34ユキジョロウ"}}},
        {"demons of one race make nothing",
         request("LV58トール", party({"LV71マリシテン", "LV66ビシャモンテン", "LV57アラハバキ"}), std::nullopt, 6), {}},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FusionPlan> plans = planFusions(c.request);
        const bool targetHeld = std::find(c.request.party.begin(), c.request.party.end(), c.request.target) != c.request.party.end();
        if (c.fusions.empty() && !targetHeld) {
            EXPECT_TRUE(plans.empty());
            continue;
        }
        ASSERT_FALSE(plans.empty());
        const std::vector<std::string> faults = faultsOf(c.request, plans.front());
        EXPECT_TRUE(faults.empty()) << faults.front();
        std::vector<std::vector<std::string_view>> expected = c.fusions;
        std::vector<std::vector<std::string_view>> actual;
        for (const PlannedFusion& fusion : plans.front().fusions) {
            std::vector<std::string_view> row;
            for (const DemonId material : fusion.materials) row.push_back(labelAt(0, material.race, material.slot));
            std::sort(row.begin(), row.end());
            row.push_back(labelAt(0, fusion.result.race, fusion.result.slot));
            actual.push_back(row);
        }
        for (std::vector<std::string_view>& row : expected) std::sort(row.begin(), row.end() - 1);
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(actual, expected);
        if (targetHeld) {
            EXPECT_EQ(plans.front().used, std::vector<DemonId>{c.request.target});
        }
    }
}

TEST(FusionPlan, NoPlanSaysWhatWouldHelpWhenASearchShowsIt) {
    PlanRequest request;
    request.target = demonLabelled("LV34ユキジョロウ");
    request.party = party({"LV51ルーグ", "LV7ナハトコボルト", "LV8ハーピー", "LV29ヤカー", "LV7ヘルハウンド", "LV1ゴースト"});
    request.level = 48;
    request.maxFusions = 2;
    ASSERT_TRUE(planFusions(request).empty());
    const NoPlanHint hint = answerPlan(request).hint;
    EXPECT_EQ(hint.fusionsThatWould, 3);
    EXPECT_TRUE(hint.levelStandsInTheWay);

    EXPECT_FALSE(hint.targetAboveLevel);

    // A target at the player's level is within it; one level below it is not.
    for (const std::int32_t level : {34, 33}) {
        request.level = level;
        request.maxFusions = 1;
        ASSERT_TRUE(planFusions(request).empty());
        EXPECT_EQ(answerPlan(request).hint.targetAboveLevel, level < 34) << "level " << level;
    }
    request.level = 48;
    request.maxFusions = 2;

    request.party = party({"LV71マリシテン", "LV66ビシャモンテン"});
    const NoPlanHint none = answerPlan(request).hint;
    EXPECT_FALSE(none.fusionsThatWould.has_value());
    EXPECT_FALSE(none.levelStandsInTheWay);
}

}  // namespace
