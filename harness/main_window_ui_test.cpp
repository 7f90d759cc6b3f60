/*
 * Drives the program's main window as a user would, and compares its lists, boxes and messages
 * with literal rows and numbers. Each test has its own process, so no selection carries over from
 * one to the next. The usual path picks a target race, a target demon and an analysis button, then
 * a row of the race combinations, which fills the demon combinations. Several tests leave that
 * path to pin down what must stay: a new analysis or target leaves the old demon rows standing
 * until another combination is picked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/races.h"
#include "harness/dialog_text.h"
#include "harness/shown_face.h"
#include "harness/ui_driver.h"
#include "ui/resource.h"

namespace {

using Rows = std::vector<std::string>;

// In list order, so a row's index is the number given to pickCombo: index 2 is LV58トール.
const Rows kKishin = {"LV71マリシテン", "LV66ビシャモンテン", "LV58トール", "LV57アラハバキ", "LV41ティール", "LV25ヒトコトヌシ"};

class MainWindow : public ::testing::Test {
protected:
    // 鬼神, LV58トール, 2身解析
    void analyseThor() {
        // The race goes first, because picking one refills the demon list and selects its row 0.
        program.pickCombo(IDC_TARGET_RACE, 4);
        program.pickCombo(IDC_TARGET_DEMON, 2);
        program.click(IDC_ANALYSE_TWO);
    }

    KetrimProcess program;
};

TEST_F(MainWindow, StartsWithTheFirstRaceAndDemonAndEmptyResults) {
    // The drop-down list offers just the first kTargetRaceCount names of the table, in the table's
    // order.
    Rows targetRaces(RaceNames, RaceNames + kTargetRaceCount);
    EXPECT_EQ(program.text(program.window()), "KETRIM");
    EXPECT_EQ(program.rows(IDC_TARGET_RACE), targetRaces);
    EXPECT_EQ(program.selectedRow(IDC_TARGET_RACE), 0);
    EXPECT_EQ(program.rows(IDC_TARGET_DEMON), (Rows{"LV84ヴィシュヌ", "LV73バアル", "LV65オーディン", "LV51ルーグ"}));
    EXPECT_EQ(program.selectedRow(IDC_TARGET_DEMON), 0);
    EXPECT_TRUE(program.rows(IDC_RACE_COMBOS).empty());
    EXPECT_TRUE(program.rows(IDC_DEMON_COMBOS).empty());
    EXPECT_EQ(program.text(IDC_SUM_MAX), "");
    EXPECT_EQ(program.text(IDC_SUM_MIN), "");
    EXPECT_FALSE(::IsWindowEnabled(program.control(IDC_USE_HALL)));
    EXPECT_EQ(::SendMessageW(program.control(IDC_USE_HALL), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(MainWindow, TypicalRequestEndToEnd) {
    program.pickCombo(IDC_TARGET_RACE, 4);
    EXPECT_EQ(program.rows(IDC_TARGET_DEMON), kKishin);
    // Row 0 is selected after the refill without a pick.
    EXPECT_EQ(program.selectedRow(IDC_TARGET_DEMON), 0);

    program.pickCombo(IDC_TARGET_DEMON, 2);
    program.click(IDC_ANALYSE_TWO);
    const Rows raceCombos = program.rows(IDC_RACE_COMBOS);
    // An assertion rather than an expectation: front() and back() on an empty vector would be
    // undefined.
    ASSERT_EQ(raceCombos.size(), 14u);
    EXPECT_EQ(raceCombos.front(), "魔神＆地霊");
    EXPECT_EQ(raceCombos.back(), "魔神＆神樹");
    EXPECT_EQ(program.selectedRow(IDC_RACE_COMBOS), 0);
    EXPECT_EQ(program.text(IDC_SUM_MAX), "111");
    EXPECT_EQ(program.text(IDC_SUM_MIN), "110");
    // The analysis selects race row 0 but does not list its demons; that takes a pick.
    EXPECT_TRUE(program.rows(IDC_DEMON_COMBOS).empty());

    program.pickList(IDC_RACE_COMBOS, 0);
    EXPECT_EQ(program.rows(IDC_DEMON_COMBOS),
              (Rows{"LV84ヴィシュヌ＆LV25ティング・カット", "LV65オーディン＆LV46トラルテクトリ"}));
    program.pickList(IDC_RACE_COMBOS, 2);
    // Row 2 has no demon combination, so the two rows of the previous pick must go rather than
    // stay.
    EXPECT_TRUE(program.rows(IDC_DEMON_COMBOS).empty());
    program.pickList(IDC_RACE_COMBOS, 3);
    EXPECT_EQ(program.rows(IDC_DEMON_COMBOS),
              (Rows{"LV75カーリー＆LV35ヨモツイクサ", "LV61キュベレ＆LV49ベルゼルク", "LV55ブラックマリア＆LV55ヤクシャ"}));
}

TEST_F(MainWindow, ThreeBodyAnalysis) {
    program.pickCombo(IDC_TARGET_RACE, 18);
    program.pickCombo(IDC_TARGET_DEMON, 1);
    program.click(IDC_ANALYSE_THREE);
    const Rows raceCombos = program.rows(IDC_RACE_COMBOS);
    // 18 and 1 are list positions, so a change in the order of races or demons changes these
    // results.
    ASSERT_EQ(raceCombos.size(), 24u);
    EXPECT_EQ(raceCombos.front(), "幻魔＆妖魔＆地霊");
    EXPECT_EQ(program.text(IDC_SUM_MAX), "161");
    EXPECT_EQ(program.text(IDC_SUM_MIN), "144");

    program.pickList(IDC_RACE_COMBOS, 0);
    const Rows demonCombos = program.rows(IDC_DEMON_COMBOS);
    ASSERT_EQ(demonCombos.size(), 28u);
    EXPECT_EQ(demonCombos.front(), "LV66ヘイムダル＆LV63ヴァルキリー＆LV25ティング・カット");
}

// Race 0 cannot be made from two bodies. The notice replaces the race rows, while the bounds and
// demon rows of the analysis before it stay on screen.
TEST_F(MainWindow, RaceWithoutPairsShowsTheNoticeAndKeepsTheRest) {
    analyseThor();
    program.pickList(IDC_RACE_COMBOS, 0);
    const Rows demonCombos = program.rows(IDC_DEMON_COMBOS);

    program.pickCombo(IDC_TARGET_RACE, 0);
    program.click(IDC_ANALYSE_TWO);
    EXPECT_EQ(program.rows(IDC_RACE_COMBOS), (Rows{"2身合体では作成不可"}));
    // LB_ERR means no selection: the notice is not offered as a combination.
    EXPECT_EQ(program.selectedRow(IDC_RACE_COMBOS), LB_ERR);
    EXPECT_EQ(program.text(IDC_SUM_MAX), "111");
    EXPECT_EQ(program.text(IDC_SUM_MIN), "110");

    // The notice is a row like others to the list box, so it can be picked; the demon rows must
    // come out the same as before.
    program.pickList(IDC_RACE_COMBOS, 0);
    EXPECT_EQ(program.rows(IDC_DEMON_COMBOS), demonCombos);
}

// The list is still empty here, so row 0 does not exist; the program has to survive the
// notification all the same.
TEST_F(MainWindow, PickBeforeAnyAnalysisDoesNothing) {
    program.pickList(IDC_RACE_COMBOS, 0);
    EXPECT_TRUE(program.rows(IDC_DEMON_COMBOS).empty());
    EXPECT_TRUE(program.isRunning());
}

TEST_F(MainWindow, NewTargetRaceKeepsTheAnalysedRowsAndRace) {
    analyseThor();
    const Rows raceCombos = program.rows(IDC_RACE_COMBOS);

    // Only the target changes here; no analysis button is pressed.
    program.pickCombo(IDC_TARGET_RACE, 18);
    EXPECT_EQ(program.rows(IDC_RACE_COMBOS), raceCombos);
    EXPECT_EQ(program.text(IDC_SUM_MAX), "111");
    // Gives the rows TypicalRequestEndToEnd gets for row 3, which shows that a pick goes by the
    // race analysed and not the one now selected.
    program.pickList(IDC_RACE_COMBOS, 3);
    EXPECT_EQ(program.rows(IDC_DEMON_COMBOS),
              (Rows{"LV75カーリー＆LV35ヨモツイクサ", "LV61キュベレ＆LV49ベルゼルク", "LV55ブラックマリア＆LV55ヤクシャ"}));
}

TEST_F(MainWindow, NewAnalysisKeepsTheOldDemonRows) {
    analyseThor();
    program.pickList(IDC_RACE_COMBOS, 0);
    const Rows demonCombos = program.rows(IDC_DEMON_COMBOS);

    program.pickCombo(IDC_TARGET_RACE, 18);
    program.pickCombo(IDC_TARGET_DEMON, 1);
    program.click(IDC_ANALYSE_THREE);
    // The race list is already the new one, 24 rows, while the demon list still holds the pick
    // made for the old analysis.
    EXPECT_EQ(program.rows(IDC_RACE_COMBOS).size(), 24u);
    EXPECT_EQ(program.rows(IDC_DEMON_COMBOS), demonCombos);
}

TEST_F(MainWindow, PickingATargetDemonChangesNothing) {
    analyseThor();
    // The analysed demon was row 2; selecting row 0 must not recompute the bounds.
    program.pickCombo(IDC_TARGET_DEMON, 0);
    EXPECT_EQ(program.text(IDC_SUM_MAX), "111");
    EXPECT_EQ(program.rows(IDC_RACE_COMBOS).size(), 14u);
}

TEST_F(MainWindow, EnterDoesNotCloseTheWindow) {
    program.pressKey(VK_RETURN);
    program.settle();
    EXPECT_TRUE(program.isRunning());
    EXPECT_TRUE(::IsWindowVisible(program.window()));
    // No dialog may appear either, since Enter could trigger a default button.
    EXPECT_EQ(program.waitForOtherDialog(300), nullptr);
}

TEST_F(MainWindow, EscapeEndsWithoutAMessage) {
    program.pressKey(VK_ESCAPE);
    // A message box would hold the process open.
    EXPECT_TRUE(program.waitForExit());
}

TEST_F(MainWindow, CloseBoxEndsWithoutAMessage) {
    program.systemCommand(SC_CLOSE);
    EXPECT_TRUE(program.waitForExit());
}

TEST_F(MainWindow, ExitButtonSaysGoodbyeThenEnds) {
    // The message box is modal, so a click that waited for its handler would not return while the
    // box is open.
    program.clickWithoutWaiting(IDC_EXIT);
    HWND message = program.waitForOtherDialog();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(program.text(message), "ketrim");
    const Rows texts = program.childTexts(message);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "終了します"), texts.end());
    // The program must wait for the answer and not end behind the box.
    EXPECT_TRUE(program.isRunning());

    HWND ok = ::FindWindowExW(message, nullptr, L"Button", nullptr);
    ASSERT_NE(ok, nullptr);
    // Searching again after the first button finds a second one if there is any.
    EXPECT_EQ(::FindWindowExW(message, ok, L"Button", nullptr), nullptr) << "only an OK button";
    ::PostMessageW(ok, BM_CLICK, 0, 0);
    EXPECT_TRUE(program.waitForExit());
}

TEST_F(MainWindow, HelpCommandIsHarmless) {
    ::PostMessageW(program.window(), WM_COMMAND, MAKEWPARAM(0xE146, 0), 0);
    // PostMessage returns before the command is handled, so the window has to settle before the
    // checks mean anything.
    program.settle();
    EXPECT_EQ(program.waitForOtherDialog(300), nullptr);
    EXPECT_TRUE(program.isRunning());
}

TEST_F(MainWindow, DemonComboScrollBarFollowsTheWidestRow) {
    // The width in pixels the list can scroll over; 0 turns horizontal scrolling off.
    auto extent = [&] { return ::SendMessageW(program.control(IDC_DEMON_COMBOS), LB_GETHORIZONTALEXTENT, 0, 0); };

    // 魔神, LV51ルーグ, 3身解析, row 56 holds the longest row of all:
    // LV49セイテンタイセイ＆LV11ヘアリージャック＆LV56イルルヤンカシュ
    program.pickCombo(IDC_TARGET_RACE, 0);
    program.pickCombo(IDC_TARGET_DEMON, 3);
    program.click(IDC_ANALYSE_THREE);
    program.pickList(IDC_RACE_COMBOS, 56);
    const LRESULT threeLabels = extent();
    // Just past the widest row as the dialog's font measures it.
    DialogFont font(faceOfDialog(program.window(), L"種族組み合わせ一覧"));
    // The expected extent is measured here from the rows shown, so it holds for whatever face and
    // scaling the window took.
    int widest = 0;
    for (const std::string& row : program.rows(IDC_DEMON_COMBOS)) widest = std::max(widest, font.textWidth(widen(row)));
    // With a widest row of 400 pixels and an edge of 2, the extent must be 404.
    EXPECT_EQ(threeLabels, widest + 2 * ::GetSystemMetrics(SM_CXEDGE));

    analyseThor();
    program.pickList(IDC_RACE_COMBOS, 0);
    // Rows of two labels are narrower, so the extent has to shrink again and not keep the largest
    // value seen.
    const LRESULT twoLabels = extent();
    EXPECT_GT(twoLabels, 0);
    EXPECT_LT(twoLabels, threeLabels);

    program.pickList(IDC_RACE_COMBOS, 2);
    EXPECT_EQ(extent(), 0) << "no rows, no scrolling";
}

TEST_F(MainWindow, MinimisedWindowStaysUsable) {
    ::SendMessageW(program.window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    program.settle();
    // Confirms that the forced repaint that follows really reaches a minimised window.
    EXPECT_TRUE(::IsIconic(program.window()));
    ::RedrawWindow(program.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::SendMessageW(program.window(), WM_SYSCOMMAND, SC_RESTORE, 0);
    program.settle();
    EXPECT_FALSE(::IsIconic(program.window()));
    EXPECT_TRUE(program.isRunning());
}

}  // namespace
