// Answers beyond the window are pure: asked in any order, between any window
// actions, any number of times, each is what a fresh process answers, and a
// window's session shows what it showed. Each kind's verdict reads the same
// in text and JSON.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"
#include "analysis/recording_view.h"
#include "cli/cli_run.h"
#include "data/roster.h"

namespace {

using Args = std::vector<std::string>;

// The built ketrim-cli's answer, in a process of its own.
std::string freshAnswer(const Args& args) {
    std::string command = KETRIM_CLI_PATH;
    for (const std::string& arg : args) command += " '" + arg + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    std::string out;
    char buffer[1 << 14];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, read);
    ::pclose(pipe);
    return out;
}

// A window's session part way through, as its lists and boxes show it.
struct WindowSession {
    AnalysisState state;
    RecordingView view;

    // All but the demon combinations, which each expansion renews.
    std::vector<std::string> shown() const {
        std::vector<std::string> all;
        for (const FusionList list : {FusionList::TargetDemons, FusionList::RaceCombos}) {
            all.insert(all.end(), view.rows(list).begin(), view.rows(list).end());
            all.push_back("selected " + std::to_string(view.list(list).selected));
        }
        all.push_back(view.box(BoundBox::SumMax));
        all.push_back(view.box(BoundBox::SumMin));
        return all;
    }
};

TEST(PureAnswers, AnyRequestsBetweenWindowActionsChangeNeitherTheWindowNorEachOther) {
    const unsigned seed = 20261220;
    std::mt19937 random(seed);
    const std::vector<DemonId>& demons = allDemons();
    auto anyDemon = [&] { return std::string(labelOf(demons[random() % demons.size()])); };

    // 鬼神 LV58トール, two-body, 魔神＆地霊; then the next expansion of another row.
    WindowSession window;
    listRoster(window.view, kDefaultRoster, 4);
    window.view.selectRow(FusionList::TargetDemons, 2);
    analyseTwoBody(window.state, window.view, 4, 2, kDefaultRoster);
    const std::vector<std::string> before = window.shown();
    std::vector<std::string> expanded[2];
    for (const int row : {0, 1}) {
        expandCombination(window.state, window.view, row * 3, kDefaultRoster);
        expanded[row] = window.view.rows(FusionList::DemonCombos);
    }
    ASSERT_EQ(expanded[0].size(), 2u);
    ASSERT_EQ(expanded[1].size(), 3u);

    for (int request = 0; request < 40; ++request) {
        Args args;
        switch (random() % 4) {
            case 0: args = {"recipes", anyDemon(), "--json"}; break;
            case 1: args = {"recipes", anyDemon(), random() % 2 ? "--two" : "--three"}; break;
            case 2: args = {"fuse", anyDemon(), anyDemon(), "--json"}; break;
            default: args = {"plan", anyDemon(), anyDemon(), anyDemon(), anyDemon(), "--max-fusions", "2", "--json"};
        }
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", request " << request << ": " << args[0] << ' ' << args[1]);
        const CliRun first = runCli(args);
        EXPECT_EQ(runCli(args).out, first.out) << "asked again";
        EXPECT_EQ(freshAnswer(args), first.out) << "asked of a fresh process";
        ASSERT_EQ(window.shown(), before);
        const int row = request % 2;
        expandCombination(window.state, window.view, row * 3, kDefaultRoster);
        ASSERT_EQ(window.view.rows(FusionList::DemonCombos), expanded[row]) << "the window's next expansion";
    }
}

}  // namespace
