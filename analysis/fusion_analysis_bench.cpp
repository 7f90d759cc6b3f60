// The whole sweep: every target race × demon × kind of fusion, and every
// expansion of every row that analysis shows.
#include <benchmark/benchmark.h>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"
#include "data/roster.h"

namespace {

// Counts rows instead of keeping them.
class CountingView : public FusionView {
public:
    void clearList(FusionList list) override { rows[static_cast<int>(list)] = 0; }
    void appendRow(FusionList list, std::string_view text) override {
        ++rows[static_cast<int>(list)];
        benchmark::DoNotOptimize(text.data());
    }
    void selectRow(FusionList, int) override {}
    void setBoxText(BoundBox, std::string_view text) override { benchmark::DoNotOptimize(text.data()); }

    long rows[3] = {};
};

void sweep(benchmark::State& state) {
    CountingView view;
    long analyses = 0;
    long expansions = 0;
    long demonRows = 0;
    for (auto _ : state) {
        for (auto analyse : {analyseTwoBody, analyseThreeBody})
            for (RaceId race = 0; race < kTargetRaceCount; ++race)
                forEachDemon(0, race, [&](int slot) {
                    analyse(view, race, slot, 0);
                    ++analyses;
                    if (theAnalysisState.mode == AnalysisMode::None) return;
                    const long rows = view.rows[static_cast<int>(FusionList::RaceCombos)];
                    for (int row = 0; row < rows; ++row) {
                        expandCombination(view, row, 0);
                        ++expansions;
                        demonRows += view.rows[static_cast<int>(FusionList::DemonCombos)];
                    }
                });
    }
    state.counters["sweeps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["analyses/s"] = benchmark::Counter(static_cast<double>(analyses), benchmark::Counter::kIsRate);
    state.counters["expansions/s"] = benchmark::Counter(static_cast<double>(expansions), benchmark::Counter::kIsRate);
    state.counters["demon rows/s"] = benchmark::Counter(static_cast<double>(demonRows), benchmark::Counter::kIsRate);
}
BENCHMARK(sweep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
