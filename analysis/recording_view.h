#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/fusion_view.h"

// Keeps what a window would show, the way its controls would: rows in append
// order, one selected row or none, the text of each box; and beside each row
// what it was made from.
class RecordingView : public FusionView {
public:
    struct List {
        std::vector<std::string> rows;
        std::vector<std::vector<RaceId>> races;
        std::vector<std::vector<DemonId>> demons;
        int selected = -1;
    };

    void clearList(FusionList list) override { m_lists[index(list)] = {}; }
    void appendRow(FusionList list, const FusionRow& row) override {
        List& kept = m_lists[index(list)];
        kept.rows.emplace_back(row.text);
        kept.races.emplace_back(row.races.begin(), row.races.end());
        kept.demons.emplace_back(row.demons.begin(), row.demons.end());
    }
    void selectRow(FusionList list, int row) override { m_lists[index(list)].selected = row; }
    void setBoxText(BoundBox box, std::string_view text) override { m_boxes[static_cast<int>(box)] = std::string(text); }

    const List& list(FusionList list) const { return m_lists[index(list)]; }
    const std::vector<std::string>& rows(FusionList list) const { return m_lists[index(list)].rows; }
    const std::string& box(BoundBox box) const { return m_boxes[static_cast<int>(box)]; }

private:
    static int index(FusionList list) { return static_cast<int>(list); }

    std::array<List, 3> m_lists;
    std::array<std::string, 2> m_boxes;
};
