#pragma once

#include <cstdint>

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
