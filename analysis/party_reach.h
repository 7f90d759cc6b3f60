#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "analysis/fusion_plan.h"
#include "data/roster.h"

// What a party reaches, whatever the target: the fewest fusions to each demon
// with every party demon at hand without limit, and the fusions met on the
// way. The planner's lower bounds and the fusions it may choose from; shared
// by every target of one party and level. Demons go by their dense index
// (data/roster.h) throughout.

// Each demon's level by its index, 0 where a race has no demon.
const std::array<std::int32_t, kDemonIndexCount>& levelsByIndex(int roster);

// The materials of one fusion, small, for a large party meets hundreds of
// thousands of them.
struct MaterialSet {
    std::array<std::uint16_t, 3> indexes{};  // ascending; a pair's third is kDemonIndexCount
    std::uint8_t count = 0;
    std::uint8_t leastFusions = 0;  // the least fusions its materials take between them
};
static_assert(kDemonIndexCount < 1 << 16, "a demon's index fits a material");

MaterialSet materialSetOf(std::array<int, 3> indexes, int count, int leastFusions);

// Demons of one need, a stretch of the demons in the order reached, sorted
// by index so that each race's stand together.
struct NeedGroup {
    std::span<int> indexes;
    std::array<int, kRaceCount + 1> start{};
    RaceSet races = 0;

    explicit NeedGroup(std::span<int> reached);
    std::span<const int> ofRace(RaceId race) const {
        return indexes.subspan(start[race], start[race + 1] - start[race]);
    }
};

// Every demon that can be a material within a budget of fusions, by race
// and within a race by slot, the highest level first, as the bounds' test
// walks them.
struct MaterialsWithin {
    std::array<int, kDemonIndexCount> indexes;
    std::array<int, kRaceCount + 1> start{};
    RaceSet races = 0;
    std::array<std::int32_t, kRaceCount> mostLevel{};  // of its materials, where it has any
    std::array<std::int32_t, kRaceCount> leastLevel{};

    std::span<const int> ofRace(RaceId race) const {
        return {indexes.data() + start[race], indexes.data() + start[race + 1]};
    }
};

class PartyReach {
public:
    static constexpr int kUnreachable = 1 << 20;

    explicit PartyReach(const PlanRequest& request);
    PartyReach(const PartyReach&) = delete;
    PartyReach& operator=(const PartyReach&) = delete;

    // Runs the rounds up to the fewest fusions `need`.
    void reachUpTo(int need);

    // Those of need up to `budget`; made once a budget.
    const MaterialsWithin& materialsWithin(int budget);

    // Party demons at hand for fusions: the party less what it keeps.
    const std::array<int, kDemonIndexCount>& partyCount() const { return m_partyCount; }
    // The fewest fusions to each demon, as far as the rounds went.
    const std::array<int, kDemonIndexCount>& roundNeed() const { return m_roundNeed; }

    bool mayMake(int index) const { return !m_levelCap || m_level[index] <= *m_levelCap; }

    // Each fusion met that makes the demon, fewest fusions first, until `visit` says stop.
    template <typename Visit>
    void forEachMet(int index, Visit visit) const {
        for (int at = m_firstMet[index]; at != kNoFusion; at = m_met[at].next)
            if (!visit(m_met[at].materials)) return;
    }

private:
    void reach(int index, int need);
    std::unique_ptr<MaterialsWithin> findMaterials(int budget) const;
    void runRound(int sum);

    int m_roster;
    std::optional<std::int32_t> m_levelCap;
    const std::array<std::int32_t, kDemonIndexCount>& m_level;
    std::array<int, kDemonIndexCount> m_partyCount{};
    std::array<int, kDemonIndexCount> m_roundNeed{};
    std::array<int, kDemonIndexCount> m_reached;  // in the order reached, so by need
    std::size_t m_reachedCount = 0;
    std::vector<NeedGroup> m_groups;  // by need, as far as the rounds went

    struct Met {
        MaterialSet materials;
        int next;  // the next of the same result
    };
    static constexpr int kNoFusion = -1;
    // Every fusion the rounds met, hundreds of thousands for a large party:
    // kept in blocks that stay where they are, where one growing array would
    // be copied and its memory mapped anew at every doubling; the search
    // holds pointers into them.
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
    std::array<int, kDemonIndexCount> m_firstMet;
    std::array<int, kDemonIndexCount> m_lastMet;
    std::vector<std::unique_ptr<MaterialsWithin>> m_materialsWithin;  // by budget, where made
};
