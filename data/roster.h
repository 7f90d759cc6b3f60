#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/races.h"

inline constexpr int kRosterSlots = 15;  // per race; the last demon is always followed by an empty slot
inline constexpr int kRosterCount = 2;   // the check box picks one at every read
inline constexpr int kLabelBytes = 32;
inline constexpr std::int32_t kMaxLevel = 99;  // no demon is above it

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
