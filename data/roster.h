#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/races.h"

inline constexpr int kRosterSlots = 15;  // per race; the last demon is always followed by an empty slot
inline constexpr int kRosterCount = 2;   // the check box picks one at every read
inline constexpr int kLabelBytes = 32;
inline constexpr std::int32_t kMaxLevel = 99;  // no demon is above it

// A demon as every part of the program names it: its race and its slot in
// that race's walk.
struct DemonId {
    RaceId race;
    int slot;
    auto operator<=>(const DemonId&) const = default;
};

// The dense form of a DemonId for flat tables in hot loops: race × 16 + slot,
// a power of two so that the race is a shift away.
inline constexpr int kDemonIndexSlots = 16;
static_assert(kRosterSlots <= kDemonIndexSlots);
inline constexpr int kDemonIndexCount = kRaceCount * kDemonIndexSlots;
constexpr int demonIndexOf(DemonId demon) { return demon.race * kDemonIndexSlots + demon.slot; }
constexpr DemonId demonAtIndex(int index) { return {index / kDemonIndexSlots, index % kDemonIndexSlots}; }

// The roster the window uses while its check box stays unchecked, as it
// always does; every view beyond the window reads this one.
inline constexpr int kDefaultRoster = 0;

struct DemonRecord {
    char label[kLabelBytes];  // "LV58トール", UTF-8, NUL-filled to the end
    std::int32_t level;       // 0 marks an empty slot
};

// Record (roster × kRaceCount + race) × kRosterSlots + slot. The slot after a
// race's last demon reads as level 0, which is what ends every walk.
std::int32_t levelAt(int roster, RaceId race, int slot);
const char* labelAt(int roster, RaceId race, int slot);

// Slot 0 upward to the first empty slot: descending level order.
template <class Visit>
void forEachDemon(int roster, RaceId race, Visit visit) {
    for (int slot = 0; levelAt(roster, race, slot) != 0; ++slot) visit(slot);
}

// A race's demons as that walk meets them, walked once at compile time for
// the lookups that run often: levels from the highest down, labels beside them.
struct RaceDemons {
    int count = 0;
    std::array<std::int32_t, kRosterSlots> levels{};
    // Each the start of its record's kLabelBytes-wide field, which the
    // expansion copies whole.
    std::array<std::string_view, kRosterSlots> labels{};
    // firstAtMost[L]: the first slot whose level is at most L (count if none).
    std::array<std::int8_t, kMaxLevel + 1> firstAtMost{};

    constexpr int firstSlotAtMost(std::int32_t level) const {
        return level < 0 ? count : level > kMaxLevel ? 0 : firstAtMost[level];
    }
};
const RaceDemons& demonsAt(int roster, RaceId race);

// Lookups in the default roster.
const char* labelOf(DemonId demon);
std::int32_t levelOf(DemonId demon);  // as fusion counts it
// The level the label shows, which can differ from the counted one
// ("LV84ヴィシュヌ" shows 84, fusion counts 85).
std::int32_t labelledLevelOf(DemonId demon);
// The label without its "LV" and level: "トール" of "LV58トール".
std::string_view nameOf(DemonId demon);
// A race's demons from the highest level down, and every demon race by race.
std::vector<DemonId> demonsOf(RaceId race);
const std::vector<DemonId>& allDemons();
// Whether the roster holds the demon.
bool isDemon(DemonId demon);
