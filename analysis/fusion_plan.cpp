#include "analysis/fusion_plan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <memory>
#include <span>
#include <tuple>

#include "analysis/demon_recipes.h"
#include "analysis/fusion_rules.h"
#include "data/roster.h"

namespace {

// Demons by their dense index (data/roster.h), the race a shift away.
using DemonIndex = int;
constexpr int kIdSlots = kDemonIndexSlots;
constexpr int kDemonIds = kDemonIndexCount;
constexpr int kUnreachable = 1 << 20;

DemonIndex idOf(DemonId demon) { return demonIndexOf(demon); }
DemonId materialOf(DemonIndex id) { return demonAtIndex(id); }
RaceId raceOf(DemonIndex id) { return id / kIdSlots; }

// Each demon's level by its index, 0 where a race has no demon.
const std::array<std::int32_t, kDemonIds>& levelsById(int roster) {
    static const auto levels = [] {
        std::array<std::array<std::int32_t, kDemonIds>, kRosterCount> byRoster{};
        for (int roster = 0; roster < kRosterCount; ++roster)
            for (RaceId race = 0; race < kRaceCount; ++race)
                forEachDemon(roster, race, [&](int slot) { byRoster[roster][idOf({race, slot})] = levelAt(roster, race, slot); });
        return byRoster;
    }();
    return levels[roster];
}

// Small, for the rounds meet hundreds of thousands of them for a large party.
struct Recipe {
    std::array<std::uint16_t, 3> materials{};  // ascending; the third unused for a pair
    std::uint8_t count = 0;
    std::uint8_t leastFusions = 0;  // the least fusions its materials take between them
};
static_assert(kDemonIds < 1 << 16, "a demon's index fits a recipe's material");

// The races of each entry of a recipe list as one set, a bit a race, so that
// one test tells whether every race of an entry has a material at hand.
struct RecipeRaceSets {
    std::array<std::array<std::vector<RaceSet>, kTargetRaceCount>, 2> byCount;  // two materials, three

    RecipeRaceSets() {
        for (const int count : {2, 3})
            for (RaceId race = 0; race < kTargetRaceCount; ++race) {
                const RaceId* list = recipeListOf(count, race);
                for (int entry = 0; entry < recipeCountOf(count, race); ++entry) {
                    RaceSet races = 0;
                    for (int at = 0; at < count; ++at) races |= setOf(list[entry * count + at]);
                    byCount[count - 2][race].push_back(races);
                }
            }
    }
};

const std::vector<RaceSet>& recipeRaceSets(int count, RaceId race) {
    static const RecipeRaceSets sets;
    return sets.byCount[count - 2][race];
}

// The races after `race` in race order.
RaceSet racesAbove(RaceId race) { return ~RaceSet{0} << race << 1; }

template <typename Visit>
void forEachRace(RaceSet races, Visit visit) {
    for (; races != 0; races &= races - 1) visit(static_cast<RaceId>(std::countr_zero(races)));
}

// Demons of one need, a stretch of the demons in the order reached, sorted
// by index so that each race's stand together.
struct NeedGroup {
    std::span<DemonIndex> ids;
    std::array<int, kRaceCount + 1> start{};
    RaceSet races = 0;

    explicit NeedGroup(std::span<DemonIndex> reached) : ids(reached) {
        std::sort(ids.begin(), ids.end());
        std::size_t at = 0;
        for (RaceId race = 0; race < kRaceCount; ++race) {
            start[race] = static_cast<int>(at);
            while (at < ids.size() && raceOf(ids[at]) == race) ++at;
            if (static_cast<int>(at) > start[race]) races |= setOf(race);
        }
        start[kRaceCount] = static_cast<int>(at);
    }
    std::span<const DemonIndex> ofRace(RaceId race) const { return ids.subspan(start[race], start[race + 1] - start[race]); }
};

void sortThree(std::array<DemonIndex, 3>& ids) {
    if (ids[0] > ids[1]) std::swap(ids[0], ids[1]);
    if (ids[1] > ids[2]) std::swap(ids[1], ids[2]);
    if (ids[0] > ids[1]) std::swap(ids[0], ids[1]);
}

// The recipe of these materials (a pair's third kDemonIds, which sorts last).
Recipe recipeOf(std::array<DemonIndex, 3> materials, int count, int leastFusions) {
    sortThree(materials);
    return {{static_cast<std::uint16_t>(materials[0]), static_cast<std::uint16_t>(materials[1]), static_cast<std::uint16_t>(materials[2])},
            static_cast<std::uint8_t>(count),
            static_cast<std::uint8_t>(leastFusions)};
}

// Every demon that can be a material within a budget of fusions, by race
// and within a race by slot, the highest level first, as the bounds' test
// walks them.
struct Materials {
    std::array<DemonIndex, kDemonIds> ids;
    std::array<int, kRaceCount + 1> start{};
    RaceSet races = 0;
    std::array<std::int32_t, kRaceCount> mostLevel{};  // of its materials, where it has any
    std::array<std::int32_t, kRaceCount> leastLevel{};

    std::span<const DemonIndex> ofRace(RaceId race) const { return {ids.data() + start[race], ids.data() + start[race + 1]}; }
};

// One fusion as the plan's order compares it: its result, then its materials.
using FusionKey = std::array<DemonIndex, 4>;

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

}  // namespace

// What a party reaches, whatever the target: the rounds of fewest fusions
// and the fusions they meet, run as far as some search has needed them.
// Shared by every target of one party and level.
class PartyReach {
public:
    explicit PartyReach(const PlanRequest& request)
        : m_roster(request.roster), m_levelCap(request.level), m_level(levelsById(request.roster)) {
        for (const DemonId demon : request.party) ++m_partyCount[idOf(demon)];
        // Kept demons are in the party but never at hand for a fusion.
        for (const DemonId demon : request.keep)
            if (m_partyCount[idOf(demon)] > 0) --m_partyCount[idOf(demon)];
        m_roundNeed.fill(kUnreachable);
        for (const DemonId demon : request.party)
            if (m_partyCount[idOf(demon)] > 0 && m_roundNeed[idOf(demon)] != 0) reach(idOf(demon), 0);
        m_groups.reserve(static_cast<std::size_t>(std::max(request.maxFusions, 0)) + 1);
        m_groups.emplace_back(std::span(m_reached.data(), m_reachedCount));
        m_firstMet.fill(kNoRecipe);
        m_lastMet.fill(kNoRecipe);
    }
    PartyReach(const PartyReach&) = delete;
    PartyReach& operator=(const PartyReach&) = delete;

    // Runs the rounds up to the fewest fusions `need`.
    void reachUpTo(int need) {
        while (static_cast<int>(m_groups.size()) <= need) runRound(static_cast<int>(m_groups.size()) - 1);
    }

    // Those of need up to `budget`; made once a budget.
    const Materials& materialsWithin(int budget) {
        reachUpTo(budget);
        if (m_materialsWithin.size() <= static_cast<std::size_t>(budget)) m_materialsWithin.resize(budget + 1);
        std::unique_ptr<Materials>& found = m_materialsWithin[budget];
        if (!found) found = findMaterials(budget);
        return *found;
    }

    const std::array<int, kDemonIds>& partyCount() const { return m_partyCount; }
    const std::array<int, kDemonIds>& roundNeed() const { return m_roundNeed; }
    const NeedGroup& group(int need) const { return m_groups[need]; }

    bool mayMake(DemonIndex id) const { return !m_levelCap || m_level[id] <= *m_levelCap; }

    // Each fusion met that makes the demon, fewest fusions first, until `visit` says stop.
    template <typename Visit>
    void forEachMet(DemonIndex id, Visit visit) const {
        for (int at = m_firstMet[id]; at != kNoRecipe; at = m_met[at].next)
            if (!visit(m_met[at].recipe)) return;
    }

private:
    void reach(DemonIndex id, int need) {
        m_roundNeed[id] = need;
        m_reached[m_reachedCount++] = id;
    }

    std::unique_ptr<Materials> findMaterials(int budget) const {
        auto materials = std::make_unique<Materials>();
        std::array<std::uint16_t, kRaceCount> slots{};  // a bit a slot
        static_assert(kRosterSlots <= 16);
        for (int need = 0; need <= budget; ++need)
            for (const DemonIndex id : m_groups[need].ids) slots[raceOf(id)] |= std::uint16_t(1u << (id % kIdSlots));
        int count = 0;
        for (RaceId race = 0; race < kRaceCount; ++race) {
            materials->start[race] = count;
            if (slots[race] == 0) continue;
            for (unsigned left = slots[race]; left != 0; left &= left - 1)
                materials->ids[count++] = idOf({race, std::countr_zero(left)});
            materials->races |= setOf(race);
            materials->mostLevel[race] = m_level[materials->ids[materials->start[race]]];
            materials->leastLevel[race] = m_level[materials->ids[count - 1]];
        }
        materials->start[kRaceCount] = count;
        return materials;
    }

    // One round of the fewest fusions to each demon with every party demon
    // at hand without limit (Knuth's generalisation of Dijkstra's algorithm
    // to AND-OR graphs), a lower bound for the real search: the fusions whose
    // materials' needs add up to `sum`, which settle every demon of need
    // sum + 1. Rounds go by rising sum, so that each material's need is
    // settled before any sum it takes part in. The fusions met are every
    // recipe a material other than the target can have.
    //
    // Of the last material only the races that make something are walked;
    // within one group of needs each fusion is met once, its materials in
    // index order.
    void runRound(int sum) {
        const FusionSteps& steps = fusionSteps();
        const std::size_t reachedBefore = m_reachedCount;
        auto reachFrom = [&](RaceId race, std::int32_t total, std::array<DemonIndex, 3> materials, int count) {
            const int slot = fusedSlot(m_roster, count, race, total);
            if (slot == kNoSlot) return;
            const DemonIndex result = idOf({race, slot});
            if (!mayMake(result)) return;
            const Recipe recipe = recipeOf(materials, count, sum);
            // Each result's in the order met, so fewest fusions first.
            const int at = m_met.size();
            m_met.push_back({recipe, kNoRecipe});
            (m_lastMet[result] == kNoRecipe ? m_firstMet[result] : m_met[m_lastMet[result]].next) = at;
            m_lastMet[result] = at;
            if (m_roundNeed[result] > sum + 1) reach(result, sum + 1);
        };
        for (int a = 0; a <= sum / 2; ++a) {
            const NeedGroup& second = m_groups[sum - a];
            for (const DemonIndex x : m_groups[a].ids) {
                RaceSet partners = steps.pairPartners[raceOf(x)] & second.races;
                if (a == sum - a) partners &= racesAbove(raceOf(x));
                forEachRace(partners, [&](RaceId race) {
                    for (const DemonIndex y : second.ofRace(race))
                        reachFrom(steps.pairs[raceOf(x)][race], m_level[x] + m_level[y], {x, y, kDemonIds}, 2);
                });
            }
        }
        for (int a = 0; a <= sum / 3; ++a)
            for (int b = a; b <= (sum - a) / 2; ++b) {
                const int c = sum - a - b;
                const std::span<const DemonIndex> first = m_groups[a].ids;
                const std::span<const DemonIndex> second = m_groups[b].ids;
                const NeedGroup& third = m_groups[c];
                for (std::size_t i = 0; i < first.size(); ++i)
                    for (std::size_t j = a == b ? i + 1 : 0; j < second.size(); ++j) {
                        const DemonIndex x = first[i], y = second[j];
                        RaceSet thirds = steps.tripleThirds[raceOf(x)][raceOf(y)] & third.races;
                        if (b == c) thirds &= racesAbove(raceOf(y));
                        forEachRace(thirds, [&](RaceId race) {
                            for (const DemonIndex z : third.ofRace(race))
                                reachFrom(steps.triples[raceOf(x)][raceOf(y)][race], m_level[x] + m_level[y] + m_level[z],
                                          {x, y, z}, 3);
                        });
                    }
            }
        m_groups.emplace_back(std::span(m_reached.data() + reachedBefore, m_reachedCount - reachedBefore));
    }

    int m_roster;
    std::optional<std::int32_t> m_levelCap;
    const std::array<std::int32_t, kDemonIds>& m_level;
    std::array<int, kDemonIds> m_partyCount{};
    std::array<int, kDemonIds> m_roundNeed{};       // as the rounds found it
    std::array<DemonIndex, kDemonIds> m_reached;  // in the order reached, so by need
    std::size_t m_reachedCount = 0;
    std::vector<NeedGroup> m_groups;  // by need, as far as the rounds went
    struct Met {
        Recipe recipe;
        int next;  // the next of the same result
    };
    static constexpr int kNoRecipe = -1;
    // Every fusion the rounds met, hundreds of thousands for a large party:
    // kept in blocks that stay where they are, where one growing array would
    // be copied and its memory mapped anew at every doubling.
    class MetFusions {
    public:
        int size() const { return m_size; }
        Met& operator[](int at) { return (*m_blocks[at >> kShift])[at & kMask]; }
        const Met& operator[](int at) const { return (*m_blocks[at >> kShift])[at & kMask]; }
        void push_back(const Met& met) {
            if ((m_size & kMask) == 0) m_blocks.push_back(std::make_unique<Block>());
            (*this)[m_size++] = met;
        }

    private:
        static constexpr int kShift = 10;
        static constexpr int kMask = (1 << kShift) - 1;
        using Block = std::array<Met, 1 << kShift>;
        std::vector<std::unique_ptr<Block>> m_blocks;
        int m_size = 0;
    };
    MetFusions m_met;
    std::array<int, kDemonIds> m_firstMet;
    std::array<int, kDemonIds> m_lastMet;
    std::vector<std::unique_ptr<Materials>> m_materialsWithin;  // by budget, where made
};

namespace {

class Planner {
public:
    Planner(const PlanRequest& request, PartyReach& reach)
        : m_request(request), m_reach(reach), m_level(levelsById(request.roster)), m_partyLeft(reach.partyCount()) {}

    std::vector<FusionPlan> bestPlans(int fewestFusions) {
        std::vector<FusionPlan> plans;
        const int wanted = std::max(m_request.plans, 0);
        const DemonIndex target = idOf(m_request.target);
        // By rising fusion count, each count searched to its end: every plan
        // found at one count is better than any at a higher count.
        for (int fusions = fewestFusions; fusions <= m_request.maxFusions && static_cast<int>(plans.size()) < wanted; ++fusions) {
            prepareFor(fusions);
            if (m_targetNeed > fusions) continue;
            m_found.clear();
            m_pending = {target};
            descend(fusions, m_targetNeed, 0);
            for (auto& [order, plan] : m_found) {
                if (static_cast<int>(plans.size()) == wanted) break;
                plans.push_back(std::move(plan));
            }
        }
        return plans;
    }

private:
    std::int32_t levelOf(DemonIndex id) const { return m_level[id]; }

    bool mayMake(DemonIndex id) const { return m_reach.mayMake(id); }

    // The fewest fusions that can make the demon, a lower bound.
    int needOf(DemonIndex id) const { return id == idOf(m_request.target) ? m_targetNeed : m_reach.roundNeed()[id]; }

    // What a search of `fusions` fusions reads: the needs and recipes of
    // every demon its target's materials may be, and the target's recipes.
    // Found only as far as the search goes, since most questions are answered
    // before the limit.
    void prepareFor(int fusions) {
        const int budget = fusions - 1;  // what the target's materials may take between them
        m_reach.reachUpTo(budget);
        m_targetNeed = m_reach.roundNeed()[idOf(m_request.target)];
        if (budget < 0) return;
        m_materials = &m_reach.materialsWithin(budget);
        findTargetRecipes(budget);
        if (!m_targetRecipes.empty()) m_targetNeed = std::min(m_targetNeed, 1 + m_targetRecipes.front().leastFusions);
    }

    // Every fusion that makes the target from materials that can be had
    // within the limit, fewest fusions for its materials first: found from
    // the recipe lists of its race and its level bounds, each checked by
    // forward fusion. (Its materials may take one fusion more between them
    // than the rounds above go.)
    void findTargetRecipes(int budget) {
        const DemonId demon = m_request.target;
        std::vector<Recipe>& recipes = m_targetRecipes;
        recipes.clear();
        if (demon.race >= kTargetRaceCount || !mayMake(idOf(demon))) return;
        for (const int count : {2, 3}) {
            const LevelBounds bounds = levelBoundsOf(count, m_request.roster, demon.race, demon.slot);
            const RaceId* races = recipeListOf(count, demon.race);
            const std::vector<RaceSet>& raceSets = recipeRaceSets(count, demon.race);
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
                std::array<DemonIndex, 3> picked{};
                // DemonId `at` onward, `need` and `total` those of the ones before.
                auto pickFrom = [&](auto& self, int at, int need, std::int32_t total) -> void {
                    if (at == count) {
                        const RaceId race = count == 2 ? fusedRace(raceOf(picked[0]), raceOf(picked[1]))
                                                       : fusedRace(raceOf(picked[0]), raceOf(picked[1]), raceOf(picked[2]));
                        if (race != demon.race || fusedSlot(m_request.roster, count, race, total) != demon.slot) return;
                        if (count == 2) picked[2] = kDemonIds;
                        const Recipe recipe = recipeOf(picked, count, need);
                        recipes.push_back(recipe);
                        return;
                    }
                    // Those whose level keeps the total within reach of the bounds,
                    // from the highest level down.
                    const std::int32_t highest = bounds.sumMax - total - leastAfter[at + 1];
                    const std::int32_t lowest = bounds.sumMin - total - mostAfter[at + 1];
                    const std::span<const DemonIndex> materials = m_materials->ofRace(combination[at]);
                    const auto first = std::partition_point(materials.begin(), materials.end(),
                                                            [&](DemonIndex m) { return m_level[m] > highest; });
                    for (auto it = first; it != materials.end() && m_level[*it] >= lowest; ++it) {
                        const DemonIndex material = *it;
                        const std::int32_t level = m_level[material];
                        if (need + m_reach.roundNeed()[material] > budget) continue;
                        picked[at] = material;
                        self(self, at + 1, need + m_reach.roundNeed()[material], total + level);
                    }
                };
                pickFrom(pickFrom, 0, 0, 0);
            }
        }
        // Which of equally short recipes comes first changes only the time taken.
        std::sort(recipes.begin(), recipes.end(), [](const Recipe& x, const Recipe& y) {
            return std::tie(x.leastFusions, x.materials) < std::tie(y.leastFusions, y.materials);
        });
    }

    // Each recipe of the demon, fewest fusions first, until `visit` says stop.
    template <typename Visit>
    void forEachRecipe(DemonIndex id, Visit visit) const {
        if (id == idOf(m_request.target)) {
            for (const Recipe& recipe : m_targetRecipes)
                if (!visit(recipe)) return;
            return;
        }
        m_reach.forEachMet(id, visit);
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
        // with none ends the branch at once. (A single one is simply next.)
        if (m_pending.size() > 1) {
            std::size_t best = m_pending.size() - 1;
            int bestChoices = 1 << 30;
            for (std::size_t at = m_pending.size(); at-- > 0;) {
                const DemonIndex d = m_pending[at];
                const int others = pendingNeed - needOf(d);
                int choices = m_partyLeft[d] > 0 ? 1 : 0;
                if (fusionsLeft > 0)
                    forEachRecipe(d, [&](const Recipe& recipe) {
                        if (others + recipe.leastFusions > fusionsLeft - 1) return false;
                        return ++choices < bestChoices;
                    });
                if (choices < bestChoices) {
                    bestChoices = choices;
                    best = at;
                    if (choices == 0) return;
                }
            }
            std::swap(m_pending[best], m_pending.back());
        }
        const DemonIndex demon = m_pending.back();
        m_pending.pop_back();
        const int othersNeed = pendingNeed - needOf(demon);
        if (m_partyLeft[demon] > 0) {
            --m_partyLeft[demon];
            ++m_partyUsed;
            descend(fusionsLeft, othersNeed, highest);
            ++m_partyLeft[demon];
            --m_partyUsed;
        }
        if (fusionsLeft > 0) {
            const std::int32_t level = levelOf(demon);
            forEachRecipe(demon, [&](const Recipe& recipe) {
                if (othersNeed + recipe.leastFusions > fusionsLeft - 1) return false;
                m_steps.push_back({demon, &recipe});
                for (int k = 0; k < recipe.count; ++k) m_pending.push_back(recipe.materials[k]);
                descend(fusionsLeft - 1, othersNeed + recipe.leastFusions, std::max(highest, level));
                m_pending.resize(m_pending.size() - recipe.count);
                m_steps.pop_back();
                return true;
            });
        }
        m_pending.push_back(demon);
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
            const auto& m = step.recipe->materials;
            order.fusionKeys.push_back({step.result, m[0], m[1], step.recipe->count == 3 ? m[2] : -1});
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
            fusion.materials.reserve(static_cast<std::size_t>(step->recipe->count));
            for (int k = 0; k < step->recipe->count; ++k) {
                fusion.materials.push_back(materialOf(step->recipe->materials[k]));
                fusion.total += levelOf(step->recipe->materials[k]);
            }
            fusion.result = materialOf(step->result);
            plan.fusions.push_back(std::move(fusion));
        }
        std::array<int, kDemonIds> taken;  // read only where set, at party demons
        for (const DemonId demon : m_request.party)
            taken[idOf(demon)] = m_reach.partyCount()[idOf(demon)] - m_partyLeft[idOf(demon)];
        for (const DemonId demon : m_request.party) {
            int& stillTaken = taken[idOf(demon)];
            (stillTaken > 0 ? plan.used : plan.left).push_back(demon);
            if (stillTaken > 0) --stillTaken;
        }
        return plan;
    }

    struct Step {
        DemonIndex result;
        const Recipe* recipe;
    };

    const PlanRequest& m_request;
    PartyReach& m_reach;
    const std::array<std::int32_t, kDemonIds>& m_level;
    int m_targetNeed = 0;  // by its recipes as well as the rounds
    const Materials* m_materials = nullptr;  // those within the search's budget
    std::vector<Recipe> m_targetRecipes;

    std::array<int, kDemonIds> m_partyLeft;
    int m_partyUsed = 0;
    std::vector<DemonIndex> m_pending;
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

PlanAnswer answerPlan(const PlanRequest& request) {
    PlanAnswer answer;
    PlanRequest widened = request;
    widened.maxFusions = std::max(request.maxFusions, kMostPlanFusions);
    PartyPlanner withinLevel(widened);
    answer.plans = withinLevel.plansFor(request.target, request.plans, 0, request.maxFusions);
    if (!answer.plans.empty()) return answer;

    NoPlanHint& hint = answer.hint;
    if (verdictOf(request.target, 2) != Verdict::Made && verdictOf(request.target, 3) != Verdict::Made) {
        // Only a party that holds it has it.
        hint.madeByNoFusion = true;
        return answer;
    }
    // Each search goes on from where the one before ended: no count of
    // fusions is searched twice at one level.
    auto fewestFusions = [&](PartyPlanner& planner, int fewest, int most) -> std::optional<int> {
        const std::vector<FusionPlan> found = planner.plansFor(request.target, 1, fewest, most);
        if (found.empty()) return std::nullopt;
        return static_cast<int>(found.front().fusions.size());
    };
    if (request.maxFusions < kMostPlanFusions)
        hint.fusionsThatWould = fewestFusions(withinLevel, request.maxFusions + 1, kMostPlanFusions);
    // A level at or above every demon's limits nothing: no search to lift it.
    if (request.level && *request.level < kMaxLevel) {
        hint.targetAboveLevel = levelAt(request.roster, request.target.race, request.target.slot) > *request.level;
        widened.level.reset();
        PartyPlanner withoutLevel(widened);
        hint.levelStandsInTheWay = fewestFusions(withoutLevel, 0, request.maxFusions).has_value();
        // Only both limits lifted, the level and the fusions, make it.
        if (!hint.levelStandsInTheWay && !hint.fusionsThatWould && request.maxFusions < kMostPlanFusions) {
            hint.fusionsThatWould = fewestFusions(withoutLevel, request.maxFusions + 1, kMostPlanFusions);
            hint.onlyBoth = hint.fusionsThatWould.has_value();
        }
    }
    return answer;
}

std::int32_t highestLevelMade(int roster, const FusionPlan& plan) {
    std::int32_t highest = 0;
    for (const PlannedFusion& fusion : plan.fusions)
        highest = std::max(highest, levelAt(roster, fusion.result.race, fusion.result.slot));
    return highest;
}
