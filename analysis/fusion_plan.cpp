#include "analysis/fusion_plan.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <tuple>

#include "analysis/fusion_rules.h"
#include "analysis/party_reach.h"
#include "data/roster.h"

namespace {

RaceId raceOf(int index) { return demonAtIndex(index).race; }

// The races of each entry of a recipe list as one set, a bit a race, so that
// one test tells whether every race of an entry has a material at hand.
struct RecipeRaceSets {
    std::array<std::array<std::vector<RaceSet>, kTargetRaceCount>, kFusionKinds.size()> byKind;

    RecipeRaceSets() {
        for (const FusionKind* kind : kFusionKinds)
            for (RaceId race = 0; race < kTargetRaceCount; ++race) {
                const RaceId* list = kind->recipeList(race);
                for (int entry = 0; entry < kind->recipeCount(race); ++entry) {
                    RaceSet races = 0;
                    for (int at = 0; at < kind->materials; ++at) races |= setOf(list[entry * kind->materials + at]);
                    byKind[kind->index][race].push_back(races);
                }
            }
    }
};

const std::vector<RaceSet>& recipeRaceSets(const FusionKind& kind, RaceId race) {
    static const RecipeRaceSets sets;
    return sets.byKind[kind.index][race];
}

// One fusion as the plan's order compares it: its result, then its materials
// (a pair's third -1, so that a pair sorts before a triple it begins).
using FusionKey = std::array<int, 4>;

// What sorts plans: fewer fusions, fewer party demons, lower highest level
// made, then the fusions themselves.
struct PlanOrder {
    int fusions;
    int used;
    std::int32_t highestLevel;
    std::vector<FusionKey> fusionKeys;  // sorted, so that the order of making does not count

    bool operator<(const PlanOrder& other) const {
        return std::tie(fusions, used, highestLevel, fusionKeys) <
               std::tie(other.fusions, other.used, other.highestLevel, other.fusionKeys);
    }
};

// The search from the target down: each demon still to be had (pending) is
// taken from the party or made by a fusion whose materials become pending.
// A plan is a tree, so no demon is made from materials that include it
// anywhere below: such a fusion only uses demons up, and the plan without it
// is better.
class Planner {
public:
    Planner(const PlanRequest& request, PartyReach& reach)
        : m_request(request), m_reach(reach), m_level(levelsByIndex(request.roster)), m_target(demonIndexOf(request.target)),
          m_partyLeft(reach.partyCount()) {}

    std::vector<FusionPlan> bestPlans(int fewestFusions) {
        std::vector<FusionPlan> plans;
        const int wanted = std::max(m_request.plans, 0);
        // By rising fusion count, each count searched to its end: every plan
        // found at one count is better than any at a higher count.
        for (int fusions = fewestFusions; fusions <= m_request.maxFusions && static_cast<int>(plans.size()) < wanted; ++fusions) {
            if (fusions == 0) {
                if (const std::optional<FusionPlan> held = targetHeld()) plans.push_back(*held);
                continue;
            }
            prepareFor(fusions);
            if (m_targetNeed > fusions) continue;
            m_found.clear();
            m_pending = {{m_target, kNoStep}};
            descend(fusions, m_targetNeed, 0);
            for (auto& [order, plan] : m_found) {
                if (static_cast<int>(plans.size()) == wanted) break;
                plans.push_back(std::move(plan));
            }
        }
        return plans;
    }

private:
    static constexpr int kNoStep = -1;

    // The plan without fusions, where the party holds the target: it uses
    // nothing up, so that a kept target is had too.
    std::optional<FusionPlan> targetHeld() const {
        const auto held = std::find(m_request.party.begin(), m_request.party.end(), m_request.target);
        if (held == m_request.party.end()) return std::nullopt;
        FusionPlan plan;
        plan.used = {m_request.target};
        plan.left = m_request.party;
        plan.left.erase(plan.left.begin() + (held - m_request.party.begin()));
        return plan;
    }

    struct Pending {
        int demon;
        int neededBy;  // the step whose material it is, kNoStep for the target
    };
    struct Step {
        int result;
        const MaterialSet* materials;
        int neededBy;
    };

    // The fewest fusions that can make the demon, a lower bound.
    int needOf(int index) const { return index == m_target ? m_targetNeed : m_reach.roundNeed()[index]; }

    // What a search of `fusions` fusions reads: the needs and fusions of
    // every demon its target's materials may be, and the target's fusions.
    // Found only as far as the search goes, since most questions are answered
    // before the limit.
    void prepareFor(int fusions) {
        const int budget = fusions - 1;  // what the target's materials may take between them
        m_reach.reachUpTo(budget);
        m_targetNeed = m_reach.roundNeed()[m_target];
        if (budget < 0) return;
        m_materials = &m_reach.materialsWithin(budget);
        findTargetFusions(budget);
        if (!m_targetFusions.empty()) m_targetNeed = std::min(m_targetNeed, 1 + m_targetFusions.front().leastFusions);
    }

    // Every fusion that makes the target from materials that can be had
    // within the limit, fewest fusions for its materials first: found from
    // the recipe lists of its race and its level bounds, each checked by
    // forward fusion. (Its materials may take one fusion more between them
    // than the rounds go.)
    void findTargetFusions(int budget) {
        const DemonId demon = m_request.target;
        std::vector<MaterialSet>& found = m_targetFusions;
        found.clear();
        if (demon.race >= kTargetRaceCount || !m_reach.mayMake(m_target)) return;
        for (const FusionKind* kind : kFusionKinds) {
            const int count = kind->materials;
            const LevelBounds bounds = levelBoundsOf(*kind, m_request.roster, demon.race, demon.slot);
            const RaceId* races = kind->recipeList(demon.race);
            const std::vector<RaceSet>& raceSets = recipeRaceSets(*kind, demon.race);
            for (std::size_t entry = 0; entry < raceSets.size(); ++entry) {
                if (raceSets[entry] & ~m_materials->races) continue;
                const RaceId* combination = races + entry * count;
                // The highest and lowest level total the materials from `at` on can bring.
                std::array<std::int32_t, 4> mostAfter{};
                std::array<std::int32_t, 4> leastAfter{};
                for (int at = count - 1; at >= 0; --at) {
                    mostAfter[at] = mostAfter[at + 1] + m_materials->mostLevel[combination[at]];
                    leastAfter[at] = leastAfter[at + 1] + m_materials->leastLevel[combination[at]];
                }
                if (mostAfter[0] < bounds.sumMin || leastAfter[0] > bounds.sumMax) continue;
                std::array<int, 3> picked{};
                // Materials `at` onward; `need` and `total` those of the ones before.
                auto pickFrom = [&](auto& self, int at, int need, std::int32_t total) -> void {
                    if (at == count) {
                        const RaceId race = count == 2 ? fusedRace(raceOf(picked[0]), raceOf(picked[1]))
                                                       : fusedRace(raceOf(picked[0]), raceOf(picked[1]), raceOf(picked[2]));
                        if (race != demon.race || fusedSlot(m_request.roster, *kind, race, total) != demon.slot) return;
                        if (count == 2) picked[2] = kDemonIndexCount;
                        found.push_back(materialSetOf(picked, count, need));
                        return;
                    }
                    // Those whose level keeps the total within reach of the bounds,
                    // from the highest level down.
                    const std::int32_t highest = bounds.sumMax - total - leastAfter[at + 1];
                    const std::int32_t lowest = bounds.sumMin - total - mostAfter[at + 1];
                    const std::span<const int> materials = m_materials->ofRace(combination[at]);
                    const auto first =
                        std::partition_point(materials.begin(), materials.end(), [&](int m) { return m_level[m] > highest; });
                    for (auto it = first; it != materials.end() && m_level[*it] >= lowest; ++it) {
                        const int material = *it;
                        if (need + m_reach.roundNeed()[material] > budget) continue;
                        picked[at] = material;
                        self(self, at + 1, need + m_reach.roundNeed()[material], total + m_level[material]);
                    }
                };
                pickFrom(pickFrom, 0, 0, 0);
            }
        }
        // Which of equally short fusions comes first changes only the time taken.
        std::sort(found.begin(), found.end(), [](const MaterialSet& x, const MaterialSet& y) {
            return std::tie(x.leastFusions, x.indexes) < std::tie(y.leastFusions, y.indexes);
        });
    }

    // Whether the materials include the demon or one it is needed for: a
    // fusion that makes a demon from itself.
    bool madeFromItself(const Pending& pending, const MaterialSet& materials) const {
        auto among = [&](int demon) {
            for (int k = 0; k < materials.count; ++k)
                if (materials.indexes[k] == demon) return true;
            return false;
        };
        if (among(pending.demon)) return true;
        for (int step = pending.neededBy; step != kNoStep; step = m_steps[step].neededBy)
            if (among(m_steps[step].result)) return true;
        return false;
    }

    // Each fusion that makes the demon, fewest fusions first, until `visit`
    // says stop.
    template <typename Visit>
    void forEachFusionOf(int demon, Visit visit) const {
        if (demon == m_target) {
            for (const MaterialSet& materials : m_targetFusions)
                if (!visit(materials)) return;
            return;
        }
        m_reach.forEachMet(demon, visit);
    }

    // The same for a pending demon, none that makes it from itself.
    template <typename Visit>
    void forEachFusion(const Pending& pending, Visit visit) const {
        forEachFusionOf(pending.demon, [&](const MaterialSet& materials) { return madeFromItself(pending, materials) || visit(materials); });
    }

    // How many ways there are to have the pending demon within `fusionsLeft`
    // while the others need `othersNeed`, counted up to `enough`; fusions
    // that make it from itself counted too, since a count too high only
    // orders the search less well.
    int waysToHave(const Pending& pending, int fusionsLeft, int othersNeed, int enough) const {
        int ways = m_partyLeft[pending.demon] > 0 ? 1 : 0;
        if (fusionsLeft > 0 && ways < enough)
            forEachFusionOf(pending.demon, [&](const MaterialSet& materials) {
                if (othersNeed + materials.leastFusions > fusionsLeft - 1) return false;
                return ++ways < enough;
            });
        return ways;
    }

    // A plan of exactly `fusionsLeft` more fusions that provides every pending
    // demon; `pendingNeed` is the sum of their needs, `highest` the highest
    // level made so far.
    void descend(int fusionsLeft, int pendingNeed, std::int32_t highest) {
        if (pendingNeed > fusionsLeft) return;
        if (cannotBeat(highest)) return;
        if (m_pending.empty()) {
            if (fusionsLeft == 0) record(highest);
            return;
        }
        // The pending demon with the fewest ways to have it goes first: one
        // with none ends the branch at once. It is swapped to the end of the
        // pending demons and back again afterwards, so that each caller finds
        // its own materials where it put them.
        std::size_t chosen = m_pending.size() - 1;
        if (m_pending.size() > 1) {
            int fewestWays = 1 << 30;
            for (std::size_t at = m_pending.size(); at-- > 0;) {
                const int ways = waysToHave(m_pending[at], fusionsLeft, pendingNeed - needOf(m_pending[at].demon), fewestWays);
                if (ways < fewestWays) {
                    fewestWays = ways;
                    chosen = at;
                    if (ways == 0) return;
                }
            }
        }
        std::swap(m_pending[chosen], m_pending.back());
        const Pending pending = m_pending.back();
        m_pending.pop_back();
        const int othersNeed = pendingNeed - needOf(pending.demon);
        if (m_partyLeft[pending.demon] > 0) {
            --m_partyLeft[pending.demon];
            ++m_partyUsed;
            descend(fusionsLeft, othersNeed, highest);
            ++m_partyLeft[pending.demon];
            --m_partyUsed;
        }
        if (fusionsLeft > 0) {
            const std::int32_t level = m_level[pending.demon];
            forEachFusion(pending, [&](const MaterialSet& materials) {
                if (othersNeed + materials.leastFusions > fusionsLeft - 1) return false;
                const int step = static_cast<int>(m_steps.size());
                m_steps.push_back({pending.demon, &materials, pending.neededBy});
                for (int k = 0; k < materials.count; ++k) m_pending.push_back({materials.indexes[k], step});
                descend(fusionsLeft - 1, othersNeed + materials.leastFusions, std::max(highest, level));
                m_pending.resize(m_pending.size() - materials.count);
                m_steps.pop_back();
                return true;
            });
        }
        m_pending.push_back(pending);
        std::swap(m_pending[chosen], m_pending.back());
    }

    // Whether every plan that completes this one is worse than the worst of
    // a full set found: each pending demon takes at least one party demon.
    bool cannotBeat(std::int32_t highest) const {
        if (static_cast<int>(m_found.size()) < m_request.plans) return false;
        const PlanOrder& worst = m_found.rbegin()->first;
        const int leastUsed = m_partyUsed + static_cast<int>(m_pending.size());
        return std::tie(leastUsed, highest) > std::tie(worst.used, worst.highestLevel);
    }

    void record(std::int32_t highest) {
        PlanOrder order{static_cast<int>(m_steps.size()), m_partyUsed, highest, {}};
        order.fusionKeys.reserve(m_steps.size());
        for (const Step& step : m_steps) {
            const auto& m = step.materials->indexes;
            order.fusionKeys.push_back({step.result, m[0], m[1], step.materials->count == 3 ? m[2] : -1});
        }
        std::sort(order.fusionKeys.begin(), order.fusionKeys.end());
        const bool full = static_cast<int>(m_found.size()) == m_request.plans;
        if ((full && !(order < m_found.rbegin()->first)) || m_found.contains(order)) return;
        m_found.emplace(std::move(order), currentPlan());
        if (static_cast<int>(m_found.size()) > m_request.plans) m_found.erase(std::prev(m_found.end()));
    }

    FusionPlan currentPlan() const {
        FusionPlan plan;
        plan.fusions.reserve(m_steps.size());
        plan.used.reserve(m_request.party.size());
        plan.left.reserve(m_request.party.size());
        // The steps were taken from the target down: reversed, every fusion
        // comes after those that make its materials.
        for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
            PlannedFusion fusion;
            fusion.materials.reserve(step->materials->count);
            for (int k = 0; k < step->materials->count; ++k) {
                fusion.materials.push_back(demonAtIndex(step->materials->indexes[k]));
                fusion.total += m_level[step->materials->indexes[k]];
            }
            fusion.result = demonAtIndex(step->result);
            plan.fusions.push_back(std::move(fusion));
        }
        std::array<int, kDemonIndexCount> taken;  // read only where set, at party demons
        for (const DemonId demon : m_request.party)
            taken[demonIndexOf(demon)] = m_reach.partyCount()[demonIndexOf(demon)] - m_partyLeft[demonIndexOf(demon)];
        for (const DemonId demon : m_request.party) {
            int& stillTaken = taken[demonIndexOf(demon)];
            (stillTaken > 0 ? plan.used : plan.left).push_back(demon);
            if (stillTaken > 0) --stillTaken;
        }
        return plan;
    }

    const PlanRequest& m_request;
    PartyReach& m_reach;
    const std::array<std::int32_t, kDemonIndexCount>& m_level;
    const int m_target;
    int m_targetNeed = 0;  // by its fusions as well as the rounds
    const MaterialsWithin* m_materials = nullptr;  // those within the search's budget
    std::vector<MaterialSet> m_targetFusions;

    std::array<int, kDemonIndexCount> m_partyLeft;
    int m_partyUsed = 0;
    std::vector<Pending> m_pending;
    std::vector<Step> m_steps;
    std::map<PlanOrder, FusionPlan> m_found;
};

}  // namespace

PartyPlanner::PartyPlanner(const PlanRequest& request) : m_request(request), m_reach(std::make_unique<PartyReach>(request)) {}

PartyPlanner::~PartyPlanner() = default;

std::vector<FusionPlan> PartyPlanner::plansFor(DemonId target, int plans, int fewestFusions, int mostFusions) {
    if (plans <= 0 || mostFusions < 0) return {};
    m_request.target = target;
    m_request.plans = plans;
    m_request.maxFusions = mostFusions;
    return Planner(m_request, *m_reach).bestPlans(std::max(fewestFusions, 0));
}

std::vector<FusionPlan> planFusions(const PlanRequest& request) {
    return PartyPlanner(request).plansFor(request.target, request.plans, 0, request.maxFusions);
}

std::int32_t highestLevelMade(int roster, const FusionPlan& plan) {
    std::int32_t highest = 0;
    for (const PlannedFusion& fusion : plan.fusions)
        highest = std::max(highest, levelAt(roster, fusion.result.race, fusion.result.slot));
    return highest;
}
