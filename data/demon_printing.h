#pragma once

#include <ostream>

#include "data/roster.h"

// GoogleTest prints a demon by its label where a comparison fails, not as bytes.
inline void PrintTo(const DemonId& demon, std::ostream* out) {
    if (demon.race >= 0 && demon.race < kRaceCount && demon.slot >= 0 && demon.slot < kRosterSlots && levelOf(demon) != 0)
        *out << labelOf(demon);
    else
        *out << "demon {" << demon.race << ", " << demon.slot << "}";
}
