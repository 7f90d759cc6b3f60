// Every text of both windows shows whole: the ink on screen is as wide and
// as high as the same text drawn unclipped in the dialog's font. Run at the
// prefix's own scaling; make test runs it at several.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"
#include "analysis/recording_view.h"
#include "data/roster.h"
#include "harness/dialog_text.h"
#include "harness/shown_face.h"
#include "harness/picture.h"
#include "harness/ui_driver.h"
#include "harness/whole_text.h"
#include "ui/resource.h"

namespace {

class Legibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::SetProcessDPIAware(); }

    KetrimProcess program;
    // The face the window took, whichever that is: what it shows must fit.
    DialogFont font{faceOfDialog(program.window(), L"種族組み合わせ一覧")};
};

TEST_F(Legibility, EveryBoundShowsItsWholeNumber) {
    // One analysis for each number a box can show, found through the analysis.
    std::set<std::string> shown[2];
    RecordingView expected;
    for (const bool threeBody : {false, true})
        for (RaceId race = 0; race < kTargetRaceCount; ++race)
            forEachDemon(0, race, [&](int slot) {
                AnalysisState state;
                (threeBody ? analyseThreeBody : analyseTwoBody)(state, expected, race, slot, 0);
                const std::string sumMax = expected.box(BoundBox::SumMax);
                const std::string sumMin = expected.box(BoundBox::SumMin);
                if (state.mode == AnalysisMode::None || (shown[0].count(sumMax) && shown[1].count(sumMin))) return;
                program.pickCombo(IDC_TARGET_RACE, race);
                program.pickCombo(IDC_TARGET_DEMON, slot);
                program.click(threeBody ? IDC_ANALYSE_THREE : IDC_ANALYSE_TWO);
                SCOPED_TRACE(std::string(RaceNames[race]) + " " + labelAt(0, race, slot) + (threeBody ? " 3身" : " 2身"));
                ASSERT_EQ(program.text(IDC_SUM_MAX), sumMax);
                for (const auto& [id, text, seen] : {std::tuple{IDC_SUM_MAX, sumMax, &shown[0]}, std::tuple{IDC_SUM_MIN, sumMin, &shown[1]}}) {
                    if (seen->count(text)) continue;
                    SCOPED_TRACE(text);
                    expectWhole(program.control(id), widen(text), font, 0);
                    seen->insert(text);
                }
            });
    EXPECT_TRUE(shown[0].count("287")) << "魔王 LV99ルシファー 3身解析, the largest bound";
    EXPECT_GT(shown[0].size() + shown[1].size(), 200u);
}

TEST_F(Legibility, MainWindowTextsShowWhole) { expectChildTextsWhole(program.window(), font); }

TEST_F(Legibility, AboutBoxTextsShowWhole) {
    HWND about = program.openAboutBox();
    ASSERT_NE(about, nullptr);
    expectChildTextsWhole(about, font);
}

// Rows are measured rather than looked at: a list shows a few of them at a time.
TEST_F(Legibility, EveryRowFitsTheWidthOfItsList) {
    auto clientWidth = [&](int id) {
        RECT client;
        ::GetClientRect(program.control(id), &client);
        return static_cast<int>(client.right);
    };
    // The drop-down lists are as wide as their boxes; their rows stand left of the arrow.
    const int arrow = ::GetSystemMetrics(SM_CXVSCROLL);
    const int edges = 2 * ::GetSystemMetrics(SM_CXEDGE);
    struct Rows {
        int id;
        int room;
        std::vector<std::string> texts;
    };
    std::vector<Rows> lists = {{IDC_TARGET_RACE, clientWidth(IDC_TARGET_RACE) - arrow - edges, {}},
                               {IDC_TARGET_DEMON, clientWidth(IDC_TARGET_DEMON) - arrow - edges, {}}};
    for (RaceId race = 0; race < kTargetRaceCount; ++race) {
        lists[0].texts.emplace_back(RaceNames[race]);
        forEachDemon(0, race, [&](int slot) { lists[1].texts.emplace_back(labelAt(0, race, slot)); });
    }
    // The race-combination list has no horizontal scroll bar: every row of every
    // analysis must fit beside its vertical one.
    program.pickCombo(IDC_TARGET_RACE, 33);
    program.click(IDC_ANALYSE_THREE);
    Rows raceCombos{IDC_RACE_COMBOS, clientWidth(IDC_RACE_COMBOS) - edges, {}};
    AnalysisState state;
    RecordingView expected;
    for (const bool threeBody : {false, true})
        for (RaceId race = 0; race < kTargetRaceCount; ++race) {
            (threeBody ? analyseThreeBody : analyseTwoBody)(state, expected, race, 0, 0);
            for (const std::string& row : expected.rows(FusionList::RaceCombos)) raceCombos.texts.push_back(row);
        }
    lists.push_back(raceCombos);
    for (const Rows& list : lists)
        for (const std::string& text : list.texts) EXPECT_LE(font.textWidth(widen(text)), list.room) << text;
}

}  // namespace
