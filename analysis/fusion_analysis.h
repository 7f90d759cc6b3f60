#pragma once

#include "analysis/fusion_view.h"
#include "data/races.h"

// Each operation is one user action of the main window. race and slot are the
// selected rows of the target lists, row that of the race-combination list,
// roster the state of the check box (0 or 1) at the time of the call.

// Refills the target demon list with the race's demons and selects row 0.
void listRoster(FusionView& view, int roster, RaceId race);

// List the race combinations of the target race and show the level bounds
// that yield exactly the demon in that slot.
void analyseTwoBody(FusionView& view, RaceId race, int slot, int roster);
void analyseThreeBody(FusionView& view, RaceId race, int slot, int roster);

// Lists the demon combinations of row `row` of the last analysis that fall
// within its bounds.
void expandCombination(FusionView& view, int row, int roster);
