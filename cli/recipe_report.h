#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/roster.h"
#include "names/demon_names.h"

// The two or three demons of one demon combination, kept small and in place:
// the largest answers hold tens of thousands.
class DemonCombination {
public:
    explicit DemonCombination(std::span<const DemonRef> demons) : m_count(static_cast<std::uint8_t>(std::min<std::size_t>(demons.size(), 3))) {
        for (std::size_t k = 0; k < m_count; ++k) m_ids[k] = static_cast<std::uint16_t>(demons[k].race * kRosterSlots + demons[k].slot);
    }
    std::size_t size() const { return m_count; }
    DemonRef operator[](std::size_t k) const { return {m_ids[k] / kRosterSlots, m_ids[k] % kRosterSlots}; }
    // Demon k as an index into flat tables of every demon: race × kRosterSlots + slot.
    std::size_t indexAt(std::size_t k) const { return m_ids[k]; }

    // The demons as a value to read through a span while it lives.
    struct Demons {
        std::array<DemonRef, 3> demons{};
        std::size_t count = 0;
        operator std::span<const DemonRef>() const { return {demons.data(), count}; }
    };
    Demons demons() const {
        Demons all;
        all.count = m_count;
        for (std::size_t k = 0; k < m_count; ++k) all.demons[k] = (*this)[k];
        return all;
    }

private:
    std::array<std::uint16_t, 3> m_ids{};  // race × kRosterSlots + slot
    std::uint8_t m_count;
};

// Everything the window shows for a target demon and one kind of fusion,
// every race combination expanded.
struct RaceCombination {
    std::vector<RaceId> races;              // in the row's order
    std::string shown;                      // the window's text of the row
    std::vector<DemonCombination> demons;   // in the window's order
};

struct KindReport {
    int materials = 2;                // or 3
    bool madeThisWay = false;         // false: the race has no recipes of this kind
    std::string notice;               // the window's row when it has none
    std::int32_t sumMax = 0;
    std::int32_t sumMin = 0;
    std::vector<RaceCombination> combinations;
};

KindReport recipesOf(DemonRef target, int materials);

// Which demon combinations a player wants to see.
struct RecipeFilter {
    std::optional<int> maxLevel;   // every material at or below it, as fusion counts levels
    std::vector<DemonRef> with;     // each of them among the materials
    std::vector<DemonRef> without;  // none of them among the materials
    // Materials all among these, each at most as often as it is given.
    std::optional<std::vector<DemonRef>> have;

    bool keeps(std::span<const DemonRef> materials) const;
};

// Keeps every race combination, with only the demon combinations the filter keeps.
void applyFilter(KindReport& report, const RecipeFilter& filter);

// Each race combination's demon combinations by their highest material level,
// then their level total; race combinations by their first such.
void sortByLevel(KindReport& report);

// At most `limit` demon combinations over all the kinds: the first in the
// window's order, or the lowest by level where they were sorted so.
void limitCombinations(std::vector<KindReport>& kinds, std::size_t limit, bool byLevel);

// The level total of a demon combination, as fusion counts it.
int levelTotal(std::span<const DemonRef> materials);
