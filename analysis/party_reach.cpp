#include "analysis/party_reach.h"

#include <algorithm>
#include <bit>

#include "analysis/forward_fusion.h"

namespace {

RaceId raceOf(int index) { return demonAtIndex(index).race; }

// The races after `race` in race order.
RaceSet racesAbove(RaceId race) { return ~RaceSet{0} << race << 1; }

template <typename Visit>
void forEachRace(RaceSet races, Visit visit) {
    for (; races != 0; races &= races - 1) visit(static_cast<RaceId>(std::countr_zero(races)));
}

}  // namespace

const std::array<std::int32_t, kDemonIndexCount>& levelsByIndex(int roster) {
    static const auto levels = [] {
        std::array<std::array<std::int32_t, kDemonIndexCount>, kRosterCount> byRoster{};
        for (int each = 0; each < kRosterCount; ++each)
            for (RaceId race = 0; race < kRaceCount; ++race)
                forEachDemon(each, race, [&](int slot) { byRoster[each][demonIndexOf({race, slot})] = levelAt(each, race, slot); });
        return byRoster;
    }();
    return levels[roster];
}

MaterialSet materialSetOf(std::array<int, 3> indexes, int count, int leastFusions) {
    if (indexes[0] > indexes[1]) std::swap(indexes[0], indexes[1]);
    if (indexes[1] > indexes[2]) std::swap(indexes[1], indexes[2]);
    if (indexes[0] > indexes[1]) std::swap(indexes[0], indexes[1]);
    return {{static_cast<std::uint16_t>(indexes[0]), static_cast<std::uint16_t>(indexes[1]), static_cast<std::uint16_t>(indexes[2])},
            static_cast<std::uint8_t>(count),
            static_cast<std::uint8_t>(leastFusions)};
}

NeedGroup::NeedGroup(std::span<int> reached) : indexes(reached) {
    std::sort(indexes.begin(), indexes.end());
    std::size_t at = 0;
    for (RaceId race = 0; race < kRaceCount; ++race) {
        start[race] = static_cast<int>(at);
        while (at < indexes.size() && raceOf(indexes[at]) == race) ++at;
        if (static_cast<int>(at) > start[race]) races |= setOf(race);
    }
    start[kRaceCount] = static_cast<int>(at);
}

PartyReach::PartyReach(const PlanRequest& request)
    : m_roster(request.roster), m_levelCap(request.level), m_level(levelsByIndex(request.roster)) {
    for (const DemonId demon : request.party) ++m_partyCount[demonIndexOf(demon)];
    // Kept demons are in the party but never at hand for a fusion.
    for (const DemonId demon : request.keep)
        if (m_partyCount[demonIndexOf(demon)] > 0) --m_partyCount[demonIndexOf(demon)];
    m_roundNeed.fill(kUnreachable);
    for (const DemonId demon : request.party) {
        const int index = demonIndexOf(demon);
        if (m_partyCount[index] > 0 && m_roundNeed[index] != 0) reach(index, 0);
    }
    m_groups.reserve(static_cast<std::size_t>(std::max(request.maxFusions, 0)) + 1);
    m_groups.emplace_back(std::span(m_reached.data(), m_reachedCount));
    m_firstMet.fill(kNoFusion);
    m_lastMet.fill(kNoFusion);
}

void PartyReach::reachUpTo(int need) {
    while (static_cast<int>(m_groups.size()) <= need) runRound(static_cast<int>(m_groups.size()) - 1);
}

const MaterialsWithin& PartyReach::materialsWithin(int budget) {
    reachUpTo(budget);
    if (m_materialsWithin.size() <= static_cast<std::size_t>(budget)) m_materialsWithin.resize(budget + 1);
    std::unique_ptr<MaterialsWithin>& found = m_materialsWithin[budget];
    if (!found) found = findMaterials(budget);
    return *found;
}

void PartyReach::reach(int index, int need) {
    m_roundNeed[index] = need;
    m_reached[m_reachedCount++] = index;
}

std::unique_ptr<MaterialsWithin> PartyReach::findMaterials(int budget) const {
    auto materials = std::make_unique<MaterialsWithin>();
    std::array<std::uint16_t, kRaceCount> slots{};  // a bit a slot
    static_assert(kRosterSlots <= 16);
    for (int need = 0; need <= budget; ++need)
        for (const int index : m_groups[need].indexes) slots[raceOf(index)] |= std::uint16_t(1u << demonAtIndex(index).slot);
    int count = 0;
    for (RaceId race = 0; race < kRaceCount; ++race) {
        materials->start[race] = count;
        if (slots[race] == 0) continue;
        for (unsigned left = slots[race]; left != 0; left &= left - 1)
            materials->indexes[count++] = demonIndexOf({race, std::countr_zero(left)});
        materials->races |= setOf(race);
        materials->mostLevel[race] = m_level[materials->indexes[materials->start[race]]];
        materials->leastLevel[race] = m_level[materials->indexes[count - 1]];
    }
    materials->start[kRaceCount] = count;
    return materials;
}

// One round of the fewest fusions to each demon with every party demon at
// hand without limit (Knuth's generalisation of Dijkstra's algorithm to AND-OR
// graphs), a lower bound for the real search: the fusions whose materials'
// needs add up to `sum`, which settle every demon of need sum + 1. Rounds go
// by rising sum, so that each material's need is settled before any sum it
// takes part in. The fusions met are every fusion a material other than the
// target can come from.
//
// Of the last material only the races that make something are walked; within
// one group of needs each fusion is met once, its materials in index order.
void PartyReach::runRound(int sum) {
    const FusionSteps& steps = fusionSteps();
    const std::size_t reachedBefore = m_reachedCount;
    auto reachFrom = [&](RaceId race, std::int32_t total, std::array<int, 3> materials, int count) {
        const int slot = fusedSlot(m_roster, fusionKindOf(count), race, total);
        if (slot == kNoSlot) return;
        const int result = demonIndexOf({race, slot});
        if (!mayMake(result)) return;
        // Each result's in the order met, so fewest fusions first.
        const int at = m_met.size();
        m_met.push_back({materialSetOf(materials, count, sum), kNoFusion});
        (m_lastMet[result] == kNoFusion ? m_firstMet[result] : m_met[m_lastMet[result]].next) = at;
        m_lastMet[result] = at;
        if (m_roundNeed[result] > sum + 1) reach(result, sum + 1);
    };
    for (int a = 0; a <= sum / 2; ++a) {
        const NeedGroup& second = m_groups[sum - a];
        for (const int x : m_groups[a].indexes) {
            RaceSet partners = steps.pairPartners[raceOf(x)] & second.races;
            if (a == sum - a) partners &= racesAbove(raceOf(x));
            forEachRace(partners, [&](RaceId race) {
                for (const int y : second.ofRace(race))
                    reachFrom(steps.pairs[raceOf(x)][race], m_level[x] + m_level[y], {x, y, kDemonIndexCount}, 2);
            });
        }
    }
    for (int a = 0; a <= sum / 3; ++a)
        for (int b = a; b <= (sum - a) / 2; ++b) {
            const int c = sum - a - b;
            const std::span<const int> first = m_groups[a].indexes;
            const std::span<const int> second = m_groups[b].indexes;
            const NeedGroup& third = m_groups[c];
            for (std::size_t i = 0; i < first.size(); ++i)
                for (std::size_t j = a == b ? i + 1 : 0; j < second.size(); ++j) {
                    const int x = first[i], y = second[j];
                    RaceSet thirds = steps.tripleThirds[raceOf(x)][raceOf(y)] & third.races;
                    if (b == c) thirds &= racesAbove(raceOf(y));
                    forEachRace(thirds, [&](RaceId race) {
                        for (const int z : third.ofRace(race))
                            reachFrom(steps.triples[raceOf(x)][raceOf(y)][race], m_level[x] + m_level[y] + m_level[z], {x, y, z}, 3);
                    });
                }
        }
    m_groups.emplace_back(std::span(m_reached.data() + reachedBefore, m_reachedCount - reachedBefore));
}
