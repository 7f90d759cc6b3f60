/*
 * Checks the planner's answers against plain exhaustive searches and against properties that must
 * hold whatever the right answer is. Seeded generators draw requests, a plain search lists the
 * plans, and that list is sorted, stripped of duplicates and cut before it is compared plan by
 * plan. Other tests set two planner answers side by side: before and after a demon joins the
 * party, or with demons kept and with them removed. Counters in the random tests fail a run whose
 * sample held too few plans to prove much. Fixed cases then pin single plans and the hints given
 * when there is none.
 */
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

#include "analysis/no_plan_hint.h"
#include "analysis/party_makes.h"
#include "analysis/plain_plan_search.h"
#include "analysis/plain_tree_search.h"
#include "analysis/plan_replay.h"
#include "data/demon_printing.h"
#include "data/roster.h"

namespace {

// An unknown label records a failure without stopping the test, since a function that returns a
// value cannot use gtest's fatal assertions. The default demon returned then only lets the caller
// run on in a test that has already failed.
DemonId demonLabelled(std::string_view label) {
    for (const DemonId demon : allDemons())
        if (label == labelOf(demon)) return demon;
    ADD_FAILURE() << "no demon " << label;
    return {};
}

// Order and repeats are preserved, so a label given twice yields two demons, as PlanRequest::party
// expects.
std::vector<DemonId> party(std::initializer_list<std::string_view> labels) {
    std::vector<DemonId> demons;
    for (const std::string_view label : labels) demons.push_back(demonLabelled(label));
    return demons;
}

// A request without a level is printed as "level 0". The text shows the request as it is at the
// call, so later changes to it do not appear in a trace.
std::string describe(const PlanRequest& request) {
    std::ostringstream text;
    text << "target " << labelOf(request.target) << ", level " << request.level.value_or(0) << ", at most "
         << request.maxFusions << " fusions, " << request.plans << " plans, party";
    for (const DemonId demon : request.party) text << ' ' << labelOf(demon);
    if (!request.keep.empty()) text << ", keeping";
    for (const DemonId demon : request.keep) text << ' ' << labelOf(demon);
    return text.str();
}

// The first three keys of the documented order, recomputed from the plan itself so that they can
// be held against the plain search's own counts. Roster 0 matches the default in PlanRequest.
std::tuple<int, int, std::int32_t> rank(const FusionPlan& plan) {
    return {static_cast<int>(plan.fusions.size()), static_cast<int>(plan.used.size()), highestLevelMade(0, plan)};
}


// The plain search's distinct plans in the documented order: fewest fusions,
// party demons and highest level made, then by their fusions (results, then
// materials, by race and slot); the first `count` of them.
std::vector<PlainPlan> documentedOrder(std::vector<PlainPlan> plain, std::size_t count) {
    // std::unique below removes neighbours only. Comparing `made` last puts equal plans side by
    // side, as long as they also agree in the three keys before it.
    std::sort(plain.begin(), plain.end(), [](const PlainPlan& x, const PlainPlan& y) {
        return std::tie(x.fusions, x.used, x.highest, x.made) < std::tie(y.fusions, y.used, y.highest, y.made);
    });
    // Duplicates must go before the cut, or they would take up places: of A, A, B, C with a count
    // of 3, this order leaves A, B, C, while cutting first would leave A, B.
    plain.erase(std::unique(plain.begin(), plain.end(), [](const PlainPlan& x, const PlainPlan& y) { return x.made == y.made; }),
                plain.end());
    // The condition matters because resize would otherwise pad a short list with empty plans.
    if (plain.size() > count) plain.resize(count);
    return plain;
}

// A set drops both order and repeats, so two searches that find the same plans in different
// sequences compare equal.
std::set<std::vector<std::vector<DemonId>>> distinctPlans(const std::vector<PlainPlan>& plain) {
    std::set<std::vector<std::vector<DemonId>>> distinct;
    for (const PlainPlan& plan : plain) distinct.insert(plan.made);
    return distinct;
}

// Seeded random requests of one depth, their parties small enough for the
// plain searches: half the targets among the demons whose fewest fusions
// from the party are the most allowed, a quarter among any it makes, so that
// plans of every length exist; half with a level, a quarter keeping a party
// demon.
class RandomRequests {
public:
    explicit RandomRequests(unsigned seed) : m_random(seed) {}

    // Both bounds are inclusive, and leastParty must be at least 1 because party demons are picked
    // below. The repeated front demon comes on top of the size: bounds of 7 and 8 can give a party
    // of 9.
    PlanRequest next(int maxFusions, std::size_t leastParty, std::size_t mostParty) {
        const std::vector<DemonId>& demons = allDemons();
        PlanRequest request;
        const std::size_t size = leastParty + pick(mostParty - leastParty + 1);
        for (std::size_t k = 0; k < size; ++k) request.party.push_back(demons[pick(demons.size())]);
        if (pick(4) == 0) request.party.push_back(request.party.front());
        request.maxFusions = maxFusions;
        request.plans = 1 + static_cast<int>(pick(8));
        // Levels run from 10 to 99.
        if (pick(2) == 0) request.level = 10 + static_cast<std::int32_t>(pick(90));
        // Drawn after the party is complete, so the kept demon is always one of its members. If it
        // occurs twice, one copy is kept and the other may still be used.
        if (pick(4) == 0) request.keep.push_back(request.party[pick(request.party.size())]);
        request.target = demons[pick(demons.size())];
        return request;
    }

    // The target chosen from what the party makes, as the plain search found it.
    void aimAtWhatIsMade(PlanRequest& request, const std::map<DemonId, int>& fewestFusions) {
        std::vector<DemonId> deepest;
        std::vector<DemonId> made;
        // The map is walked in key order, so the same seed picks the same target from it.
        for (const auto& [demon, fusions] : fewestFusions) {
            made.push_back(demon);
            if (fusions == request.maxFusions) deepest.push_back(demon);
        }
        // Choices 0 and 1 take a deepest target, 2 takes any made demon, and 3 leaves the target
        // from next(). When the chosen list is empty the target also stays as it was; there is no
        // falling back from one list to the other.
        const std::size_t choice = pick(4);
        if (choice < 2 && !deepest.empty()) request.target = deepest[pick(deepest.size())];
        else if (choice == 2 && !made.empty()) request.target = made[pick(made.size())];
    }

    // `count` must not be zero. The standard fixes the output of mt19937 but not that of its
    // distributions, so taking the remainder gives the same questions for a seed on every standard
    // library.
    std::size_t pick(std::size_t count) { return static_cast<std::size_t>(m_random() % count); }

private:
    // Each draw advances this state, so a question depends on all draws before it. Adding or
    // removing one changes every later question of the same seed.
    std::mt19937 m_random;
};

// The variable replaces the seed of each test that calls this, so a failing run can be repeated or
// new questions tried. Text that is not a decimal number gives seed 0, not the fallback.
unsigned planSeed(unsigned fallback) {
    const char* seed = std::getenv("KETRIM_PLAN_SEED");
    return seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : fallback;
}

// The planner against both plain searches on seeded small questions at every
// depth a request may ask for: the same plans, the whole list in the
// documented order, ties included; "no plan" alike; every plan sound when
// carried out step by step.
TEST(FusionPlan, AgreesWithThePlainSearchesAtEveryDepth) {
    struct Depth {
        int maxFusions;
        int questions;
        std::size_t leastParty;
        std::size_t mostParty;
    };
    // Parties grow with depth because each fusion turns at least two demons into one: six fusions
    // in a tree need at least seven party demons, hence the 7 in the last row. The assertion below
    // stops the build if the fusion limit changes without a matching row here.
    const Depth depths[] = {{1, 150, 2, 7}, {2, 150, 2, 7}, {3, 150, 3, 7}, {4, 120, 4, 8}, {5, 80, 6, 8}, {6, 80, 7, 8}};
    static_assert(std::size(depths) == kMostPlanFusions);
    const unsigned seed = planSeed(20261220);
    RandomRequests random(seed);
    for (const Depth& depth : depths) {
        int withPlan = 0;
        int withoutPlan = 0;
        int needingEveryFusion = 0;  // whose best plan takes the most fusions allowed
        int asLongAsAllowed = 0;     // plans listed of the most fusions allowed
        for (int question = 0; question < depth.questions; ++question) {
            PlanRequest request = random.next(depth.maxFusions, depth.leastParty, depth.mostParty);
            // Built before the final target is known, because aiming needs its table of fewest
            // fusions. The target is therefore passed to everyPlanFor explicitly, and the trace is
            // written only after aiming.
            const PlainTreeSearch treeSearch(request);
            random.aimAtWhatIsMade(request, treeSearch.fewestFusions());
            SCOPED_TRACE("seed " + std::to_string(seed) + ", question " + std::to_string(question) + ": " + describe(request));

            const std::vector<PlainPlan> trees = treeSearch.everyPlanFor(request.target);
            // Up to three fusions the two plain searches vouch for each other; deeper questions
            // rest on the tree search alone. A difference here is fatal, since the planner would
            // then be measured against a doubtful list.
            if (depth.maxFusions <= 3) {
                ASSERT_EQ(distinctPlans(PlainPlanSearch(request).everyPlan()), distinctPlans(trees)) << "the plain searches differ";
            }
            const std::vector<PlainPlan> expected = documentedOrder(trees, static_cast<std::size_t>(request.plans));
            const std::vector<FusionPlan> plans = planFusions(request);
            // Fatal, because the loop reads both lists at the same index.
            ASSERT_EQ(plans.size(), expected.size());
            for (std::size_t k = 0; k < plans.size(); ++k) {
                SCOPED_TRACE("plan " + std::to_string(k + 1));
                EXPECT_EQ(madeBy(plans[k]), expected[k].made);
                EXPECT_EQ(rank(plans[k]), std::tuple(expected[k].fusions, expected[k].used, expected[k].highest));
                const std::vector<std::string> faults = planFaults(request, plans[k]);
                // gtest evaluates the streamed message only when the check fails, so front() is
                // not called on an empty list.
                EXPECT_TRUE(faults.empty()) << faults.front();
            }
            (plans.empty() ? withoutPlan : withPlan) += 1;
            // Plans come shortest first, so a first plan of the full length means that no shorter
            // one exists.
            if (!plans.empty() && static_cast<int>(plans.front().fusions.size()) == depth.maxFusions) ++needingEveryFusion;
            asLongAsAllowed += static_cast<int>(std::count_if(plans.begin(), plans.end(), [&](const FusionPlan& plan) {
                return static_cast<int>(plan.fusions.size()) == depth.maxFusions;
            }));
        }
        // The sample holds both kinds of answer, and plans as long as allowed.
        SCOPED_TRACE("at most " + std::to_string(depth.maxFusions) + " fusions");
        // Division rounds down: of 80 questions, at least 11 must have a plan and at least 9 must
        // have none.
        EXPECT_GT(withPlan, depth.questions / 8);
        EXPECT_GT(withoutPlan, depth.questions / 10);
        EXPECT_GT(needingEveryFusion, 0);
        // Each question counted in needingEveryFusion adds at least one to asLongAsAllowed, so
        // equality would always be reached. Being strictly greater shows that some list also held
        // a full-length plan beyond its first, where the order among long plans is tested.
        EXPECT_GT(asLongAsAllowed, needingEveryFusion);
    }
}

// One more demon in the party never takes a plan away, nor makes the best
// plan longer.
TEST(FusionPlan, AMoreDemonNeverTakesAPlanAway) {
    RandomRequests random(planSeed(20261223));
    const std::vector<DemonId>& demons = allDemons();
    int compared = 0;
    for (int maxFusions = 1; maxFusions <= kMostPlanFusions; ++maxFusions)
        for (int question = 0; question < 40; ++question) {
            // No plain search runs here, so parties can be larger than in the test above.
            PlanRequest request = random.next(maxFusions, 4, 12);
            request.plans = 1;
            // Most targets among what the party makes.
            if (const PartyMakes makes = everyDemonMade(request); !makes.makes.empty() && random.pick(4) > 0)
                request.target = makes.makes[random.pick(makes.makes.size())].demon;
            const std::vector<FusionPlan> before = planFusions(request);
            // Any position may be drawn, the end included, so the result must not hinge on where
            // the new demon stands. The level and the kept demons stay the same.
            request.party.insert(request.party.begin() + static_cast<std::ptrdiff_t>(random.pick(request.party.size() + 1)),
                                 demons[random.pick(demons.size())]);
            SCOPED_TRACE(describe(request));
            const std::vector<FusionPlan> after = planFusions(request);
            // With no plan before, the new demon may or may not bring one, so there is nothing to
            // compare.
            if (before.empty()) continue;
            ++compared;
            ASSERT_FALSE(after.empty());
            EXPECT_LE(after.front().fusions.size(), before.front().fusions.size());
        }
    EXPECT_GT(compared, 80);
}

// Keeping party demons plans as a party without them would, and leaves them.
TEST(FusionPlan, KeptDemonsAreNeverUsedAndStayInWhatIsLeft) {
    std::mt19937 random(20261221);
    const std::vector<DemonId>& demons = allDemons();
    auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    int withPlan = 0;
    for (int question = 0; question < 200; ++question) {
        PlanRequest request;
        const std::size_t size = 3 + pick(5);
        for (std::size_t k = 0; k < size; ++k) request.party.push_back(demons[pick(demons.size())]);
        request.maxFusions = 1 + static_cast<int>(pick(3));
        // Aiming at what the first two demons make, where they make anything, gives many questions
        // a plan of one fusion.
        const FusionOutcome outcome = fuse(0, std::vector<DemonId>{request.party[0], request.party[1]});
        request.target = outcome.slot ? DemonId{*outcome.race, *outcome.slot} : demons[pick(demons.size())];
        PlanRequest without = request;
        // Each kept demon leaves `without` as it joins `keep`, so the next pick cannot take the
        // same copy again. At most two go from a party of at least three, which leaves one or
        // more.
        for (std::size_t kept = 1 + pick(2); kept > 0; --kept) {
            const std::size_t at = pick(without.party.size());
            request.keep.push_back(without.party[at]);
            without.party.erase(without.party.begin() + static_cast<std::ptrdiff_t>(at));
        }
        SCOPED_TRACE("question " + std::to_string(question) + ": " + describe(request));
        std::vector<FusionPlan> kept = planFusions(request);
        std::vector<FusionPlan> plain = planFusions(without);
        // A kept target is had first, without a fusion; the fusions' plans follow.
        if (std::find(request.keep.begin(), request.keep.end(), request.target) != request.keep.end()) {
            ASSERT_FALSE(kept.empty());
            EXPECT_TRUE(kept.front().fusions.empty());
            kept.erase(kept.begin());
            // The fusionless plan took one of the three places, leaving room for two others, while
            // the party without the kept demons could fill all three. Dropping its last plan evens
            // the lists.
            if (plain.size() > kept.size()) plain.pop_back();
        }
        ASSERT_EQ(kept.size(), plain.size());
        withPlan += kept.empty() ? 0 : 1;
        for (std::size_t k = 0; k < kept.size(); ++k) {
            EXPECT_EQ(madeBy(kept[k]), madeBy(plain[k]));
            EXPECT_EQ(kept[k].used, plain[k].used);
            // Kept demons are appended here but stand in party order in the planner's answer, so
            // both sides are sorted before comparing.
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
    // Fusions and their materials may be listed in any order, but each row must end with its
    // result. In the case of the demon given twice, one LV14 and the LV32 make the LV48, which the
    // other LV14 then turns into the LV35 target, so a single copy would not do.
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
        {"a plan needs no demon the party lacks: none within six fusions",
         request("LV58テスカトリポカ",
                 party({"LV1スライム", "LV18コープス", "LV3ピクシー", "LV8ハーピー", "LV7ヘルハウンド", "LV58オベロン", "LV4ガキ"}), 60, 6),
         {}},
        {"a larger party keeps the plan a smaller one has",
         request("LV44ヴァーチャー",
                 party({"LV7ナハトコボルト", "LV21オシラサマ", "LV64ケルプ", "LV76マーラ", "LV29タクヒ", "LV31アーバンテラー", "LV73バアル"}),
                 std::nullopt, 4),
         {{"LV73バアル", "LV7ナハトコボルト", "LV53ペリ"},
          {"LV64ケルプ", "LV31アーバンテラー", "LV53クバンダ"},
          {"LV53ペリ", "LV21オシラサマ", "LV40ヴィヴィアン"},
          {"LV40ヴィヴィアン", "LV53クバンダ", "LV29タクヒ", "LV44ヴァーチャー"}}},
        {"demons of one race make nothing",
         request("LV58トール", party({"LV71マリシテン", "LV66ビシャモンテン", "LV57アラハバキ"}), std::nullopt, 6), {}},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FusionPlan> plans = planFusions(c.request);
        const bool targetHeld = std::find(c.request.party.begin(), c.request.party.end(), c.request.target) != c.request.party.end();
        // An empty expectation has two readings: no plan at all, or, when the party holds the
        // target, a plan without fusions. Only the first ends here.
        if (c.fusions.empty() && !targetHeld) {
            EXPECT_TRUE(plans.empty());
            continue;
        }
        ASSERT_FALSE(plans.empty());
        const std::vector<std::string> faults = planFaults(c.request, plans.front());
        EXPECT_TRUE(faults.empty()) << faults.front();
        std::vector<std::vector<std::string_view>> expected = c.fusions;
        std::vector<std::vector<std::string_view>> actual;
        for (const PlannedFusion& fusion : plans.front().fusions) {
            std::vector<std::string_view> row;
            for (const DemonId material : fusion.materials) row.push_back(labelAt(0, material.race, material.slot));
            // Sorted before the result is added, so the result stays last; the expected rows are
            // sorted up to end() - 1 for the same reason.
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
    // The party from the named cases: it needs three fusions within level 48 but two without a
    // level. A limit of two therefore fails, and either one more fusion or no level would help, so
    // both hints are expected.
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
        // Even without a level this target takes two fusions, so one fusion leaves no plan at
        // either level and the hint is what differs.
        request.maxFusions = 1;
        ASSERT_TRUE(planFusions(request).empty());
        EXPECT_EQ(answerPlan(request).hint.targetAboveLevel, level < 34) << "level " << level;
    }
    // Undoes the loop's last values, level 33 and one fusion, before the party is replaced.
    request.level = 48;
    request.maxFusions = 2;

    // Two demons of one race make nothing, so neither more fusions nor dropping the level can
    // help, and both hints must stay unset.
    request.party = party({"LV71マリシテン", "LV66ビシャモンテン"});
    const NoPlanHint none = answerPlan(request).hint;
    EXPECT_FALSE(none.fusionsThatWould.has_value());
    EXPECT_FALSE(none.levelStandsInTheWay);
}

}  // namespace
