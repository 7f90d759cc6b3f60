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
#include "ui/resource.h"

namespace {

// Antialiased edges may fall either side of the ink threshold.
constexpr int kTolerance = 1;

// The shown ink must match the unclipped ink in size, and stay off the edges
// where the control clips. A push button's frame is no text: only the ink
// inside `inset` counts.
void expectWhole(HWND control, const std::wstring& text, const DialogFont& font, int textAreaWidth, int inset = 0) {
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    send(control, WM_NULL);
    const Picture shown = clientPicture(control);
    const RECT inside{inset, inset, shown.width - inset, shown.height - inset};
    const Ink ink = inkOf(shown, inside);
    const Ink whole = inkOf(drawnText(text, font.handle(), drawTextFormatOf(control), textAreaWidth));
    ASSERT_TRUE(ink.any()) << "nothing shown";
    EXPECT_GE(ink.width(), whole.width() - kTolerance) << "cut at the side: " << ink.width() << " of " << whole.width() << " px";
    EXPECT_GE(ink.height(), whole.height() - kTolerance) << "cut at the bottom: " << ink.height() << " of " << whole.height() << " px";
    // Ink up against the edge where the control clips has no tolerance.
    if (ink.right == inside.right) {
        EXPECT_GE(ink.width(), whole.width()) << "cut at the right edge";
    }
    if (ink.bottom == inside.bottom) {
        EXPECT_GE(ink.height(), whole.height()) << "cut at the bottom edge";
    }
}

class Legibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::SetProcessDPIAware(); }

    void expectChildTextsWhole(HWND dialog) {
        for (HWND child : textControlsOf(dialog)) {
            const std::wstring text = widen(program.text(child));
            SCOPED_TRACE(program.text(child));
            RECT client;
            ::GetClientRect(child, &client);
            expectWhole(child, text, font, drawTextFormatOf(child) & DT_SINGLELINE ? 0 : client.right,
                        textInset(child, font.dpi()));
        }
    }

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

TEST_F(Legibility, MainWindowTextsShowWhole) { expectChildTextsWhole(program.window()); }

TEST_F(Legibility, AboutBoxTextsShowWhole) {
    HWND about = program.openAboutBox();
    ASSERT_NE(about, nullptr);
    expectChildTextsWhole(about);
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
