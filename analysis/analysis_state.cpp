/*
 * Defines theAnalysisState, which starts in mode None with its race and bounds at 0.
 */
#include "analysis/analysis_state.h"

AnalysisState theAnalysisState;
