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

// What a window's analyses leave for its next expansion: each window keeps
// its own and hands it to the operations of fusion_analysis.h, the only
// code that reads or writes it.
