#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/fusion_rules.h"
#include "data/races.h"
#include "data/roster.h"

// Forward fusion, materials to result: the inverse of the analysis, by the
// same recipe lists and level bounds.

struct FusionOutcome {
    std::optional<RaceId> race;  // none: the materials' races make nothing
    std::optional<int> slot;     // none: no demon of the race has the level total in range
};

// Two materials of different races, or three of three different races; any
// other count or a repeated race makes nothing.
FusionOutcome fuse(int roster, std::span<const DemonId> materials);

// fuse()'s two steps, for searches that fuse hundreds of thousands of times,
// as tables made once from the recipe lists and the level bounds and read
// inline: the race that materials of these races make, in any order
// (kRaceEnd for none, also for a repeated race or one that is no material),
// and the slot of a target race whose level bounds hold the materials' level
// total (kNoSlot for none).
// Beside them, the races that make something with one race or two, so that
// a search walks only those.
inline constexpr int kNoSlot = -1;

using RaceSet = std::uint64_t;  // a bit a race
static_assert(kRaceCount <= 64);
constexpr RaceSet setOf(RaceId race) { return RaceSet{1} << race; }

struct FusionSteps {
    // A byte an entry keeps the tables small enough for the cache.
    std::int8_t pairs[kRaceCount][kRaceCount];
    std::int8_t triples[kRaceCount][kRaceCount][kRaceCount];
    std::int8_t slots[kRosterCount][kFusionKinds.size()][kTargetRaceCount][kLargestBound + 1];  // by roster, kind
    RaceSet pairPartners[kRaceCount];
    RaceSet tripleThirds[kRaceCount][kRaceCount];

    FusionSteps();
};
static_assert(kRaceCount <= INT8_MAX && kRosterSlots <= INT8_MAX);

inline const FusionSteps& fusionSteps() {
    static const FusionSteps steps;
    return steps;
}

inline RaceId fusedRace(RaceId a, RaceId b) { return fusionSteps().pairs[a][b]; }
inline RaceId fusedRace(RaceId a, RaceId b, RaceId c) { return fusionSteps().triples[a][b][c]; }
inline int fusedSlot(int roster, const FusionKind& kind, RaceId race, std::int32_t total) {
    // Totals above the largest bound make nothing.
    if (total < 0 || total > kLargestBound) return kNoSlot;
    return fusionSteps().slots[roster][kind.index][race][total];
}

// What a demon makes with each other demon by two-body fusion: every
// partner whose pair makes a demon, in roster order (race, then slot).
struct Partnership {
    DemonId partner;
    DemonId result;
};
std::vector<Partnership> partnersOf(int roster, DemonId material);

// One row of the two-body race chart: each other race that has demons, in
// race order, and the race the pair fuses into (none: the pair makes nothing).
struct RacePairing {
    RaceId partner;
    std::optional<RaceId> result;
};
std::vector<RacePairing> chartRowOf(RaceId race);
