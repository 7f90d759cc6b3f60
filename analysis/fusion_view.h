#pragma once

#include <string_view>

// What the analysis writes to: the window's three lists and two bound boxes.
// Texts are UTF-8.

// Joins the race names, or the demon labels, of one row.
inline constexpr std::string_view kRowSeparator = "＆";

enum class FusionList { TargetDemons, RaceCombos, DemonCombos };
enum class BoundBox { SumMax, SumMin };

class FusionView {
public:
    virtual void clearList(FusionList list) = 0;
    virtual void appendRow(FusionList list, std::string_view text) = 0;
    // Not the user's pick: it raises no selection-change event.
    virtual void selectRow(FusionList list, int row) = 0;
    virtual void setBoxText(BoundBox box, std::string_view text) = 0;

protected:
    ~FusionView() = default;
};
