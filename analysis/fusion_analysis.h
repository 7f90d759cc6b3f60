#pragma once

#include <span>
#include <string>
#include <string_view>

#include "analysis/analysis_state.h"
#include "analysis/fusion_kind.h"
#include "analysis/fusion_rules.h"
#include "analysis/fusion_view.h"
#include "data/races.h"

// Each operation is one user action of the main window. race and slot are the
// selected rows of the target lists, row that of the race-combination list,
// roster the state of the check box (0 or 1) at the time of the call; state
// is the window's own AnalysisState.

// Refills the target demon list with the race's demons and selects row 0.
void listRoster(FusionView& view, int roster, RaceId race);

// List the race combinations of the target race and show the level bounds
// that yield exactly the demon in that slot.
// analyseTwoBody and analyseThreeBody are the window's two buttons: analyse
// of kTwoBody and of kThreeBody.
void analyse(AnalysisState& state, FusionView& view, const FusionKind& kind, RaceId race, int slot, int roster);
void analyseTwoBody(AnalysisState& state, FusionView& view, RaceId race, int slot, int roster);
void analyseThreeBody(AnalysisState& state, FusionView& view, RaceId race, int slot, int roster);

// Lists the demon combinations of row `row` of the last analysis that fall
// within its bounds.
void expandCombination(const AnalysisState& state, FusionView& view, int row, int roster);

// The expansion itself, with no window around it: appends to the demon
// combination list every combination of demons of `races` (two or three)
// whose level total lies within `bounds`, in the window's order. A view that
// reads only the demons can go without each row's text.
enum class RowText { Joined, None };
void listDemonCombinations(FusionView& view, int roster, std::span<const RaceId> races, LevelBounds bounds,
                           RowText text = RowText::Joined);

// The text the analyses show for entry `row` of a target race's recipe
// list, its races joined by kRowSeparator (a race with no recipe of the kind
// shows the kind's notice).
std::string_view raceComboText(const FusionKind& kind, RaceId target, int row);
// The text of a demon combination's row, its labels joined by kRowSeparator,
// as the expansion writes it.
std::string demonComboText(int roster, std::span<const DemonId> demons);
