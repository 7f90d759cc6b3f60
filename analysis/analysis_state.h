#pragma once

#include <cstdint>

#include "data/races.h"

// The number of materials of the analysis whose rows are on show.
enum class AnalysisMode : std::int32_t { None = 0, TwoBody = 2, ThreeBody = 3 };

struct AnalysisState {
    AnalysisMode mode = AnalysisMode::None;
    RaceId race = 0;          // target race of the last analysis
    std::int32_t sumMax = 0;  // inclusive bounds of the material level total
    std::int32_t sumMin = 0;
};

// One for the process, written by the analyses and read by the expansion; it
// outlives the window and is never reset.
extern AnalysisState theAnalysisState;
