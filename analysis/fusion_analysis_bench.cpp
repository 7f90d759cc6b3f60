// The whole sweep, timed against the cost of producing its output at all:
// every target race × demon × kind analysed and every row of each expanded,
// rows handed to a view that keeps nothing; the yardstick copies the same
// rows' bytes, from lists made before the timing, into one buffer.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/bench_timing.h"
#include "analysis/fusion_analysis.h"
#include "data/roster.h"

namespace {

// Keeps nothing but a count of the bytes, which the compiler cannot drop.
class DiscardingView : public FusionView {
public:
    void clearList(FusionList list) override {
        if (list == FusionList::RaceCombos) raceRows = 0;
    }
    void appendRow(FusionList list, const FusionRow& row) override {
        bytes += row.text.size();
        if (list == FusionList::RaceCombos) ++raceRows;
    }
    void selectRow(FusionList, int) override {}
    void setBoxText(BoundBox, std::string_view text) override { bytes += text.size(); }

    std::size_t bytes = 0;
    int raceRows = 0;
};

// Keeps every row, in the order the sweep hands them over.
class KeepingView : public DiscardingView {
public:
    void appendRow(FusionList list, const FusionRow& row) override {
        DiscardingView::appendRow(list, row);
        rows.emplace_back(row.text);
    }
    void setBoxText(BoundBox box, std::string_view text) override {
        DiscardingView::setBoxText(box, text);
        rows.emplace_back(text);
    }

    std::vector<std::string> rows;
};

void sweep(DiscardingView& view) {
    AnalysisState state;
    for (auto analyse : {analyseTwoBody, analyseThreeBody})
        for (RaceId race = 0; race < kTargetRaceCount; ++race)
            forEachDemon(0, race, [&](int slot) {
                analyse(state, view, race, slot, 0);
                if (state.mode == AnalysisMode::None) return;
                const int rows = view.raceRows;
                for (int row = 0; row < rows; ++row) expandCombination(state, view, row, 0);
            });
}

}  // namespace

int main() {
    KeepingView kept;
    sweep(kept);
    std::size_t total = 0;
    for (const std::string& row : kept.rows) total += row.size();
    std::string buffer;
    buffer.reserve(total);

    // Taken in turns, so that both see the same state of the machine.
    constexpr int kRuns = 21;
    std::vector<double> ketrim;
    std::vector<double> yardstick;
    std::size_t sink = 0;
    for (int run = 0; run < kRuns; ++run) {
        DiscardingView view;
        ketrim.push_back(milliseconds([&] { sweep(view); }));
        sink += view.bytes;
        yardstick.push_back(milliseconds([&] {
            buffer.clear();
            for (const std::string& row : kept.rows) buffer.append(row);
        }));
        sink += buffer.size();
    }
    const double ketrimMs = median(ketrim);
    const double yardstickMs = median(yardstick);
    std::printf("native sweep: %.2f ms against %.2f ms, ratio %.2f\n", ketrimMs, yardstickMs, ketrimMs / yardstickMs);
    std::printf("  %zu rows, %zu bytes, medians of %d runs each\n", kept.rows.size(), total, kRuns);
    return sink == 0;
}
