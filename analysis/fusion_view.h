#pragma once

#include <span>
#include <string_view>

#include "analysis/forward_fusion.h"
#include "data/races.h"

// What the analysis writes to: the window's three lists and two bound boxes.

// Joins the race names, or the demon labels, of one row.
inline constexpr std::string_view kRowSeparator = "＆";

enum class FusionList { TargetDemons, RaceCombos, DemonCombos };
enum class BoundBox { SumMax, SumMin };

// One row as the analysis hands it over: what it shows, as identities, and
// the window's text of it (UTF-8), made once here for the views that show
// text. A notice row has neither races nor demons.
struct FusionRow {
    std::span<const RaceId> races;     // a race combination
    std::span<const DemonId> demons;  // a target demon, or a demon combination
    std::string_view text;
};

class FusionView {
public:
    virtual void clearList(FusionList list) = 0;
    virtual void appendRow(FusionList list, const FusionRow& row) = 0;
    // Not the user's pick: it raises no selection-change event.
    virtual void selectRow(FusionList list, int row) = 0;
    virtual void setBoxText(BoundBox box, std::string_view text) = 0;

protected:
    ~FusionView() = default;
};
