#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/fusion_kind.h"
#include "data/races.h"
#include "data/roster.h"

// Every recipe of a demon by one kind of fusion, as the window would show it
// with every race combination expanded: a pure answer, made from the tables
// alone, which no window's state takes part in.

// The two or three demons of one demon combination, kept small and in place:
// the largest answers hold tens of thousands.
class DemonCombination {
public:
    explicit DemonCombination(std::span<const DemonId> demons)
        : m_count(static_cast<std::uint8_t>(std::min<std::size_t>(demons.size(), 3))) {
        for (std::size_t k = 0; k < m_count; ++k) m_indexes[k] = static_cast<std::uint16_t>(demonIndexOf(demons[k]));
    }
    std::size_t size() const { return m_count; }
    DemonId operator[](std::size_t k) const { return demonAtIndex(m_indexes[k]); }
    // Demon k's dense index (data/roster.h), for flat tables of every demon.
    std::size_t indexAt(std::size_t k) const { return m_indexes[k]; }

    // The demons as a value to read through a span while it lives.
    struct Demons {
        std::array<DemonId, 3> demons{};
        std::size_t count = 0;
        operator std::span<const DemonId>() const { return {demons.data(), count}; }
    };
    Demons demons() const {
        Demons all;
        all.count = m_count;
        for (std::size_t k = 0; k < m_count; ++k) all.demons[k] = (*this)[k];
        return all;
    }

private:
    std::array<std::uint16_t, 3> m_indexes{};
    std::uint8_t m_count;
};

struct RaceCombination {
    std::vector<RaceId> races;             // in the row's order
    std::string_view shown;                // the window's text of the row
    std::vector<DemonCombination> demons;  // in the window's order
    std::size_t cut = 0;                   // demon combinations that a limit on the answer left out
};

// Whether a kind of fusion makes the target at all, and if not, why: decided
// here once, for every view to carry.
enum class Verdict {
    Made,         // bounds that some materials can reach, and race combinations to expand
    NotFused,     // the target's race has no recipe lists at all (精霊)
    NoRecipes,    // the target's race has no recipe of this kind
    LevelTooLow,  // the upper bound is below any total of that many materials
    NoDemonCombination,  // bounds within reach, but no demons of the races have a total within them
};

struct KindReport {
    const FusionKind* fusion = &kTwoBody;
    Verdict verdict = Verdict::NotFused;
    std::int32_t sumMax = 0;  // the bounds, where the race has recipes of this kind
    std::int32_t sumMin = 0;
    std::vector<RaceCombination> combinations;  // wherever the race has recipes of this kind, each expanded
};

KindReport recipesOf(DemonId target, const FusionKind& kind);
// The verdict alone, without the expansion.
Verdict verdictOf(DemonId target, const FusionKind& kind);
